#include "meta_room/room/room_floor.h"

#include "platform/scene/transform.h"

namespace skrivo {

void RoomFloor::Describe(platform::FieldList<RoomFloor>& fields) {
    fields.Add("m_outline", &RoomFloor::m_outline);
    fields.Add("m_standPoints", &RoomFloor::m_standPoints);
    fields.Add("m_cellSize", &RoomFloor::m_cellSize);
}

std::shared_ptr<const platform::NavGrid> RoomFloor::Surface() {
    const platform::Vec3 origin = GetTransform().GetPosition();
    if (!m_surface || !(origin == m_builtAt)) {
        std::vector<platform::Vec2> outline;
        for (platform::Vec2 p : m_outline) outline.push_back({p.x + origin.x, p.y + origin.z});
        m_surface = std::make_shared<platform::NavGrid>(
            platform::NavGrid::FromPolygon(outline, {}, m_cellSize, origin.y));
        m_builtAt = origin;
    }
    return m_surface;
}

}  // namespace skrivo
