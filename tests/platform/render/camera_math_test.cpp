/*
 * Checks that the camera's conversions between world points, screen points and rays agree with
 * each other, in perspective and in orthographic projection. Tilted supplies an awkward camera for
 * the tests that run one conversion against another, which need no known answers. The viewport
 * test uses an unrotated camera whose pixels can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/camera_math.h"

namespace platform {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

CameraView Tilted(bool orthographic) {
    CameraView v;
    v.projection.orthographic = orthographic;
    v.projection.fieldOfView = 50;
    v.projection.orthographicSize = 4;
    v.projection.aspect = 108.0f / 192.0f;
    v.projection.viewport = {0.1f, 0.0f, 0.8f, 1.0f};
    v.position = {2, 7, -9};
    v.rotation = Quat::Euler(35, -20, 5);
    v.targetSize = {108, 192};
    return v;
}

TEST(CameraMath, ScreenAndWorldRoundTrip) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraView v = Tilted(ortho);
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, 1, 4}, Vec3{-2, 5, 1}}) {
            Vec3 screen = v.WorldToScreenPoint(world);
            ExpectNear(v.ScreenToWorldPoint(screen), world);
        }
        // The viewport spans x = 10.8 to 97.2 on this target, so the points at x = 0 and x = 100
        // lie outside it and must be extrapolated, not clamped.
        for (Vec3 screen : {Vec3{0, 0, 5}, Vec3{54, 96, 12}, Vec3{100, 180, 0.5f}}) {
            Vec3 world = v.ScreenToWorldPoint(screen);
            ExpectNear(v.WorldToScreenPoint(world), screen);
        }
    }
}

TEST(CameraMath, ScreenCoordinatesFollowTheViewport) {
    CameraView v;
    v.projection.aspect = 0.5f;
    v.targetSize = {100, 200};
    v.projection.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    Vec3 ahead = v.WorldToScreenPoint({0, 0, 10});
    // The viewport's middle is (0.5 + 0.25) * 100 = 75 across and 0.25 * 200 = 50 up, counted from
    // the bottom.
    EXPECT_NEAR(ahead.x, 75.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Up in the world is up on the screen, right is right.
    EXPECT_GT(v.WorldToScreenPoint({0, 1, 10}).y, ahead.y);
    EXPECT_GT(v.WorldToScreenPoint({1, 0, 10}).x, ahead.x);
}

TEST(CameraMath, RaysStartOnTheNearPlaneAndHitTheirPoint) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        CameraView v = Tilted(ortho);
        Vec3 target{1, 2, 3};
        Vec3 screen = v.WorldToScreenPoint(target);
        Ray ray = v.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        Vec3 forward = v.rotation * Vec3::Forward();
        EXPECT_NEAR(Vec3::Dot(ray.origin - v.position, forward), v.projection.nearClip, 1e-4f);
        // This projection gives the ray's closest point to the target, so the two coincide only if
        // the ray really passes through it.
        float along = Vec3::Dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 2e-3f);
    }
}

}  // namespace
}  // namespace platform
