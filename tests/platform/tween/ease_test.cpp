/*
 * Compares easing curves with hand-computed points, then checks rules that must hold for every
 * entry of the Ease name table: exact ends, clamping outside 0 to 1, and names that convert both
 * ways. Looping over EnumEntries means a newly listed curve is covered by those rules at once,
 * while its known points and the total count are updated by hand.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// One point on a curve: the value expected at time t. InOut curves are mostly sampled at 0.25,
// inside their first half, which is the In curve at double speed and half height: InOutQuad gives
// 0.5 * 0.5^2 = 0.125. At 0.75 the mirrored half gives 1 - 0.125 = 0.875.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchHandComputedNumbers) {
    const EaseCase& c = GetParam();
    // The tolerance absorbs float rounding and the rounded decimals in the table; the curve name
    // and time identify the failing case.
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << ToString(c.ease) << " at " << c.t;
}

// Worked out by hand from the curve definitions (Penner's equations).
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f},
                      EaseCase{Ease::InSine, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
                      EaseCase{Ease::OutSine, 0.5f, 0.70710678f},  // sin(pi/4)
                      EaseCase{Ease::InOutSine, 0.25f, 0.14644661f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InCirc, 0.5f, 0.13397460f}, EaseCase{Ease::OutCirc, 0.5f, 0.86602540f},
                      EaseCase{Ease::InOutCirc, 0.25f, 0.06698730f},
                      // 2.70158 * 0.125 - 1.70158 * 0.25 and its mirror: the 1.70158 overshoot.
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
                      // 2^-5 * sin(5pi/6) = 1/64 above the end; the In curve mirrors it.
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first landing
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(Ease, EveryCurveStartsAndEndsExactlyAndClampsOutsideTime) {
    for (const auto& [name, ease] : EnumEntries(Ease::Linear)) {
        // Compared exactly, not nearly, so formulas that only approach their ends need special
        // handling: 2^(10(t - 1)) is still 1/1024 at t = 0.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << name;
        EXPECT_TRUE(std::isfinite(EvaluateEase(ease, 0.37f))) << name;
    }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentAndHonoursAnOvershootArgument) {
    float peak = 0.0f;
    // The top lies near t = 0.58, between the ends, so the curve is sampled in steps of 0.001 to
    // find it.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 0.002f);
    // With an overshoot of 0 the formula 1 + (s + 1)(t - 1)^3 + s(t - 1)^2 loses its last term and
    // is plain OutCubic, 0.875 here.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), EvaluateEase(Ease::OutCubic, 0.5f), 1e-6f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (const auto& [name, ease] : EnumEntries(Ease::Linear)) {
        EXPECT_EQ(ToString(ease), name);
        EXPECT_EQ(EaseFromName(name), ease);
    }
    // Linear plus In, Out and InOut forms of ten families makes 31. Adding a curve means changing
    // this number.
    EXPECT_EQ(EnumEntries(Ease::Linear).size(), 31u);
    // Lookup is case-sensitive, and an unknown name gives an empty optional rather than a default
    // curve.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace platform
