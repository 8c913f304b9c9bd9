/*
 * Checks the conventions of the vector, quaternion, matrix and colour types, mostly by applying a
 * transform to known points and comparing the result within a small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"

using namespace platform;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRotatesAxesLeftHanded) {
    // Yaw 90 turns forward into right; pitch 90 turns forward into down.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Math, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}}) {
        Quat q = Quat::Euler(e);
        // Rotated points are compared instead of angles, since different angles can describe one
        // rotation, such as 350 and -10 degrees. The three unequal components would reveal swapped
        // axes.
        ExpectNear(Quat::Euler(q.EulerAngles()) * Vec3{1, 2, 3}, q * Vec3{1, 2, 3});
    }
}

TEST(Math, LookRotationPointsForward) {
    Vec3 dir = Vec3{1, 1, 0.5f}.Normalized();
    ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
}

TEST(Math, MatrixInverseAndPerspectiveDepth) {
    Mat4 trs = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear((trs.Inverse() * trs).MultiplyPoint({4, 5, 6}), {4, 5, 6});
    Mat4 p = Mat4::Perspective(60, 1, 1, 100);
    // Forward is positive z, and depth runs from -1 at the near plane, 1, to 1 at the far plane,
    // 100.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
}

TEST(Math, ColorFromHex) {
    Color c;
    // Pairs are read as red, green, blue, alpha: hex 80 gives 128 for green and hex 40 gives 64
    // for alpha, each divided by 255.
    ASSERT_TRUE(Color::FromHex("#FF800040", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
    EXPECT_FALSE(Color::FromHex("#12345", c));
    EXPECT_FALSE(Color::FromHex("zzzzzz", c));
}
