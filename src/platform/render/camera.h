#pragma once
// A camera in the scene: looks along its object's forward axis and draws the objects whose
// layer is in its culling mask into its viewport. Screen conversions use the World's
// screen size (Input); the renderer uses the size of the target it draws into.

#include <cstdint>

#include "platform/render/camera_math.h"
#include "platform/render/render_frame.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class FieldList;

class Camera : public Component {
public:
    // The first active and enabled camera tagged "MainCamera", else the first active and
    // enabled camera; null when there is none.
    static Camera* Main(World& world);

    // Templates set the fields below as "m_fieldOfView", "m_orthographic", ... and
    // "m_viewport" as [x, y, width, height].
    static void Describe(FieldList<Camera>& fields);

    // Templates may hold any number; the view always uses it clamped.
    float GetFieldOfView() const { return ClampedFieldOfView(m_fieldOfView); }
    void SetFieldOfView(float degrees) { m_fieldOfView = ClampedFieldOfView(degrees); }
    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float GetNearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float GetFarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    // Normalised rectangle of the screen the camera draws into.
    Rect GetViewport() const { return {m_viewport.x, m_viewport.y, m_viewport.z, m_viewport.w}; }
    void SetViewport(Rect viewport) {
        m_viewport = {viewport.x, viewport.y, viewport.width, viewport.height};
    }
    // Width over height; follows the viewport on screen unless set. ResetAspect goes back.
    float GetAspect() const;
    void SetAspect(float aspect) { m_aspectOverride = aspect; }
    void ResetAspect() { m_aspectOverride = 0.0f; }

    CameraClear GetClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClear clear) { m_clearFlags = clear; }
    Color GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    // Cameras draw in ascending depth; later ones over earlier ones.
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    // Bit n set: objects on layer n are drawn.
    uint32_t GetCullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }

    // Pixel size of the screen and of this camera's part of it.
    Vec2 ScreenSize() const;
    float PixelWidth() const { return ScreenSize().x * m_viewport.z; }
    float PixelHeight() const { return ScreenSize().y * m_viewport.w; }

    // The camera as placed now, rendering into a target of `targetSize` pixels.
    CameraView GetView(Vec2 targetSize) const;
    CameraView GetView() const { return GetView(ScreenSize()); }
    Mat4 ProjectionMatrix() const { return GetView().projection.ProjectionMatrix(); }
    Mat4 WorldToCameraMatrix() const { return GetView().WorldToCamera(); }

    Vec3 WorldToScreenPoint(Vec3 world) const { return GetView().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return GetView().ScreenToWorldPoint(screen); }
    Vec3 WorldToViewportPoint(Vec3 world) const { return GetView().WorldToViewportPoint(world); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const { return GetView().ViewportToWorldPoint(viewport); }
    Vec3 ScreenToViewportPoint(Vec3 screen) const { return GetView().ScreenToViewportPoint(screen); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const { return GetView().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(Vec2 screen) const { return GetView().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vec2 viewport) const { return GetView().ViewportPointToRay(viewport); }

private:
    static float ClampedFieldOfView(float degrees) { return Clamp(degrees, 0.01f, 179.0f); }
    CameraProjection Projection() const;

    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    Vec4 m_viewport{0, 0, 1, 1};  // x, y, width, height
    float m_aspectOverride = 0.0f;
    CameraClear m_clearFlags = CameraClear::SolidColor;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int m_depth = 0;
    uint32_t m_cullingMask = 0xFFFFFFFFu;
};

}  // namespace platform
