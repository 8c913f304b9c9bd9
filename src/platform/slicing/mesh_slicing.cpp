/*
 * Cuts a render mesh in two by copying its streams into a SliceGeometry, passing that to
 * SliceByPlane and writing each returned half into a newly made Mesh; the source mesh is only
 * read. TransformPlane stands apart from that path. A caller uses it beforehand to bring a plane
 * into the mesh's own space.
 */
#include "platform/slicing/mesh_slicing.h"

#include "platform/core/log.h"
#include "platform/render/mesh.h"

namespace platform {

SliceGeometry ToSliceGeometry(const Mesh& mesh) {
    SliceGeometry g;
    g.positions = mesh.Positions();
    g.normals = mesh.Normals();
    g.colors = mesh.Colors();
    for (int ch = 0; ch < SliceGeometry::kUvChannels && ch < Mesh::kUvChannels; ++ch)
        g.uv[static_cast<size_t>(ch)] = mesh.Uv(ch);
    g.subMeshes.reserve(static_cast<size_t>(mesh.SubMeshCount()));
    for (int s = 0; s < mesh.SubMeshCount(); ++s) g.subMeshes.push_back(mesh.GetTriangles(s));
    return g;
}

void WriteSliceGeometry(const SliceGeometry& geometry, Mesh& mesh) {
    mesh.Clear();
    mesh.SetPositions(geometry.positions);
    // An empty stream is left unset after the Clear above.
    if (!geometry.normals.empty()) mesh.SetNormals(geometry.normals);
    if (!geometry.colors.empty()) mesh.SetColors(geometry.colors);
    for (int ch = 0; ch < SliceGeometry::kUvChannels && ch < Mesh::kUvChannels; ++ch) {
        if (!geometry.uv[static_cast<size_t>(ch)].empty())
            mesh.SetUv(ch, geometry.uv[static_cast<size_t>(ch)]);
    }
    for (size_t s = 0; s < geometry.subMeshes.size(); ++s)
        mesh.SetTriangles(geometry.subMeshes[s], static_cast<int>(s));
    mesh.RecalculateBounds();
}

std::optional<SlicedMeshes> SliceMesh(const Mesh& mesh, const Plane& plane, const SliceOptions& options) {
    std::string error;
    if (!mesh.Validate(&error)) {
        Log::Error("Mesh slicing: mesh '{0}' is malformed: {1}", mesh.GetName(), error);
        return std::nullopt;
    }
    auto parts = SliceByPlane(ToSliceGeometry(mesh), plane, options);
    if (!parts) return std::nullopt;
    SlicedMeshes out;
    out.lower = std::make_shared<Mesh>(mesh.GetName() + " (lower)");
    out.upper = std::make_shared<Mesh>(mesh.GetName() + " (upper)");
    WriteSliceGeometry(parts->lower, *out.lower);
    WriteSliceGeometry(parts->upper, *out.upper);
    return out;
}

Plane TransformPlane(const Plane& plane, const Mat4& matrix) {
    const float length = plane.normal.Length();
    // The negated comparison also catches a NaN length, so such a plane comes back unchanged
    // instead of being divided.
    if (!(length > kEpsilon)) return plane;
    const Vec3 normal = plane.normal / length;
    // The plane's point nearest the origin. Normal (0, 2, 0) with distance -6 has length 2, which
    // gives the point (0, 3, 0).
    const Vec3 point = normal * (-plane.distance / length);
    // Normals map through the inverse transpose, so they stay perpendicular under scaling.
    Vec3 mappedNormal = matrix.Inverse().Transposed().MultiplyVector(normal);
    return Plane::FromNormalAndPoint(mappedNormal, matrix.MultiplyPoint3x4(point));
}

}  // namespace platform
