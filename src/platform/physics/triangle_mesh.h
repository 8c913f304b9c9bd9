#pragma once
// Triangle meshes for mesh colliders: positions, indices and one UV channel, with a bounding
// volume tree for ray casts and region queries, and (on demand) the convex hull used when the
// collider is convex.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// Plain mesh data as a collider takes it.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;  // three per triangle
    std::vector<Vec2> uvs;          // empty, or one per position
};

// Convex hull of a point set: triangle faces wound outward, with their planes.
struct ConvexHull {
    struct Face {
        int a, b, c;
        Vec3 normal;   // outward, unit
        float offset;  // Dot(normal, p) == offset on the face
    };
    // Coplanar triangles merged into one convex polygon, corners in order around the normal.
    struct Polygon {
        Vec3 normal;
        float offset;
        int first, count;  // into polygonIndices
    };
    std::vector<Vec3> vertices;
    std::vector<Face> faces;
    std::vector<Polygon> polygons;
    std::vector<int> polygonIndices;
    std::vector<std::pair<int, int>> edges;  // undirected, each once
    std::vector<Vec3> axes;                  // distinct face normal directions
    std::vector<Vec3> edgeDirections;        // distinct edge directions
    Vec3 centroid;                           // of the solid
    float volume = 0;
};

// Builds the hull. Flat or tiny point sets are thickened so that the hull is always a solid.
ConvexHull BuildConvexHull(const std::vector<Vec3>& points);

class TriangleMesh {
public:
    struct RayHit {
        float t = 0;        // along the (not necessarily unit) ray direction
        int triangle = -1;
        Vec3 barycentric;   // weights of the triangle's three corners
    };

    // Checks the data first: a broken mesh is logged with `name` and comes back empty.
    static std::shared_ptr<const TriangleMesh> Create(const MeshData& data, std::string_view name = {});

    int TriangleCount() const { return static_cast<int>(m_indices.size() / 3); }
    bool Empty() const { return m_indices.empty(); }
    bool HasUvs() const { return !m_uvs.empty(); }
    const std::vector<Vec3>& Positions() const { return m_positions; }
    // Bounds of all positions.
    Vec3 BoundsMin() const { return m_min; }
    Vec3 BoundsMax() const { return m_max; }
    void Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const;
    Vec2 TextureCoord(int triangle, Vec3 barycentric) const;

    // Nearest hit of origin + t * direction for t in [0, maxT]; both faces count.
    bool Raycast(Vec3 origin, Vec3 direction, float maxT, RayHit& hit) const;
    // Triangles whose bounds overlap the box, in tree order.
    void Query(Vec3 min, Vec3 max, std::vector<int>& triangles) const;
    // Closest point of the surface to p.
    Vec3 ClosestPoint(Vec3 p, int* triangle = nullptr) const;
    // Built on first use; shared by every convex collider of this mesh.
    const ConvexHull& Hull() const;

private:
    struct Node {
        Vec3 min, max;
        int first = 0;  // leaf: first entry in m_order; inner: index of the left child (right follows)
        int count = 0;  // triangles in a leaf, 0 for inner nodes
    };
    void Build();
    void BuildNode(int index, int first, int count, const std::vector<Vec3>& centroids, int depth);

    std::vector<Vec3> m_positions;
    std::vector<uint32_t> m_indices;
    std::vector<Vec2> m_uvs;
    std::vector<Node> m_nodes;
    std::vector<int> m_order;
    Vec3 m_min, m_max;
    mutable std::unique_ptr<ConvexHull> m_hull;
};

}  // namespace platform
