/*
 * Expresses a mask channel as a unit vector, so that a dot product with a texel's colour reads
 * that channel alone.
 */
#include "colouring/coloring_channel_mask.h"

namespace skrivo {

platform::Vec3 ToVector(ColoringChannelMask mask) {
    switch (mask) {
        case ColoringChannelMask::R:
            return {1, 0, 0};
        case ColoringChannelMask::G:
            return {0, 1, 0};
        case ColoringChannelMask::B:
            return {0, 0, 1};
    }
    return {0, 0, 0};
}

}  // namespace skrivo
