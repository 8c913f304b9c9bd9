#pragma once
// The standard easing curves: they map normalised tween time 0..1 to progress. Names follow
// the common tween libraries so that designers' data ("OutBack", "InOutSine") reads as usual.

#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nobody chose an easing.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back curves overshoot (about 10 % for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress at normalised time t. t is clamped to 0..1 and the ends are exact (0 -> 0, 1 -> 1),
// so a finished tween lands on its end value. `overshoot` only affects the Back curves.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

std::string_view ToString(Ease ease);
// Exact enumerator name ("OutBack"); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

// Name table of the enumeration; templates and the debug console read enums through it.
std::span<const std::pair<std::string_view, Ease>> EnumEntries(Ease);

}  // namespace platform
