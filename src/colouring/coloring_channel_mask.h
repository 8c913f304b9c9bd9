#pragma once
// The mask channel that holds a picture's mask-part numbers; three pictures may share one
// mask texture, one channel each.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

namespace skrivo {

enum class ColoringChannelMask : int32_t { R = 0, G = 1, B = 2 };

inline std::span<const std::pair<std::string_view, ColoringChannelMask>> EnumEntries(ColoringChannelMask) {
    static constexpr std::pair<std::string_view, ColoringChannelMask> kNames[] = {
        {"R", ColoringChannelMask::R}, {"G", ColoringChannelMask::G}, {"B", ColoringChannelMask::B}};
    return kNames;
}

// (1, 0, 0), (0, 1, 0) or (0, 0, 1); (0, 0, 0) for any other value.
platform::Vec3 ToVector(ColoringChannelMask mask);

}  // namespace skrivo
