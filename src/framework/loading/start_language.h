#pragma once
// The language the game starts in: the supported language that answers for the device
// language ("pt-br" answered by "pt-br", else by "pt"), else English.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ILocalization;
}

namespace skrivo {

std::string ChooseStartLanguage(std::string_view deviceLanguage, const std::vector<std::string>& supported);

// Sets the chosen language on the texts service; logs the choice.
void ApplyStartLanguage(platform::ILocalization& localization);

}  // namespace skrivo
