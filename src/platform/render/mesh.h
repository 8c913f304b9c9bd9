#pragma once
// Triangle geometry as plain data: vertex streams, sub-meshes (one per material slot) and
// blend shapes. Backends upload it and re-upload when Version() changes.
//
// Conventions: a triangle's front face is the one from which its vertices run clockwise,
// so Cross(b - a, c - a) points out of the front; normals point outwards.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Offsets added to the base vertices at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;
    std::vector<Vec3> deltaNormals;  // empty or one per vertex
};

class Mesh {
public:
    static constexpr int kUvChannels = 4;

    Mesh();
    explicit Mesh(std::string name);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // A process-wide identity, distinct for every mesh ever made (copies get their own).
    uint64_t Id() const { return m_id; }
    // Increases on every change; caches compare it to know when to rebuild.
    uint64_t Version() const { return m_version; }
    void MarkChanged() { ++m_version; }

    size_t VertexCount() const { return m_positions.size(); }
    const std::vector<Vec3>& Positions() const { return m_positions; }
    const std::vector<Vec3>& Normals() const { return m_normals; }
    const std::vector<Color>& Colors() const { return m_colors; }
    // Texture coordinates of `channel` (0..3), four components each; empty when unused.
    const std::vector<Vec4>& Uv(int channel) const;

    void SetPositions(std::vector<Vec3> positions);
    void SetNormals(std::vector<Vec3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUv(int channel, std::vector<Vec4> uv);
    void SetUv(int channel, const std::vector<Vec2>& uv);

    // All sub-meshes' indices, back to back.
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    int SubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return m_subMeshes.at(static_cast<size_t>(index)); }
    // Replaces the triangles of one sub-mesh; sub-meshes up to `subMesh` are created on demand.
    void SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);
    std::vector<uint32_t> GetTriangles(int subMesh) const;

    int BlendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
    const BlendShape& GetBlendShape(int index) const { return m_blendShapes.at(static_cast<size_t>(index)); }
    // -1 when there is no shape of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    // Returns the new shape's index. The deltas must have one entry per vertex.
    int AddBlendShape(std::string name, std::vector<Vec3> deltaPositions,
                      std::vector<Vec3> deltaNormals = {});
    void ClearBlendShapes();

    const Bounds& GetBounds() const { return m_bounds; }
    void RecalculateBounds();
    // Smooth normals from the triangles, weighted by face area.
    void RecalculateNormals();

    void Clear();

    // Checks stream sizes and index ranges; on failure writes the reason to `error`.
    bool Validate(std::string* error = nullptr) const;

    // Writes `source` with its blend shapes applied at `weights` (0..100 each, missing ones 0)
    // into `out`, keeping out's identity so that caches of `out` stay valid.
    static void ApplyBlendShapes(const Mesh& source, std::span<const float> weights, Mesh& out);

private:
    std::string m_name;
    uint64_t m_id;
    uint64_t m_version = 1;
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<Color> m_colors;
    std::vector<Vec4> m_uv[kUvChannels];
    std::vector<uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    std::vector<BlendShape> m_blendShapes;
    Bounds m_bounds;
};

}  // namespace platform
