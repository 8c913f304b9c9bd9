#pragma once
// The projection maths of a camera, kept apart from the component so that it can be used
// (and tested) with nothing but a pose and a target size.
//
// Screen points are in pixels with the origin at the bottom-left of the target; their z is
// the distance in front of the camera along its forward axis, in world units. Viewport
// points are the same in 0..1 of the camera's viewport.

#include "platform/core/math.h"

namespace platform {

struct CameraProjection {
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 1.0f;        // width / height
    Rect viewport{0, 0, 1, 1};  // normalised rectangle of the target

    Mat4 ProjectionMatrix() const;
};

// A camera placed in the world, looking along the pose's +Z, rendering into a target of
// targetSize pixels.
struct CameraView {
    CameraProjection projection;
    Vec3 position;
    Quat rotation;
    Vec2 targetSize{1, 1};

    Mat4 WorldToCamera() const;
    Mat4 CameraToWorld() const;
    Mat4 ViewProjection() const { return projection.ProjectionMatrix() * WorldToCamera(); }
    // The viewport in pixels of the target.
    Rect PixelRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
};

}  // namespace platform
