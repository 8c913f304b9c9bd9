#pragma once
// A spline laid in the scene: control points in the object's local space, answers in world
// space and world distances (moving, turning or scaling the object moves the curve). The
// runner's track in curve mode is one.

#include <vector>

#include "platform/scene/component.h"
#include "platform/spline/spline.h"

namespace platform {

class ComponentRegistry;
template <typename T>
class FieldList;

class SplinePath : public Component {
public:
    SplinePath() = default;

    void SetPoints(std::vector<Vec3> localPoints, bool closed = false);
    const std::vector<Vec3>& GetLocalPoints() const { return m_localPoints; }
    bool IsClosed() const { return m_closed; }

    // World length.
    float GetLength() const { return WorldSpline().Length(); }
    Vec3 GetPositionAtDistance(float distance) const { return WorldSpline().PositionAtDistance(distance); }
    Vec3 GetTangentAtDistance(float distance) const { return WorldSpline().TangentAtDistance(distance); }
    float GetClosestDistance(Vec3 worldPoint) const { return WorldSpline().ClosestDistance(worldPoint); }

    // The curve in world space, rebuilt when the object has moved since it was last built.
    const Spline& WorldSpline() const;

    // Serialised fields: "m_points" (local control points) and "m_closed".
    static void Describe(FieldList<SplinePath>& fields);

private:
    std::vector<Vec3> m_localPoints;
    bool m_closed = false;
    mutable Spline m_world;
    mutable uint32_t m_builtVersion = 0;
    mutable bool m_built = false;
    mutable size_t m_builtCount = 0;
};

// Registers SplinePath under its class name, for templates.
void RegisterSplineComponents(ComponentRegistry& registry);

}  // namespace platform
