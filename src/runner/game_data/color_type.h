#pragma once
// The colour vocabulary shared by pencils, pickups, glasses and pictures.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace skrivo {

enum class ColorType : int32_t {
    None = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
    Orange = 4,
    Pink = 5,
    Yellow = 6,
    Violet = 7,
    White = 8,
    Grey = 9,
    // The number of values; never a pencil's colour.
    Count = 10,
};

// Names for serialised fields and messages.
inline std::span<const std::pair<std::string_view, ColorType>> EnumEntries(ColorType) {
    static constexpr std::pair<std::string_view, ColorType> kNames[] = {
        {"None", ColorType::None},     {"Red", ColorType::Red},       {"Green", ColorType::Green},
        {"Blue", ColorType::Blue},     {"Orange", ColorType::Orange}, {"Pink", ColorType::Pink},
        {"Yellow", ColorType::Yellow}, {"Violet", ColorType::Violet}, {"White", ColorType::White},
        {"Grey", ColorType::Grey},     {"Count", ColorType::Count}};
    return kNames;
}

// "Red"; the number as text for a value outside the enumeration.
std::string ToString(ColorType color);

}  // namespace skrivo
