#include "framework/utilities/global_random.h"

#include <chrono>

namespace skrivo {
namespace {

// One step of SplitMix64: every bit of the seed reaches every bit of the result, so nearby
// seeds (consecutive level indexes) start far apart.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomState Seeded(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    RandomState state{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                      static_cast<uint32_t>(b >> 32)};
    if (state == RandomState{}) state.s0 = 1;  // xorshift never leaves the all-zero state
    return state;
}

RandomState& State() {
    static RandomState state =
        Seeded(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

}  // namespace

void GlobalRandom::InitState(int32_t seed) {
    State() = Seeded(static_cast<uint32_t>(seed));
}

RandomState GlobalRandom::GetState() {
    return State();
}

void GlobalRandom::SetState(const RandomState& state) {
    State() = state;
}

uint32_t GlobalRandom::NextUInt() {
    RandomState& s = State();
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float GlobalRandom::Value() {
    // 24 bits give every float step of [0, 1] evenly, 1 included.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

int32_t GlobalRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float GlobalRandom::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace skrivo
