/*
 * Replaces a label's text with the translation of its key on waking, on Refresh and on SetKey.
 * TranslateOr does the lookup and gives back the fallback when it fails.
 */
#include "ui/localized_text.h"

#include "platform/core/container.h"
#include "platform/services/localization.h"
#include "platform/templates/fields.h"
#include "platform/ui/text.h"

namespace skrivo {

void LocalizedText::Describe(platform::FieldList<LocalizedText>& fields) {
    fields.Add("m_key", &LocalizedText::m_key);
}

void LocalizedText::Inject(platform::Container& container) {
    m_localization = container.TryResolve<platform::ILocalization>();
}

void LocalizedText::Awake() {
    Refresh();
}

void LocalizedText::Refresh() {
    if (auto* text = GetComponent<platform::Text>()) {
        // The fallback is the label's current text, so after one translation an unknown key keeps
        // that wording, not the template's.
        text->SetText(TranslateOr(m_localization.get(), m_key, text->GetText()));
    }
}

void LocalizedText::SetKey(std::string key) {
    m_key = std::move(key);
    Refresh();
}

std::string TranslateOr(const platform::ILocalization* localization, const std::string& key,
                        const std::string& fallback) {
    if (localization == nullptr || key.empty() || !localization->HasKey(key)) return fallback;
    return localization->Translate(key);
}

}  // namespace skrivo
