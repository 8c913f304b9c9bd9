/*
 * Picks a start language by comparing codes in one normal form, so that case and the choice of '_'
 * or '-' do not matter, then hands the result to the localization service.
 */
#include "framework/loading/start_language.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/services/localization.h"

namespace skrivo {
namespace {

std::string Normalized(std::string_view code) {
    std::string out;
    out.reserve(code.size());
    for (char c : code) {
        // "pt_BR" becomes "pt-br". The cast to unsigned char matters because std::tolower is
        // undefined for negative values other than EOF.
        out.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// Only the list entries are normalized here; `code` must already be.
bool IsSupported(const std::vector<std::string>& supported, const std::string& code) {
    return std::any_of(supported.begin(), supported.end(),
                       [&code](const std::string& language) { return Normalized(language) == code; });
}

}  // namespace

std::string ChooseStartLanguage(std::string_view deviceLanguage, const std::vector<std::string>& supported) {
    const std::string device = Normalized(deviceLanguage);
    if (!device.empty()) {
        if (IsSupported(supported, device)) return device;
        // Cutting at the first dash leaves the bare language: "zh-hant-tw" is tried whole and then
        // as "zh", never as "zh-hant".
        const size_t dash = device.find('-');
        if (dash != std::string::npos && IsSupported(supported, device.substr(0, dash)))
            return device.substr(0, dash);
    }
    // Also reached for an empty device code; the fallback is not checked against `supported`.
    return std::string(platform::Localization::kFallbackLanguage);
}

void ApplyStartLanguage(platform::ILocalization& localization) {
    const std::string language =
        ChooseStartLanguage(localization.DeviceLanguage(), localization.SupportedLanguages());
    if (!localization.SetLanguage(language)) {
        platform::Log::Warning("Start-up: no texts for '{0}'; keys are shown as they are", language);
        return;
    }
    platform::Log::Info("Start-up: texts in '{0}' (device language '{1}')", language,
                        localization.DeviceLanguage());
}

}  // namespace skrivo
