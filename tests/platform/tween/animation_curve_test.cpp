/*
 * Pins down how a curve is evaluated and how its key list is kept. Evaluation clamps outside the
 * key range and uses Hermite interpolation between neighbouring keys, with an infinite tangent as
 * the special case that holds a value. That depends on keys being sorted with unique times, which
 * the last test checks for both AddKey and the constructor.
 */
#include "platform/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(AnimationCurve, EmptyCurveIsZeroAndOneKeyIsConstant) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(empty.EndTime(), 0.0f);

    // The steep tangents of 10 and -10 must have no effect, as a lone key has no segment to shape.
    AnimationCurve single({{0.5f, 4.0f, 10.0f, -10.0f}});
    for (float t : {-1.0f, 0.5f, 0.75f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 4.0f) << t;
}

TEST(AnimationCurve, ClampsToTheEndKeysOutsideTheirRange) {
    // The arguments run start time, start value, end time, end value: from 2 at time 1 to 6 at
    // time 3.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    EXPECT_EQ(line.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(line.Evaluate(-100.0f), 2.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 6.0f);
    EXPECT_EQ(line.Evaluate(100.0f), 6.0f);
}

TEST(AnimationCurve, FactoriesGiveALineAndAFlatEndedSCurve) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    ASSERT_EQ(line.Length(), 2);
    // The slope is (4 - 0) / (2 - 0) = 2. With both tangents equal to it, the Hermite segment
    // becomes a straight line.
    EXPECT_EQ(line.Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(line.Keys()[1].inTangent, 2.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.84375f, 1e-6f);

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 7.0f);
    EXPECT_EQ(constant.Evaluate(0.3f), 7.0f);
}

TEST(AnimationCurve, HermiteSegmentsUseTheTangentsScaledByTheSegmentLength) {
    // Leaves (0, 0) with slope 1 and arrives flat at (2, 1): at the middle
    // h00*0 + h10*2*1 + h01*1 + h11*2*0 = 0.125*2 + 0.5 = 0.75.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.75f, 1e-6f);

    // Three keys: each key's own value is hit exactly; segments are independent.
    const AnimationCurve hill({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(hill.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(hill.Evaluate(0.5f), 0.5f, 1e-6f);
    // A quarter into the falling second segment, so the S-curve's 0.15625 is taken off the top
    // value.
    EXPECT_NEAR(hill.Evaluate(1.25f), 1.0f - 0.15625f, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity cannot go through the Hermite sum, so the segment holds 1 right up to the next key,
    // where that key's own 5 takes over.
    const AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStaySortedAndATimeHoldsOneKey) {
    AnimationCurve curve;
    // AddKey returns the index at which the key landed, or -1 if the time is taken, in which case
    // the existing key keeps its value.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 3.0f);
    EXPECT_EQ(curve.StartTime(), 0.0f);
    EXPECT_EQ(curve.EndTime(), 1.0f);

    // Of two keys given for the same time, the first in the list survives: 2, not 7.
    const AnimationCurve unsorted({{2.0f, 2.0f}, {0.0f, 0.0f}, {2.0f, 7.0f}});
    ASSERT_EQ(unsorted.Length(), 2);
    EXPECT_EQ(unsorted.Keys()[1].value, 2.0f);

    curve.RemoveKey(1);
    // An index past the end is ignored, so only the first call shortens the list.
    curve.RemoveKey(17);
    EXPECT_EQ(curve.Length(), 2);
}

}  // namespace
}  // namespace platform
