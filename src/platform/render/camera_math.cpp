/*
 * Moves points between world space, the viewport's 0..1 range and target pixels, and turns
 * viewport or screen points into rays. WorldToViewportPoint and ViewportToWorldPoint do the
 * projection work, and the screen variants add a remap through PixelRect. The two directions are
 * computed separately, one by matrix and the other by trigonometry, so a change to aspect or field
 * of view handling has to be made in both.
 */
#include "platform/render/camera_math.h"

#include <cmath>

namespace platform {

Mat4 CameraProjection::ProjectionMatrix() const {
    float a = aspect > kEpsilon ? aspect : 1.0f;
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * a;
        return Mat4::Orthographic(-w, w, -h, h, nearClip, farClip);
    }
    return Mat4::Perspective(fieldOfView, a, nearClip, farClip);
}

// Inverts CameraToWorld directly: the translation on the right acts first, then the inverse
// rotation.
Mat4 CameraView::WorldToCamera() const {
    return Mat4::TRS(Vec3::Zero(), rotation.Inverse(), Vec3::One()) * Mat4::Translate(-position);
}

Mat4 CameraView::CameraToWorld() const {
    return Mat4::TRS(position, rotation, Vec3::One());
}

Rect CameraView::PixelRect() const {
    const Rect& v = projection.viewport;
    return {v.x * targetSize.x, v.y * targetSize.y, v.width * targetSize.x, v.height * targetSize.y};
}

Vec3 CameraView::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = WorldToCamera().MultiplyPoint3x4(world);
    Vec4 clip = projection.ProjectionMatrix() * Vec4(local, 1.0f);
    float w = clip.w;
    // Keeps the divides below finite when w is near 0, preserving its sign.
    if (std::fabs(w) < kEpsilon) w = w < 0 ? -kEpsilon : kEpsilon;
    // Depth is the camera-space z, not clip depth, which is what ViewportToWorldPoint expects
    // back.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, local.z};
}

Vec3 CameraView::ViewportToWorldPoint(Vec3 viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    float a = projection.aspect > kEpsilon ? projection.aspect : 1.0f;
    Vec3 local;
    if (projection.orthographic) {
        local = {nx * projection.orthographicSize * a, ny * projection.orthographicSize, viewport.z};
    } else {
        // Half the view's height at distance 1: at 60 degrees t is about 0.577, so viewport y = 1
        // at z = 10 lies 5.77 above the axis.
        float t = std::tan(projection.fieldOfView * kDeg2Rad * 0.5f);
        local = {nx * viewport.z * t * a, ny * viewport.z * t, viewport.z};
    }
    return CameraToWorld().MultiplyPoint3x4(local);
}

Vec3 CameraView::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = PixelRect();
    float w = r.width > kEpsilon ? r.width : 1.0f, h = r.height > kEpsilon ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 CameraView::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 CameraView::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraView::ViewportPointToRay(Vec2 viewport) const {
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, projection.nearClip});
    // Orthographic rays are parallel; perspective rays fan out from position, which needs a
    // nearClip above 0 to give a direction.
    Vec3 direction =
        projection.orthographic ? rotation * Vec3::Forward() : (nearPoint - position).Normalized();
    return {nearPoint, direction};
}

Ray CameraView::ScreenPointToRay(Vec2 screen) const {
    Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace platform
