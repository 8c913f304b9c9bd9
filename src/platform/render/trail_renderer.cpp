/*
 * Turns lists of points into camera-facing or fixed-facing ribbon meshes. The trail lays timed
 * points in LateUpdate(), drops old ones, and cuts its list into stretches wherever a point is
 * marked as a start; the line uses the points it is given. Both GetRenderMesh() methods turn
 * points into RibbonPoints, let AppendRibbon() build the vertices and triangles in world space,
 * and refill one mesh kept by the renderer, so the next call overwrites the mesh handed out
 * before.
 */
#include "platform/render/trail_renderer.h"

#include <array>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace platform {

std::span<const std::pair<std::string_view, LineAlignment>> EnumEntries(LineAlignment) {
    // Static storage keeps the table alive behind the returned span. The unnamed parameter only
    // selects the overload by type.
    static constexpr std::array<std::pair<std::string_view, LineAlignment>, 2> entries{{
        {"View", LineAlignment::View},
        {"TransformZ", LineAlignment::TransformZ},
    }};
    return entries;
}

// Binds the members directly, so values set through these fields bypass the clamping setters; code
// that reads m_time or m_minVertexDistance has to cope with negatives.
void TrailRenderer::Describe(FieldList<TrailRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("m_time", &TrailRenderer::m_time);
    fields.Add("m_minVertexDistance", &TrailRenderer::m_minVertexDistance);
    fields.Add("m_startWidth", &TrailRenderer::m_startWidth);
    fields.Add("m_endWidth", &TrailRenderer::m_endWidth);
    fields.Add("m_startColor", &TrailRenderer::m_startColor);
    fields.Add("m_endColor", &TrailRenderer::m_endColor);
    fields.Add("m_alignment", &TrailRenderer::m_alignment);
    fields.Add("m_emitting", &TrailRenderer::m_emitting);
}

namespace {
std::shared_ptr<Material> DefaultRibbonMaterial() {
    // Built on the first call and shared by every trail and line without a material of its own, so
    // a change to it shows on all of them.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Trail");
        m->SetName("Default-Trail");
        return m;
    }();
    return material;
}

// Moves out of the caller's vectors, which must not be read afterwards.
void CommitRibbon(Mesh& mesh, std::vector<Vec3>& positions, std::vector<Vec3>& normals,
                  std::vector<Color>& colors, std::vector<Vec4>& uv, std::vector<uint32_t>& indices) {
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    mesh.SetColors(std::move(colors));
    mesh.SetUv(0, std::move(uv));
    mesh.SetTriangles(std::move(indices), 0);
}
}  // namespace

