#pragma once
// The pencil gun's aim marker: moves on a plane just in front of the picture's board, kept
// inside the board's rectangle, following the finger's drag (no jump when it goes down).
// It is drawn as a ring with a crosshair in the gun's colour (aim_mark_mesh.h), laid on the
// paper right under its position, and kept whole on the paper: its ring stays inside the
// board's edge.
//
// Lifecycle: Initialize with the board once per picture (the first one also gives the marker
// its mesh); shown and hidden by IsActive; while shown every frame with the pointer down drags
// it.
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
    // The closest point of the plane inside the board's rectangle, far enough in from its
    // edges for the whole mark to stay on the board.
    platform::Vec3 Clamp(platform::Vec3 point) const;

protected:
    void Update() override;

private:
    void BuildMark();

    float m_aimRadius = 1.0f;
    // The drawn mark: its outer radius in world units and its colour (the gun body's).
    float m_markRadius = 0.3f;
    platform::Color m_markColor{0.361f, 0.420f, 0.753f, 1.0f};
    bool m_hasMark = false;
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
