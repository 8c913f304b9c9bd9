/*
 * Defines the gestures and a table pairing each with its text name, which EnumEntries exposes; its
 * unnamed argument only selects the overload by type.
 */
#pragma once
// The gestures the tutorial hand can show.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace skrivo {

enum class TutorialHandType : int32_t {
    Infinity = 0,
    LeftRightSwap = 1,
    Tap = 2,
    VerticalSwipe = 3,
    SwapBottomTop = 4,
};

inline std::span<const std::pair<std::string_view, TutorialHandType>> EnumEntries(TutorialHandType) {
    // Static storage keeps the returned span valid after the call.
    static constexpr std::pair<std::string_view, TutorialHandType> kNames[] = {
        {"Infinity", TutorialHandType::Infinity},
        {"LeftRightSwap", TutorialHandType::LeftRightSwap},
        {"Tap", TutorialHandType::Tap},
        {"VerticalSwipe", TutorialHandType::VerticalSwipe},
        {"SwapBottomTop", TutorialHandType::SwapBottomTop}};
    return kNames;
}

}  // namespace skrivo
