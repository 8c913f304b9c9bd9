/*
 * Turns flat polygons into one triangle mesh and hands it to the object's filter and collider when
 * the component wakes. Build makes two passes: the first measures the bounds of the points, the
 * second emits vertices, texture coordinates and triangles polygon by polygon. Awake gives the
 * same mesh to rendering and to ray casts, so what is drawn and what is hit agree.
 */
#include "colouring/coloring_part_mesh.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ColoringPolygon::Describe(platform::FieldList<ColoringPolygon>& fields) {
    fields.Add("m_points", &ColoringPolygon::m_points);
}

void ColoringPartMesh::Describe(platform::FieldList<ColoringPartMesh>& fields) {
    fields.Add("m_polygons", &ColoringPartMesh::m_polygons);
}

std::shared_ptr<platform::Mesh> ColoringPartMesh::Build(const std::vector<ColoringPolygon>& polygons) {
    using platform::Vec2;
    using platform::Vec3;
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec2 min{inf, inf}, max{-inf, -inf};
    // Points of polygons too short to be drawn count here too, so such a polygon still shifts the
    // texture coordinates.
    for (const ColoringPolygon& polygon : polygons)
        for (Vec2 p : polygon.m_points) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    // The floor keeps the divisions below finite when the points all share one x or one y.
    const Vec2 span{std::max(max.x - min.x, 1e-6f), std::max(max.y - min.y, 1e-6f)};

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    for (const ColoringPolygon& polygon : polygons) {
        const auto& points = polygon.m_points;
        if (points.size() < 3) continue;
        // The front (clockwise seen from -z) must face the camera: flip anticlockwise outlines.
        float area = 0;
        // Shoelace sum, twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 +
        // 1 + 0 = 2, positive for anticlockwise.
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % points.size()];
            area += a.x * b.y - b.x * a.y;
        }
        // Taken before this polygon's vertices are added, so its indices start at its own first
        // point.
        const uint32_t base = static_cast<uint32_t>(positions.size());
        for (Vec2 p : points) {
            positions.push_back({p.x, p.y, 0.0f});
            normals.push_back({0, 0, -1});
            uvs.push_back({(p.x - min.x) / span.x, (p.y - min.y) / span.y});
        }
        // A fan from the first point gives n - 2 triangles; the square above, with base 0, yields
        // (0,2,1) and (0,3,2).
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            if (area > 0) {
                indices.insert(indices.end(), {base, base + i + 1, base + i});
            } else {
                indices.insert(indices.end(), {base, base + i, base + i + 1});
            }
        }
    }
    auto mesh = std::make_shared<platform::Mesh>("ColoringPart");
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(0, uvs);
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

void ColoringPartMesh::Awake() {
    auto mesh = Build(m_polygons);
    // An empty mesh is reported but still assigned.
    if (mesh->Indices().empty())
        platform::Log::Error("ColoringPartMesh '{0}': no polygon of three or more points",
                             GetGameObject()->GetName());
    if (auto* filter = GetComponent<platform::MeshFilter>()) filter->SetSharedMesh(mesh);
    if (auto* collider = GetComponent<platform::MeshCollider>()) collider->SetMeshFrom(*mesh);
}

}  // namespace skrivo
