/*
 * Shared helpers for the result widgets: leaving the sequence, switching optional elements and
 * formatting numbers. FormatResultValue finds the placeholders and hands those with a format to
 * FormatNumberAs, which reads only the number of decimals from it.
 */
#include "meta_modules/result_screen/result_widget_helpers.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace skrivo {

bool SkipResultWidget(platform::Component& widget, const std::function<void()>& eventWidgetHideFinished) {
    // The object is switched off before the callback runs, so whatever the callback starts finds
    // this widget already inactive.
    widget.GetGameObject()->SetActive(false);
    if (eventWidgetHideFinished) eventWidgetHideFinished();
    return false;
}

void SetShown(platform::GameObject* element, bool shown) {
    if (element != nullptr) element->SetActive(shown);
}

void SetShown(const platform::Component* element, bool shown) {
    if (element != nullptr) element->GetGameObject()->SetActive(shown);
}

namespace {

std::string FormatNumberAs(std::string_view format, double value) {
    int decimals = 0;
    if (const size_t point = format.find('.'); point != std::string_view::npos) {
        // The decimals are the characters after the point: "0.00" has size 4 and its point at 1,
        // giving 2. Zeros before the point are not counted, so "00" does not pad.
        decimals = static_cast<int>(format.size() - point - 1);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    // No "-0" for a value that rounds to zero.
    if (result.starts_with('-') && std::stod(result) == 0.0) result.erase(0, 1);
    return result;
}

}  // namespace

std::string FormatResultValue(std::string_view pattern, double value) {
    const size_t open = pattern.find("{0");
    // A pattern without a complete placeholder comes back unchanged, which also ends the recursion
    // below.
    if (open == std::string_view::npos) return std::string(pattern);
    const size_t close = pattern.find('}', open);
    if (close == std::string_view::npos) return std::string(pattern);
    // Takes what stands between "{0" and "}": for "{0:0.0}" that is ":0.0", whose colon is dropped
    // before formatting.
    std::string_view numberFormat = pattern.substr(open + 2, close - open - 2);
    std::string number;
    if (numberFormat.empty()) {
        char text[64];
        // %g keeps six significant digits and no trailing zeros: 1.5 gives "1.5", 3 gives "3".
        std::snprintf(text, sizeof text, "%g", value);
        number = text;
    } else {
        number = FormatNumberAs(numberFormat.starts_with(':') ? numberFormat.substr(1) : numberFormat, value);
    }
    // The rest of the pattern is formatted with the same value, so "{0}/{0}" of 3 becomes "3/3".
    // Each call gets a shorter pattern.
    return std::string(pattern.substr(0, open)) + number +
           FormatResultValue(pattern.substr(close + 1), value);
}

}  // namespace skrivo
