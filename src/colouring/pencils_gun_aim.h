#pragma once
// The pencil gun's aim marker: moves on a plane just in front of the picture's board, kept
// inside the board's rectangle, following the finger's drag (no jump when it goes down).
//
// Lifecycle: Initialize with the board once per picture; shown and hidden by IsActive;
// while shown every frame with the pointer down drags it.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <class T>
class FieldList;
class Renderer;
}  // namespace platform

namespace skrivo {

class PencilsGunAim : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilsGunAim>& fields);

    void Initialize(platform::Renderer& board);
    void IsActive(bool value);
    void SetPositionByRay(const platform::Ray& ray);
    platform::Vec3 AimPosition() const;
    float AimRadius() const { return m_aimRadius; }
    // The closest point of the plane inside the board's rectangle.
    platform::Vec3 Clamp(platform::Vec3 point) const;

protected:
    void Update() override;

private:
    float m_aimRadius = 1.0f;
    float m_sensitivity = 1.0f;
    // The board's rectangle in its own right/up coordinates around its centre.
    platform::Vec2 m_minBounds;
    platform::Vec2 m_maxBounds;
    platform::Plane m_plane;
    platform::Vec3 m_prevMousePosition;

    platform::Vec3 m_center;
    platform::Vec3 m_right{1, 0, 0};
    platform::Vec3 m_up{0, 1, 0};
};

}  // namespace skrivo
