#include "platform/spline/spline_path.h"

#include "platform/scene/game_object.h"
#include "platform/templates/component_registry.h"

namespace platform {

void SplinePath::SetPoints(std::vector<Vec3> localPoints, bool closed) {
    m_localPoints = std::move(localPoints);
    m_closed = closed;
    m_built = false;
}

const Spline& SplinePath::WorldSpline() const {
    const Transform& t = GetTransform();
    // Points written straight into the field (by a template or the debug console) change the
    // count more often than not; SetPoints is the reliable way at run time.
    if (!m_built || m_builtVersion != t.Version() || m_builtCount != m_localPoints.size()) {
        std::vector<Vec3> world;
        world.reserve(m_localPoints.size());
        for (const Vec3& p : m_localPoints) world.push_back(t.TransformPoint(p));
        m_world.SetPoints(std::move(world), m_closed);
        m_builtVersion = t.Version();
        m_builtCount = m_localPoints.size();
        m_built = true;
    }
    return m_world;
}

void SplinePath::Describe(FieldList<SplinePath>& fields) {
    fields.Add("m_points", &SplinePath::m_localPoints);
    fields.Add("m_closed", &SplinePath::m_closed);
}

void RegisterSplineComponents(ComponentRegistry& registry) {
    registry.Register<SplinePath>("SplinePath");
}

}  // namespace platform
