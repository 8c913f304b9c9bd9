/*
 * Turns a room's outline and holes into a navigation grid in world space and keeps it with the
 * position it was built at, so that it is built again when the room stands elsewhere.
 */
#include "meta_room/room/room_floor.h"

#include "platform/scene/transform.h"

namespace skrivo {

void RoomFloor::Describe(platform::FieldList<RoomFloor>& fields) {
    fields.Add("m_outline", &RoomFloor::m_outline);
    fields.Add("m_holes", &RoomFloor::m_holes);
    fields.Add("m_agentRadius", &RoomFloor::m_agentRadius);
    fields.Add("m_standPoints", &RoomFloor::m_standPoints);
    fields.Add("m_cellSize", &RoomFloor::m_cellSize);
}

std::shared_ptr<const platform::NavGrid> RoomFloor::Surface() {
    const platform::Vec3 origin = GetTransform().GetPosition();
    if (!m_surface || !(origin == m_builtAt)) {
        auto toWorld = [origin](const std::vector<platform::Vec2>& local) {
            std::vector<platform::Vec2> world;
            // The second value of a floor point is z, not y: with the room at (10, 0, 5), local
            // (1, 2) becomes (11, 7).
            for (platform::Vec2 p : local) world.push_back({p.x + origin.x, p.y + origin.z});
            return world;
        };
        std::vector<std::vector<platform::Vec2>> holes;
        for (const RoomFloorHole& hole : m_holes) holes.push_back(toWorld(hole.m_points));
        // A new grid replaces the old one, so callers still holding the earlier pointer see no
        // change in it.
        m_surface = std::make_shared<platform::NavGrid>(
            platform::NavGrid::FromPolygon(toWorld(m_outline), holes, m_cellSize, origin.y));
        if (m_agentRadius > 0) m_surface->Erode(m_agentRadius);
        m_builtAt = origin;
    }
    return m_surface;
}

}  // namespace skrivo
