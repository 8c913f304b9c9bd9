#pragma once
// Where one shot of the pencil gun goes: a mask part (by its point) of a colouring part, or
// nowhere.
#include <cstdint>

#include "colouring/coloring_part.h"
#include "platform/core/math.h"
#include "platform/scene/transform.h"

namespace skrivo {

class PencilGunShootInfo {
public:
    enum class Type : int32_t { CantShoot = 0, SingleShoot = 1 };

    static PencilGunShootInfo SingleShoot(ColoringPart* part, int32_t pointId) {
        return PencilGunShootInfo(part, pointId, Type::SingleShoot);
    }
    static PencilGunShootInfo CantShoot() { return PencilGunShootInfo(nullptr, -1, Type::CantShoot); }

    bool CanShoot() const { return m_type != Type::CantShoot; }
    platform::Vec3 ShootPosition() const {
        return m_targetPart->PointsPositions()[static_cast<size_t>(m_pointId)]->GetPosition();
    }
    ColoringPart* TargetPart() const { return m_targetPart; }
    int32_t PointId() const { return m_pointId; }

private:
    PencilGunShootInfo(ColoringPart* part, int32_t pointId, Type type)
        : m_targetPart(part), m_pointId(pointId), m_type(type) {}

    ColoringPart* m_targetPart;
    int32_t m_pointId;
    Type m_type;
};

}  // namespace skrivo
