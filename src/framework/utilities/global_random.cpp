#include "framework/utilities/global_random.h"

#include <chrono>

namespace skrivo {
namespace {

RandomState Seeded(uint32_t seed) {
    // The usual spreading of one word into four (the Mersenne Twister's initialisation).
    RandomState state;
    state.s0 = seed;
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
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
