#pragma once
// Small pieces the result widgets share: how a widget takes no part, the number formats of
// their texts, and showing or hiding an optional element.

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace skrivo {

// A widget that takes no part: its object is deactivated and the queue's callback (if any)
// runs at once. Always false, SetupWidget's answer.
bool SkipResultWidget(platform::Component& widget, const std::function<void()>& eventWidgetHideFinished);

// Shows or hides the element's object; nothing for a missing element.
void SetShown(platform::GameObject* element, bool shown);
void SetShown(const platform::Component* element, bool shown);

// `pattern` with "{0}" or "{0:<format>}" replaced by `value`; the format is a number of zeros,
// optionally with a point and more zeros for the decimals ("0", "0.00"). "{0:0}%" of 73.4 is
// "73%"; "{0:0.00} CpS" of 1.5 is "1.50 CpS".
std::string FormatResultValue(std::string_view pattern, double value);

}  // namespace skrivo
