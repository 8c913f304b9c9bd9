#pragma once
// Puts the translation of a text key into the Text on the same object when the object wakes,
// so that panel templates name their labels by key ("popup_ok") instead of holding English.
// Without a localisation service (a preview, a test) the template's own text stays.

#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace platform {
class ILocalization;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class LocalizedText : public platform::Component {
public:
    static void Describe(platform::FieldList<LocalizedText>& fields);

    void Inject(platform::Container& container) override;
    const std::string& Key() const { return m_key; }
    // Translates the key again (after a language change).
    void Refresh();
    // Another key for the same label, translated at once.
    void SetKey(std::string key);

protected:
    void Awake() override;

private:
    std::string m_key;
    std::shared_ptr<platform::ILocalization> m_localization;
};

// The translation of `key`, or `fallback` when there is no service or no text for the key.
std::string TranslateOr(const platform::ILocalization* localization, const std::string& key,
                        const std::string& fallback);

}  // namespace skrivo
