#pragma once
// The walkable floor of one room and the points where visitors stop to look at the pictures.
// The outline and the holes are in the room's local x and z; Surface() is the floor in world
// space, kept m_agentRadius away from the walls and the holes, built once the room stands
// where it will stay.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_grid.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

// A part of the floor nobody walks on (a bench, a plant pot), in the room's local x and z.
struct RoomFloorHole {
    std::vector<platform::Vec2> m_points;
    static void Describe(platform::FieldList<RoomFloorHole>& fields) {
        fields.Add("m_points", &RoomFloorHole::m_points);
    }
};

class RoomFloor : public platform::Component {
public:
    static void Describe(platform::FieldList<RoomFloor>& fields);

    // The floor in world space (rebuilt when the room has moved since the last call).
    std::shared_ptr<const platform::NavGrid> Surface();
    const std::vector<platform::Transform*>& StandPoints() const { return m_standPoints; }

private:
    std::vector<platform::Vec2> m_outline;
    std::vector<RoomFloorHole> m_holes;
    std::vector<platform::Transform*> m_standPoints;
    float m_agentRadius = 0.25f;
    float m_cellSize = 0.25f;

    std::shared_ptr<platform::NavGrid> m_surface;
    platform::Vec3 m_builtAt;
};

}  // namespace skrivo
