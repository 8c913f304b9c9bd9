#pragma once
// Keyframed clips for panel and effect animations: each track animates one named property
// (position, rotation, scale, colour, canvas alpha, active flag, ...) of the object found at
// a child path under the animated object. A clip is pure data; ClipPlayer and the Animator's
// states sample it and hand the values to the property setters of AnimationPropertyRegistry.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class ClipWrapMode {
    Once,      // plays to the end and holds the last frame
    Loop,      // starts over at the end
    PingPong,  // runs back and forth
};

std::span<const std::pair<std::string_view, ClipWrapMode>> EnumEntries(ClipWrapMode);

enum class KeyInterpolation {
    Linear,
    Smooth,  // eases in and out between each pair of keys
    Step,    // holds each key's value until the next key (flags, sprite swaps)
};

struct ClipKey {
    float time = 0;
    std::array<float, 4> value{};
};

struct ClipTrack {
    // Names of the children from the animated object down to the target, joined by '/';
    // empty for the animated object itself.
    std::string path;
    // A property name known to AnimationPropertyRegistry ("localPosition", "CanvasGroup.alpha").
    std::string property;
    int components = 1;  // 1 to 4 values per key
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<ClipKey> keys;  // sorted by time

    // Values at `time` (seconds into the clip); the first and last keys hold outside them.
    std::array<float, 4> Sample(float time) const;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, ClipWrapMode wrap, std::vector<ClipTrack> tracks);

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    ClipWrapMode WrapMode() const { return m_wrap; }
    const std::vector<ClipTrack>& Tracks() const { return m_tracks; }

    // Seconds into the clip for a play time, following the wrap mode.
    float WrapTime(float time) const;
    // Sampling at normalised time: 0 is the start and 1 the end of one pass.
    float TimeAtNormalized(float normalizedTime) const { return WrapTime(normalizedTime * m_length); }

private:
    std::string m_name;
    float m_length = 0;
    ClipWrapMode m_wrap = ClipWrapMode::Once;
    std::vector<ClipTrack> m_tracks;
};

// Reads a clip from its JSON text. Bad tracks are logged (naming `source` and the JSON path)
// and left out; nothing is returned when the text is not a clip at all.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, std::string_view source);

}  // namespace platform
