/*
 * Picks the scene's main camera, ties its fields to template names and packs its settings into
 * projection and view values. GetView combines Projection with the object's current transform on
 * each call, so a view is a snapshot that does not follow later changes.
 */
#include "platform/render/camera.h"

#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace platform {

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetGameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Describe(FieldList<Camera>& fields) {
    fields.Add("m_clearFlags", &Camera::m_clearFlags);
    fields.Add("m_backgroundColor", &Camera::m_backgroundColor);
    fields.Add("m_cullingMask", &Camera::m_cullingMask);
    fields.Add("m_orthographic", &Camera::m_orthographic);
    fields.Add("m_fieldOfView", &Camera::m_fieldOfView);
    fields.Add("m_orthographicSize", &Camera::m_orthographicSize);
    fields.Add("m_nearClipPlane", &Camera::m_nearClipPlane);
    fields.Add("m_farClipPlane", &Camera::m_farClipPlane);
    fields.Add("m_viewport", &Camera::m_viewport);
    fields.Add("m_depth", &Camera::m_depth);
}

CameraProjection Camera::Projection() const {
    CameraProjection projection;
    projection.orthographic = m_orthographic;
    // Read through the getter because a template can store any angle in the field; 200 comes out
    // as 179.
    projection.fieldOfView = GetFieldOfView();
    projection.orthographicSize = m_orthographicSize;
    projection.nearClip = m_nearClipPlane;
    projection.farClip = m_farClipPlane;
    projection.viewport = GetViewport();
    return projection;
}

Vec2 Camera::ScreenSize() const {
    return GetWorld().GetInput().ScreenSize();
}

// A 1600 by 900 screen with a half-width viewport gives 800 / 900, about 0.89. Zero height gives 1
// instead of a division by zero.
float Camera::GetAspect() const {
    if (m_aspectOverride > 0.0f) return m_aspectOverride;
    Vec2 s = ScreenSize();
    float h = s.y * m_viewport.w;
    return h > 0.0f ? s.x * m_viewport.z / h : 1.0f;
}

CameraView Camera::GetView(Vec2 targetSize) const {
    CameraView v;
    v.projection = Projection();
    float h = targetSize.y * m_viewport.w;
    // Same rule as GetAspect, but measured on the target, whose shape may differ from the
    // screen's.
    v.projection.aspect =
        m_aspectOverride > 0.0f ? m_aspectOverride : (h > 0.0f ? targetSize.x * m_viewport.z / h : 1.0f);
    const Transform& t = GetTransform();
    v.position = t.GetPosition();
    v.rotation = t.GetRotation();
    v.targetSize = targetSize;
    return v;
}

}  // namespace platform
