#pragma once
// Cuts a closed triangle mesh by a plane into two closed parts: the shattering glass panes
// are made of these. The cross-section is capped with triangulated polygons (several
// separate loops and loops with holes are handled) that go into their own sub-mesh, so the
// cut faces can wear their own material; every original sub-mesh keeps its slot in both parts.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// The geometry the slicer reads and writes, with the vertex streams of a render mesh.
// Attribute arrays are either empty or as long as `positions`; each sub-mesh is a list of
// triangles (three indices each).
struct SliceGeometry {
    static constexpr int kUvChannels = 4;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::array<std::vector<Vec4>, kUvChannels> uv;
    std::vector<std::vector<uint32_t>> subMeshes;

    size_t TriangleCount() const;
};

struct SliceOptions {
    // Sub-mesh that receives the cut faces; -1 appends a new one after the existing
    // sub-meshes. Cutting a shard again passes the slot its first cut created, so all cut
    // faces share one material.
    int capSubMesh = -1;
    // Cut faces get planar texture coordinates in channel 0 (x, y; z and w are 0), in plane
    // units times this scale (not stretched to each cut), so a
    // texture runs on seamlessly across the shards of one pane.
    float capUvScale = 1.0f;
    // Colour given to cut-face vertices when the mesh has vertex colours.
    Color capColor = Color::White();
};

struct SliceParts {
    SliceGeometry lower;  // the side the plane's normal points away from
    SliceGeometry upper;  // the side the plane's normal points to
};

// Nothing when the plane misses the mesh (every vertex on one side) or the mesh is malformed
// (logged as an error). A plane that passes within a hair of a vertex is moved by that hair,
// which keeps both parts closed without slivers. Where the input is not closed along the cut,
// the open pieces of the cross-section stay uncapped (logged as a warning).
std::optional<SliceParts> SliceByPlane(const SliceGeometry& mesh, const Plane& plane,
                                       const SliceOptions& options = {});

// Signed volume enclosed by the triangles (positive for outward-facing counter-clockwise
// triangles in a right-handed reading of the cross product); useful to check the parts.
float SignedVolume(const SliceGeometry& mesh);

}  // namespace platform