// Each point becomes two vertices, half a width to either side, and each pair of neighbours
// becomes two triangles. Fewer than two points add nothing. Existing array content is kept, so
// several separate stretches can share one mesh.
void AppendRibbon(const std::vector<RibbonPoint>& points, std::vector<Vec3>& positions,
                  std::vector<Vec3>& normals, std::vector<Color>& colors, std::vector<Vec4>& uv,
                  std::vector<uint32_t>& indices) {
    if (points.size() < 2) return;
    // Indices count from the vertices already present, which keeps this stretch from joining an
    // earlier one.
    auto base = static_cast<uint32_t>(positions.size());
    Vec3 lastSide{1, 0, 0};
    for (size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& p = points[i];
        // The direction runs from the previous to the next point, which smooths corners; at the
        // two ends the missing neighbour is replaced by the point itself.
        Vec3 tangent =
            points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        Vec3 side = Vec3::Cross(tangent, p.facing).Normalized();
        // Where the ribbon runs straight at the viewer there is no side: keep the last one.
        if (side.SqrLength() < 0.5f) side = lastSide;
        lastSide = side;
        Vec3 half = side * (p.width * 0.5f);
        Vec3 n = p.facing.Normalized();
        positions.push_back(p.position - half);
        positions.push_back(p.position + half);
        normals.push_back(n);
        normals.push_back(n);
        colors.push_back(p.color);
        colors.push_back(p.color);
        uv.emplace_back(p.u, 0.0f, 0.0f, 0.0f);
        uv.emplace_back(p.u, 1.0f, 0.0f, 0.0f);
    }
    for (uint32_t i = 0; i + 1 < points.size(); ++i) {
        // Point i owns vertices a and a + 1. With base 0 and i = 1 the triangles are 2, 3, 5 and
        // 2, 5, 4, sharing vertices 2 and 3 with the segment before.
        uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void TrailRenderer::Awake() {
    if (GetSharedMaterials().empty()) SetSharedMaterial(DefaultRibbonMaterial());
}

double TrailRenderer::Now() const {
    return GetWorld().GetTime().GameTimeAsDouble();
}

// Points are in order of time, so the loop stops at the first one young enough. The comparison is
// strict: with m_time 5 and now 12, a point from 6.5 goes and one from 7 stays. A negative m_time
// removes even a point laid this instant.
void TrailRenderer::Expire(double now) {
    while (!m_points.empty() && now - m_points.front().time > m_time) {
        m_points.pop_front();
        if (!m_points.empty()) m_points.front().startsStretch = true;
    }
}

void TrailRenderer::SetEmitting(bool emitting) {
    // Only the change from off to on starts a stretch; repeating true must not break the running
    // one.
    if (emitting && !m_emitting) m_nextStartsStretch = true;
    m_emitting = emitting;
}

void TrailRenderer::Clear() {
    m_points.clear();
    m_nextStartsStretch = true;
}

// Takes the start mark and clears it, so exactly one point begins the stretch. There is no
// distance or emitting check here; LateUpdate() does those.
void TrailRenderer::AddPosition(Vec3 position) {
    m_points.push_back({position, GetTransform().Forward(), Now(), m_nextStartsStretch});
    m_nextStartsStretch = false;
}

void TrailRenderer::LateUpdate() {
    // Runs before the emitting test so that a trail switched off still ages away.
    Expire(Now());
    if (!m_emitting) return;
    Vec3 here = GetTransform().GetPosition();
    // A hair of slack so that steps of exactly the minimum distance are not lost to rounding.
    if (m_nextStartsStretch || m_points.empty() ||
        Vec3::Distance(m_points.back().position, here) >= m_minVertexDistance * 0.9999f)
        AddPosition(here);
}

// Rebuilt on every call because widths and colours follow age, and in View alignment the sides
// follow the camera. The moving head is added only for drawing and never stored; it is left out
// while a new stretch is due, since it would otherwise bridge the gap from the old one.
bool TrailRenderer::GetRenderMesh(const CameraView& view, RenderMesh& out) {
    double now = Now();
    Expire(now);
    if (m_points.empty()) return false;
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("Trail");
    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vec4> uv;
    std::vector<uint32_t> indices;
    std::vector<RibbonPoint> stretch;
    Vec3 head = GetTransform().GetPosition();
    // Keeps the division in the age formula away from zero.
    float life = m_time > 0.0f ? m_time : 1.0f;
    auto point = [&](Vec3 position, Vec3 facing, double time) {
        // Subtracts in double before narrowing, so small ages stay exact late in a long run. With
        // a life of 5, a point 2 seconds old has age 0.4, and widths 1 to 0 give 0.6.
        float age = Clamp01(static_cast<float>((now - time) / life));
        Vec3 face = m_alignment == LineAlignment::View ? view.position - position : facing;
        return RibbonPoint{position, face, LerpUnclamped(m_startWidth, m_endWidth, age),
                           Color::Lerp(m_startColor, m_endColor, age), age};
    };
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Point& p = m_points[i];
        // A marked point closes the stretch collected so far; the very first point has nothing to
        // close.
        if (p.startsStretch && !stretch.empty()) {
            AppendRibbon(stretch, positions, normals, colors, uv, indices);
            stretch.clear();
        }
        stretch.push_back(point(p.position, p.facing, p.time));
    }
    // The newest stretch reaches up to the object while it is still drawing.
    if (m_emitting && !m_nextStartsStretch && Vec3::Distance(m_points.back().position, head) > 1e-5f)
        stretch.push_back(point(head, GetTransform().Forward(), now));
    // No later mark closes the last stretch, so it is appended here.
    AppendRibbon(stretch, positions, normals, colors, uv, indices);
    // A lone point at rest yields no triangles, and there is nothing to draw.
    if (indices.empty()) return false;
    CommitRibbon(*m_mesh, positions, normals, colors, uv, indices);
    out.mesh = m_mesh;
    // The vertices are already in world space; the object's own matrix would move them twice.
    out.model = Mat4::Identity();
    return true;
}

void LineRenderer::Describe(FieldList<LineRenderer>& fields) {
    fields.Inherit<Renderer>();
    fields.Add("m_positions", &LineRenderer::m_positions);
    // The field name differs from the member it is bound to.
    fields.Add("m_useWorldSpace", &LineRenderer::m_worldSpace);
    fields.Add("m_loop", &LineRenderer::m_loop);
    fields.Add("m_startWidth", &LineRenderer::m_startWidth);
    fields.Add("m_endWidth", &LineRenderer::m_endWidth);
    fields.Add("m_startColor", &LineRenderer::m_startColor);
    fields.Add("m_endColor", &LineRenderer::m_endColor);
    fields.Add("m_alignment", &LineRenderer::m_alignment);
}

void LineRenderer::Awake() {
    if (GetSharedMaterials().empty()) SetSharedMaterial(DefaultRibbonMaterial());
}

// Changes existing points only; the list grows through SetPositions().
void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) {
        Log::Error("LineRenderer on '{0}': position {1} does not exist.", GetGameObject()->GetName(), index);
        return;
    }
    m_positions[static_cast<size_t>(index)] = position;
}

