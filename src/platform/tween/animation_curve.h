#pragma once
// A float curve of keyframes with tangents, evaluated with cubic Hermite segments. Designers
// tune speed ramps, steering gains and pop-in scales with it; a tween can use one as its easing.

#include <span>
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of two keys at the same time the first one is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys (both tangents set to the slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve between two keys with flat tangents.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // An empty curve gives 0 and one key its value everywhere. Outside the key range the value
    // of the nearest end key holds.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    void Clear() { m_keys.clear(); }

    std::span<const Keyframe> Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }
    bool Empty() const { return m_keys.empty(); }
    // Time of the first and the last key (0 for an empty curve).
    float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace platform
