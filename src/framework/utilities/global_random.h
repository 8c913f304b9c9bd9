#pragma once
// The game's global pseudo-random generator (xorshift128, four 32-bit words of state). Every
// random draw of the game goes through it, so a PredictableRandom scope can make a stretch of
// draws depend on a seed alone without disturbing the rest of the sequence. Main thread only.

#include <cstdint>

namespace skrivo {

struct RandomState {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    uint32_t s3 = 0;
    bool operator==(const RandomState&) const = default;
};

class GlobalRandom {
public:
    // Seeds the generator; the same seed gives the same sequence.
    static void InitState(int32_t seed);
    static RandomState GetState();
    static void SetState(const RandomState& state);

    static uint32_t NextUInt();
    // Uniform in [0, 1].
    static float Value();
    // Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace skrivo
