#pragma once
// Slicing of render meshes: the same cut as SliceByPlane, reading and writing Mesh. Parts
// keep the vertex streams the mesh has (normals, colours, the four UV channels); blend shapes
// do not survive a cut. Planes are in the mesh's own space: TransformPlane brings a world
// plane there, so each part sits exactly where the cut object stood.

#include <memory>
#include <optional>

#include "platform/slicing/mesh_slicer.h"

namespace platform {

class Mesh;

struct SlicedMeshes {
    std::shared_ptr<Mesh> lower;
    std::shared_ptr<Mesh> upper;
};

SliceGeometry ToSliceGeometry(const Mesh& mesh);
// Replaces the mesh's streams and sub-meshes (and recomputes its bounds).
void WriteSliceGeometry(const SliceGeometry& geometry, Mesh& mesh);

// Nothing when the plane misses the mesh or the mesh is malformed (as SliceByPlane). The parts
// are named after the mesh with " (lower)" and " (upper)".
std::optional<SlicedMeshes> SliceMesh(const Mesh& mesh, const Plane& plane, const SliceOptions& options = {});

// The plane through the mapped points: TransformPlane(worldPlane, transform.WorldToLocalMatrix())
// is the plane in the object's space, scaled and skewed objects included.
Plane TransformPlane(const Plane& plane, const Mat4& matrix);

}  // namespace platform
