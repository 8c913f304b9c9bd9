#pragma once
// A popup button as a caller describes it: which of the standard texts it shows (None keeps
// the template's own text) and what a click does.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace skrivo {

enum class UiMessageBoardButtonType : int32_t { None = 0, Ok = 1, No = 2, Confirm = 3, Exit = 4 };

std::span<const std::pair<std::string_view, UiMessageBoardButtonType>> EnumEntries(UiMessageBoardButtonType);

class UiMessageBoardButton {
public:
    UiMessageBoardButton() = default;
    UiMessageBoardButton(UiMessageBoardButtonType type, std::function<void()> action)
        : Type(type), Action(std::move(action)) {}

    UiMessageBoardButtonType Type = UiMessageBoardButtonType::None;
    std::function<void()> Action;
};

// The text a button of this type shows: its type's name ("Ok", "No", "Confirm", "Exit"), or
// `defaultName` for None.
std::string ButtonName(const UiMessageBoardButton& button, const std::string& defaultName);
// The text key of a type's name in the game's texts ("popup_button_ok"); empty for None.
std::string ButtonTextKey(UiMessageBoardButtonType type);

}  // namespace skrivo
