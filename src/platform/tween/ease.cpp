/*
 * Maps normalised time to progress with one formula per curve, and converts between curves and
 * their names. EvaluateEase settles both ends first, so the formulas only see t strictly between 0
 * and 1. The InOut curves join two half-height pieces at t = 0.5, and the three Bounce curves
 * share OutBounce. The name functions read one table, so a new enumerator needs an entry there as
 * well as a case in the switch.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace platform {
namespace {

// Four parabolas of equal curvature. Subtracting the centre of an arc from t puts its lowest point
// there, at 0.75, 0.9375 and 0.984375 for the last three, and the arcs meet at height 1. At t = 1
// / 2.75 the first gives 7.5625 / 7.5625 = 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Pow(float base, float exponent) {
    return std::pow(base, exponent);
}

// The length must match the list: too many entries do not compile, but too few leave blank ones at
// the end that the lookups would also visit.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

// A NaN t fails the first comparison and yields 0. Between the ends the result may leave 0..1, as
// the Back and Elastic curves do, so callers must cope with progress below 0 or above 1.
float EvaluateEase(Ease ease, float t, float overshoot) {
    // Exact ends: several curves (Expo, Elastic) only approach them, and a tween must stop on
    // its end value rather than a hair away from it.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    switch (ease) {
        case Ease::Linear:
            return t;

        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;

        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The second half is the first turned about (0.5, 0.5). At t = 0.75 the base is 0.5,
            // so the result is 1 - 0.25 * 0.5 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - Pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;

        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - Pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            // The leading factor is 2^(n-1) for power n, which brings the first half to 0.5 at the
            // middle: 4 * 0.125 here, 8 * 0.0625 for Quart and 16 * 0.03125 for Quint.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - Pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;

        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - Pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Pow(t, 4.0f) : 1.0f - Pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;

        case Ease::InQuint:
            return Pow(t, 5.0f);
        case Ease::OutQuint:
            return 1.0f - Pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * Pow(t, 5.0f) : 1.0f - Pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;

        case Ease::InExpo:
            return Pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - Pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - Pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;

        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;

        case Ease::InBack:
            // The coefficients differ by 1, so the curve ends on 1 for any overshoot. It stays
            // below 0 until t = overshoot / (overshoot + 1), about 0.63 for the default.
            return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // Halving the height would halve the overshoot too, so it is enlarged first. The
            // default 1.70158 becomes about 2.595, which dips by about 0.2 before halving and 0.1
            // after.
            const float s = overshoot * 1.525f;
            if (t < 0.5f) return (4.0f * t * t * ((s + 1.0f) * 2.0f * t - s)) * 0.5f;
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
        }

        case Ease::InElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            // The envelope doubles every 0.1 of t while the sine repeats every 0.3. The offset
            // 10.75 puts the sine at -1 for t = 1, so the curve heads for exactly 1.
            return -Pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return Pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPi / 4.5f;
            // The offset makes the sine -1 at t = 0.5, where both branches then give 0.5 and join
            // without a jump.
            const float wave = std::sin((20.0f * t - 11.125f) * c5);
            return t < 0.5f ? -(Pow(2.0f, 20.0f * t - 10.0f) * wave) * 0.5f
                            : (Pow(2.0f, -20.0f * t + 10.0f) * wave) * 0.5f + 1.0f;
        }

        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns (1 -
            // 0.765625) * 0.5, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is not an enumerator, such as a cast integer; it runs as
    // Linear, which is also the name ToString gives it.
    return t;
}

std::string_view ToString(Ease ease) {
    for (const auto& [name, value] : kNames) {
        if (value == ease) return name;
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [entryName, value] : kNames) {
        if (entryName == name) return value;
    }
    return std::nullopt;
}

// The argument's value is ignored; its type picks the overload for this enumeration. The span
// views a static table and stays valid.
std::span<const std::pair<std::string_view, Ease>> EnumEntries(Ease) {
    return kNames;
}

}  // namespace platform
