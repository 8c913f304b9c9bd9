/*
 * Maps popup button types to names and text keys through one table, so a type added to the enum
 * needs a row here to get its own caption and key.
 */
#include "ui/ui_message_board_button.h"

#include <array>

namespace skrivo {

namespace {

constexpr std::array<std::pair<std::string_view, UiMessageBoardButtonType>, 5> kButtonTypeNames{{
    {"None", UiMessageBoardButtonType::None},
    {"Ok", UiMessageBoardButtonType::Ok},
    {"No", UiMessageBoardButtonType::No},
    {"Confirm", UiMessageBoardButtonType::Confirm},
    {"Exit", UiMessageBoardButtonType::Exit},
}};

}  // namespace

// The argument's value is ignored; its type alone picks the overload.
std::span<const std::pair<std::string_view, UiMessageBoardButtonType>> EnumEntries(UiMessageBoardButtonType) {
    return kButtonTypeNames;
}

std::string ButtonName(const UiMessageBoardButton& button, const std::string& defaultName) {
    if (button.Type == UiMessageBoardButtonType::None) return defaultName;
    for (const auto& [name, type] : kButtonTypeNames) {
        if (type == button.Type) return std::string(name);
    }
    return defaultName;
}

std::string ButtonTextKey(UiMessageBoardButtonType type) {
    if (type == UiMessageBoardButtonType::None) return {};
    std::string key = "popup_button_";
    // Lowercases only A to Z: Confirm gives "popup_button_confirm". A type missing from the table
    // would add nothing and leave the bare prefix.
    for (char c : ButtonName(UiMessageBoardButton{type, nullptr}, {})) {
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

}  // namespace skrivo