bool LineRenderer::GetRenderMesh(const CameraView& view, RenderMesh& out) {
    if (m_positions.size() < 2) return false;
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("Line");
    const Transform& t = GetTransform();
    std::vector<Vec3> world;
    world.reserve(m_positions.size() + 1);
    // Transforming on each call lets a local-space line follow its object. Widths are applied
    // afterwards, so the object's scale does not change them.
    for (Vec3 p : m_positions) world.push_back(m_worldSpace ? p : t.TransformPoint(p));
    // Repeats the first point to draw the closing segment. That copy counts as the far end, so end
    // width and colour meet the start ones at the seam.
    if (m_loop) world.push_back(world.front());
    float total = 0;
    for (size_t i = 1; i < world.size(); ++i) total += Vec3::Distance(world[i - 1], world[i]);
    std::vector<RibbonPoint> points;
    float run = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) run += Vec3::Distance(world[i - 1], world[i]);
        // Blends by distance travelled, not by index: points at x = 0, 1 and 4 get 0, 0.25 and 1.
        // When all points coincide the total is 0 and each takes the start values.
        float f = total > 0 ? run / total : 0.0f;
        Vec3 face = m_alignment == LineAlignment::View ? view.position - world[i] : t.Forward();
        points.push_back({world[i], face, LerpUnclamped(m_startWidth, m_endWidth, f),
                          Color::Lerp(m_startColor, m_endColor, f), f});
    }
    std::vector<Vec3> positions, normals;
    std::vector<Color> colors;
    std::vector<Vec4> uv;
    std::vector<uint32_t> indices;
    AppendRibbon(points, positions, normals, colors, uv, indices);
    CommitRibbon(*m_mesh, positions, normals, colors, uv, indices);
    out.mesh = m_mesh;
    out.model = Mat4::Identity();
    return true;
}

}  // namespace platform
