#include <gtest/gtest.h>

#include <cmath>

#include "platform/spline/spline.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Points on a quarter circle of radius r in the XZ plane, from +X to +Z.
std::vector<Vec3> QuarterCircle(float r, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    return points;
}

}  // namespace

TEST(Spline, StraightLineIsMeasuredExactly) {
    // Unevenly spaced points on one line: the centripetal form keeps the curve on the line
    // without running backwards, so distances are plain offsets from the start.
    Spline line({{0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 6}});
    EXPECT_NEAR(line.Length(), 6.0f, 1e-4f);
    for (float d : {0.0f, 0.5f, 2.5f, 5.0f, 6.0f}) {
        ExpectNear(line.PositionAtDistance(d), {0, 0, d}, 1e-3f);
        ExpectNear(line.TangentAtDistance(d), {0, 0, 1}, 1e-4f);
    }
}

TEST(Spline, QuarterCircleLengthAndTangents) {
    const float r = 10.0f;
    Spline arc(QuarterCircle(r, 7));
    EXPECT_NEAR(arc.Length(), 0.5f * kPi * r, 0.01f * r);

    // Half way along the arc the curve sits on the circle at 45 degrees, heading along it.
    float half = arc.Length() * 0.5f;
    Vec3 mid = arc.PositionAtDistance(half);
    EXPECT_NEAR(mid.Length(), r, 0.01f * r);
    ExpectNear(mid.Normalized(), Vec3{1, 0, 1}.Normalized(), 0.01f);
    ExpectNear(arc.TangentAtDistance(half), Vec3{-1, 0, 1}.Normalized(), 0.01f);
    ExpectNear(arc.PositionAtDistance(0), {r, 0, 0}, 1e-4f);
    ExpectNear(arc.PositionAtDistance(arc.Length()), {0, 0, r}, 1e-3f);
}

TEST(Spline, DistancesAreUniformAlongTheCurve) {
    // Equal steps of distance must give equal chord steps on a circle, whatever the
    // spacing of the control points.
    std::vector<Vec3> points = QuarterCircle(5.0f, 5);
    points.insert(points.begin() + 1, Vec3{5.0f * std::cos(0.05f), 0, 5.0f * std::sin(0.05f)});
    Spline arc(points);
    const int steps = 20;
    float step = arc.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float chord = Vec3::Distance(arc.PositionAtDistance(step * static_cast<float>(i)),
                                     arc.PositionAtDistance(step * static_cast<float>(i + 1)));
        EXPECT_NEAR(chord, step, step * 0.01f) << "step " << i;
    }
}

TEST(Spline, OpenCurveClampsAndClosedCurveWraps) {
    Spline open({{0, 0, 0}, {0, 0, 10}});
    ExpectNear(open.PositionAtDistance(-3), {0, 0, 0}, 1e-5f);
    ExpectNear(open.PositionAtDistance(25), {0, 0, 10}, 1e-5f);

    Spline loop({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, true);
    float length = loop.Length();
    // Four points through a unit circle: longer than their square, shorter than the circle.
    EXPECT_GT(length, 4.0f * std::sqrt(2.0f));
    EXPECT_LT(length, 2.0f * kPi);
    ExpectNear(loop.PositionAtDistance(length + 0.3f), loop.PositionAtDistance(0.3f), 1e-3f);
    ExpectNear(loop.PositionAtDistance(-0.3f), loop.PositionAtDistance(length - 0.3f), 1e-3f);
}

TEST(Spline, ClosestDistanceFindsTheNearestCurvePoint) {
    const float r = 10.0f;
    Spline arc(QuarterCircle(r, 7));
    // A point outside the circle at 30 degrees projects onto the circle at 30 degrees.
    float a = kPi / 6.0f;
    Vec3 outside{15.0f * std::cos(a), 2.0f, 15.0f * std::sin(a)};
    float d = arc.ClosestDistance(outside);
    EXPECT_NEAR(d, r * a, 0.02f * r);
    ExpectNear(arc.ClosestPoint(outside), {r * std::cos(a), 0, r * std::sin(a)}, 0.05f);

    // Beyond the ends the nearest point is the end itself.
    EXPECT_NEAR(arc.ClosestDistance({r, 0, -5}), 0.0f, 1e-3f);
    EXPECT_NEAR(arc.ClosestDistance({-5, 0, r + 1}), arc.Length(), 1e-3f);

    Spline track({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    EXPECT_NEAR(track.ClosestDistance({3, 0, 42.5f}), 42.5f, 1e-3f);
}

TEST(Spline, DegenerateInputsGiveNeutralAnswers) {
    Spline empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.PositionAtDistance(4), {}, 0);
    ExpectNear(empty.TangentAtDistance(4), Vec3::Forward(), 0);
    EXPECT_EQ(empty.ClosestDistance({1, 2, 3}), 0.0f);

    // Repeated points collapse, leaving a single point with no length.
    Spline single({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(single.Points().size(), 1u);
    ExpectNear(single.PositionAtDistance(1), {1, 2, 3}, 0);

    // A duplicate in the middle of a track must not produce NaNs.
    Spline dup({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(dup.Length(), 10.0f, 1e-3f);
    Vec3 p = dup.PositionAtDistance(5.0f);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_NEAR(dup.PositionAtDistance(std::nanf("")).z, 0.0f, 1e-5f);
}
