/*
 * Turns raw mesh data into a read-only collider with a bounding volume tree, and builds convex
 * hulls from point sets. Create checks and copies the data, then Build fills m_nodes and m_order,
 * which the ray, box and closest-point searches walk with a small explicit stack. The triangle
 * numbers they report count the triangles kept in m_indices, not those of the source data. The
 * hull is separate from the tree: on first use HullBuilder finds its triangle faces from the
 * positions, and BuildHull derives vertices, volume, edges and polygons from those faces.
 */
#include "platform/physics/triangle_mesh.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "platform/core/log.h"
#include "platform/physics/geometry.h"

namespace platform {

using namespace physics_detail;

namespace {
constexpr int kLeafSize = 4;
// Also sizes the search stacks. Each step pops one node and pushes at most two, so a walk gains
// one entry per level and stays well within 2 * 48 + 8 = 104.
constexpr int kMaxDepth = 48;

// The box must already hold a point or be inverted (min above max); a zero box would always take
// in the origin.
void Grow(Vec3& mn, Vec3& mx, Vec3 p) {
    mn = Vec3::Min(mn, p);
    mx = Vec3::Max(mx, p);
}
}  // namespace

// Never returns null. A rejected mesh is returned before anything is copied, so it has no
// positions, triangles or nodes.
std::shared_ptr<const TriangleMesh> TriangleMesh::Create(const MeshData& data, std::string_view name) {
    auto mesh = std::shared_ptr<TriangleMesh>(new TriangleMesh());
    const std::string label = name.empty() ? std::string("(unnamed)") : std::string(name);
    if (data.indices.size() % 3 != 0) {
        Log::Error("Mesh collider data \"{0}\": {1} indices is not a whole number of triangles.", label,
                   data.indices.size());
        return mesh;
    }
    if (!data.uvs.empty() && data.uvs.size() != data.positions.size()) {
        Log::Error("Mesh collider data \"{0}\": {1} texture coordinates for {2} positions.", label,
                   data.uvs.size(), data.positions.size());
        return mesh;
    }
    // Triangle() and the tree code index m_positions without checks, so this must run first. With
    // 4 positions, index 3 is the last one allowed.
    for (uint32_t index : data.indices) {
        if (index >= data.positions.size()) {
            Log::Error("Mesh collider data \"{0}\": index {1} is past the {2} positions.", label, index,
                       data.positions.size());
            return mesh;
        }
    }
    // A NaN would break the strict ordering that nth_element needs in BuildNode. Positions that no
    // triangle uses are checked too, because the bounds and the hull take them all.
    for (Vec3 p : data.positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Log::Error("Mesh collider data \"{0}\": a position is not a finite number.", label);
            return mesh;
        }
    }
    mesh->m_positions = data.positions;
    mesh->m_uvs = data.uvs;
    // Degenerate triangles can never be hit; leaving them out keeps the tree tight.
    mesh->m_indices.reserve(data.indices.size());
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        Vec3 a = data.positions[data.indices[i]], b = data.positions[data.indices[i + 1]],
             c = data.positions[data.indices[i + 2]];
        // The cross product's length is twice the area, so this drops areas up to about 5e-13. It
        // also shifts the numbering: if source triangle 1 is dropped, source triangle 2 becomes
        // triangle 1 here.
        if (Vec3::Cross(b - a, c - a).SqrLength() <= 1e-24f) continue;
        mesh->m_indices.insert(mesh->m_indices.end(), {data.indices[i], data.indices[i + 1], data.indices[i + 2]});
    }
    mesh->Build();
    return mesh;
}

// The index is not checked; it must lie in [0, TriangleCount()).
void TriangleMesh::Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
    size_t i = static_cast<size_t>(index) * 3;
    a = m_positions[m_indices[i]];
    b = m_positions[m_indices[i + 1]];
    c = m_positions[m_indices[i + 2]];
}

// Blends the corner UVs with weights such as RayHit::barycentric; (1, 0, 0) gives the first
// corner's UV. The range check also covers the -1 of a RayHit that was never filled.
Vec2 TriangleMesh::TextureCoord(int triangle, Vec3 w) const {
    if (m_uvs.empty() || triangle < 0 || triangle >= TriangleCount()) return {};
    size_t i = static_cast<size_t>(triangle) * 3;
    return m_uvs[m_indices[i]] * w.x + m_uvs[m_indices[i + 1]] * w.y + m_uvs[m_indices[i + 2]] * w.z;
}

// The bounds cover unused positions as well, so they can be larger than the root node's box.
// Without triangles m_nodes stays empty, which the searches test first.
void TriangleMesh::Build() {
    m_min = m_max = m_positions.empty() ? Vec3() : m_positions[0];
    for (Vec3 p : m_positions) Grow(m_min, m_max, p);
    const int count = TriangleCount();
    if (count == 0) return;
    std::vector<Vec3> centroids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 a, b, c;
        Triangle(i, a, b, c);
        centroids[static_cast<size_t>(i)] = (a + b + c) / 3.0f;
    }
    m_order.resize(static_cast<size_t>(count));
    std::iota(m_order.begin(), m_order.end(), 0);
    // Splitting 5 triangles gives 2 and 3, so leaves below the root hold at least two and there
    // are fewer nodes than triangles. For 100 triangles this reserves 102.
    m_nodes.reserve(static_cast<size_t>(4 * count / kLeafSize + 2));
    m_nodes.push_back({});
    BuildNode(0, 0, count, centroids, 0);
}

// Fills the node at `index`, which the caller has already appended, for the m_order entries
// [first, first + count). Reordering stays inside that range, so finished sibling leaves keep
// their entries.
void TriangleMesh::BuildNode(int index, int first, int count, const std::vector<Vec3>& centroids, int depth) {
    // Both boxes start inverted. The first encloses whole triangles and is stored for the
    // searches; the second encloses only centroids and picks the split axis.
    Vec3 mn(1e30f, 1e30f, 1e30f), mx(-1e30f, -1e30f, -1e30f);
    Vec3 cmn = mn, cmx = mx;
    for (int i = first; i < first + count; ++i) {
        Vec3 a, b, c;
        int tri = m_order[static_cast<size_t>(i)];
        Triangle(tri, a, b, c);
        Grow(mn, mx, a);
        Grow(mn, mx, b);
        Grow(mn, mx, c);
        Grow(cmn, cmx, centroids[static_cast<size_t>(tri)]);
    }
    // Nodes are looked up by index at each write, because a reference held across the push_back
    // calls below would dangle if the vector reallocated.
    m_nodes[static_cast<size_t>(index)].min = mn;
    m_nodes[static_cast<size_t>(index)].max = mx;
    if (count <= kLeafSize || depth >= kMaxDepth) {
        m_nodes[static_cast<size_t>(index)].first = first;
        m_nodes[static_cast<size_t>(index)].count = count;
        return;
    }
    // Median split along the widest spread of centroids: simple and good enough for game meshes.
    Vec3 extent = cmx - cmn;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    // Splitting by count rather than by position keeps both halves non-empty even when all
    // centroids coincide: 5 entries give 2 on the left and 3 on the right.
    int mid = first + count / 2;
    // Only partitions around mid, which is cheaper than a full sort. Equal coordinates are ordered
    // by triangle number, so which triangles land in each half is well defined.
    std::nth_element(m_order.begin() + first, m_order.begin() + mid, m_order.begin() + first + count,
                     [&](int l, int r) {
                         float cl = centroids[static_cast<size_t>(l)][axis];
                         float cr = centroids[static_cast<size_t>(r)][axis];
                         return cl < cr || (cl == cr && l < r);
                     });
    // Both children side by side, so that a node needs only the index of the first.
    int left = static_cast<int>(m_nodes.size());
    m_nodes.push_back({});
    m_nodes.push_back({});
    m_nodes[static_cast<size_t>(index)].first = left;
    m_nodes[static_cast<size_t>(index)].count = 0;
    BuildNode(left, first, mid - first, centroids, depth + 1);
    BuildNode(left + 1, mid, first + count - mid, centroids, depth + 1);
}

// Writes `hit` only when it returns true. `t` is in units of the direction's length: with a
// direction of length 2, t = 1.5 lies 3 units away.
bool TriangleMesh::Raycast(Vec3 origin, Vec3 direction, float maxT, RayHit& hit) const {
    if (m_nodes.empty()) return false;
    Vec3 inv = SafeInverse(direction);
    // Doubles as the search limit: it starts at maxT and shrinks with each closer hit, so later
    // box and triangle tests reject more.
    float best = maxT;
    bool found = false;
    int stack[2 * kMaxDepth + 8];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<size_t>(stack[--top])];
        float tEnter;
        // Tested again although the parent already did so, because `best` may have shrunk since
        // this node was pushed.
        if (!RayAabb(origin, inv, node.min, node.max, best, tEnter)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                int tri = m_order[static_cast<size_t>(i)];
                Vec3 a, b, c;
                Triangle(tri, a, b, c);
                float t, u, v;
                // Equal distances, as on a shared edge, go to the lower triangle number rather
                // than to whichever leaf came first. Before the first hit, hit.triangle may hold
                // the caller's old value, so it is not compared.
                if (RayTriangle(origin, direction, a, b, c, best, t, u, v) &&
                    (!found || t < best || (t == best && tri < hit.triangle))) {
                    best = t;
                    found = true;
                    hit.t = t;
                    hit.triangle = tri;
                    hit.barycentric = {1 - u - v, u, v};
                }
            }
            continue;
        }
        // Visit the nearer child first so that the far one is usually culled.
        int l = node.first, r = node.first + 1;
        const Node& ln = m_nodes[static_cast<size_t>(l)];
        const Node& rn = m_nodes[static_cast<size_t>(r)];
        float tl = 0, tr = 0;
        bool hl = RayAabb(origin, inv, ln.min, ln.max, best, tl);
        bool hr = RayAabb(origin, inv, rn.min, rn.max, best, tr);
        if (hl && hr) {
            // The stack is last in, first out, so the child to visit first is pushed last.
            if (tl <= tr) {
                stack[top++] = r;
                stack[top++] = l;
            } else {
                stack[top++] = l;
                stack[top++] = r;
            }
        } else if (hl) {
            stack[top++] = l;
        } else if (hr) {
            stack[top++] = r;
        }
    }
    return found;
}

// Appends to `triangles` without clearing it. A leaf that overlaps contributes all its triangles
// untested, so the result is a candidate list for the caller to narrow down. Boxes that merely
// touch count as overlapping.
void TriangleMesh::Query(Vec3 min, Vec3 max, std::vector<int>& triangles) const {
    if (m_nodes.empty()) return;
    int stack[2 * kMaxDepth + 8];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<size_t>(stack[--top])];
        if (node.max.x < min.x || node.min.x > max.x || node.max.y < min.y || node.min.y > max.y ||
            node.max.z < min.z || node.min.z > max.z)
            continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) triangles.push_back(m_order[static_cast<size_t>(i)]);
        } else {
            // Pushing the right child first makes the left one come out first, so triangles are
            // appended in m_order order.
            stack[top++] = node.first + 1;
            stack[top++] = node.first;
        }
    }
}

// Searches like Raycast, with the squared distance as the shrinking limit. An empty mesh returns p
// itself and triangle -1.
Vec3 TriangleMesh::ClosestPoint(Vec3 p, int* triangle) const {
    if (m_nodes.empty()) {
        if (triangle) *triangle = -1;
        return p;
    }
    // Clamps p into the box: for x = 5 and a box from 0 to 2, the nearest x is 2, adding 9 to the
    // squared distance. No triangle inside the box can be nearer than this.
    auto boxDistance2 = [p](const Node& n) {
        Vec3 q = Vec3::Max(n.min, Vec3::Min(p, n.max));
        return (q - p).SqrLength();
    };
    float best = std::numeric_limits<float>::infinity();
    Vec3 bestPoint = p;
    int bestTri = -1;
    int stack[2 * kMaxDepth + 8];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<size_t>(stack[--top])];
        // Boxes at exactly the best distance are still opened, since they may hold an equally near
        // triangle with a lower number.
        if (boxDistance2(node) > best) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                int tri = m_order[static_cast<size_t>(i)];
                Vec3 a, b, c;
                Triangle(tri, a, b, c);
                Vec3 q = ClosestPointOnTriangle(p, a, b, c);
                float d = (q - p).SqrLength();
                if (d < best || (d == best && tri < bestTri)) {
                    best = d;
                    bestPoint = q;
                    bestTri = tri;
                }
            }
            continue;
        }
        int l = node.first, r = node.first + 1;
        float dl = boxDistance2(m_nodes[static_cast<size_t>(l)]);
        float dr = boxDistance2(m_nodes[static_cast<size_t>(r)]);
        if (dl <= dr) {
            stack[top++] = r;
            stack[top++] = l;
        } else {
            stack[top++] = l;
            stack[top++] = r;
        }
    }
    if (triangle) *triangle = bestTri;
    return bestPoint;
}

// Uses all positions, including those no triangle refers to. The first call writes m_hull without
// a lock, so it must not overlap another call on the same mesh. The reference lives as long as the
// mesh.
const ConvexHull& TriangleMesh::Hull() const {
    if (!m_hull) m_hull = std::make_unique<ConvexHull>(BuildConvexHull(m_positions));
    return *m_hull;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Declared early because BoxHull and BuildHull call each other.
ConvexHull BuildHull(const std::vector<Vec3>& points, bool mayThicken);

// Incremental hull: starts with a tetrahedron and, for each point outside, replaces the faces that
// point can see with new ones joining it to their rim. Faces hold indices into `pts`, which is a
// reference, so the point vector must outlive the builder.
struct HullBuilder {
    struct Face {
        int a, b, c;
        Vec3 n;
        float d;
        bool alive = true;
    };
    const std::vector<Vec3>& pts;
    std::vector<Face> faces;
    float eps;

    // The corner order sets the normal by the right-hand rule; swapping two corners flips it. The
    // corners must not be collinear, or there is no direction to normalise.
    Face MakeFace(int a, int b, int c) const {
        Vec3 n = Vec3::Cross(pts[static_cast<size_t>(b)] - pts[static_cast<size_t>(a)],
                             pts[static_cast<size_t>(c)] - pts[static_cast<size_t>(a)])
                     .Normalized();
        return {a, b, c, n, Vec3::Dot(n, pts[static_cast<size_t>(a)])};
    }
    float Distance(const Face& f, int p) const { return Vec3::Dot(f.n, pts[static_cast<size_t>(p)]) - f.d; }

    // Returns false, with no faces made, when there are fewer than four points or all lie within
    // about eps of one point, line or plane.
    bool Run() {
        const int n = static_cast<int>(pts.size());
        if (n < 4) return false;
        // Initial tetrahedron from extreme points.
        int i0 = 0;
        for (int i = 1; i < n; ++i) {
            if (pts[static_cast<size_t>(i)].x < pts[static_cast<size_t>(i0)].x) i0 = i;
        }
        // Returns the point with the largest metric. The metrics used are never negative, so
        // starting from -1 selects a point even when all values are 0.
        auto far = [&](auto metric) {
            int best = -1;
            float bestValue = -1;
            for (int i = 0; i < n; ++i) {
                float v = metric(pts[static_cast<size_t>(i)]);
                if (v > bestValue) {
                    bestValue = v;
                    best = i;
                }
            }
            return std::pair{best, bestValue};
        };
        Vec3 p0 = pts[static_cast<size_t>(i0)];
        auto [i1, d1] = far([&](Vec3 p) { return (p - p0).SqrLength(); });
        if (d1 <= eps * eps) return false;
        Vec3 p1 = pts[static_cast<size_t>(i1)];
        auto [i2, d2] = far([&](Vec3 p) { return Vec3::Cross(p - p0, p1 - p0).SqrLength(); });
        // The cross product's length is the distance from the line times the base length, hence
        // the extra factor. With base 2 and distance 3 it is 6, and 36 / 4 = 9 is the squared
        // distance.
        if (d2 <= (eps * eps) * (p1 - p0).SqrLength()) return false;
        Vec3 p2 = pts[static_cast<size_t>(i2)];
        Vec3 planeN = Vec3::Cross(p1 - p0, p2 - p0).Normalized();
        auto [i3, d3] = far([&](Vec3 p) { return std::fabs(Vec3::Dot(p - p0, planeN)); });
        if (d3 <= eps) return false;
        // The fourth point must lie behind the first face for the normals to point outward. If the
        // first three give +z and the fourth is at z = 1, the swap turns the normal to -z. The
        // four faces then run along each shared edge in opposite directions, which the horizon
        // search relies on.
        if (Vec3::Dot(pts[static_cast<size_t>(i3)] - p0, planeN) > 0) std::swap(i1, i2);
        faces.push_back(MakeFace(i0, i1, i2));
        faces.push_back(MakeFace(i0, i3, i1));
        faces.push_back(MakeFace(i1, i3, i2));
        faces.push_back(MakeFace(i2, i3, i0));

        std::vector<std::pair<int, int>> horizon;
        for (int p = 0; p < n; ++p) {
            if (p == i0 || p == i1 || p == i2 || p == i3) continue;
            bool anyVisible = false;
            for (const Face& f : faces) {
                // Points inside, on the surface or within eps of it see no face and are skipped,
                // which also takes care of duplicates.
                if (f.alive && Distance(f, p) > eps) {
                    anyVisible = true;
                    break;
                }
            }
            if (!anyVisible) continue;
            // Directed edges of visible faces whose reverse is not also visible form the horizon.
            horizon.clear();
            std::vector<std::pair<int, int>> visibleEdges;
            for (Face& f : faces) {
                if (!f.alive || Distance(f, p) <= eps) continue;
                f.alive = false;
                visibleEdges.insert(visibleEdges.end(), {{f.a, f.b}, {f.b, f.c}, {f.c, f.a}});
            }
            for (auto e : visibleEdges) {
                bool shared = std::find(visibleEdges.begin(), visibleEdges.end(), std::pair{e.second, e.first}) !=
                              visibleEdges.end();
                if (!shared) horizon.push_back(e);
            }
            // The edge keeps the direction it had in the removed face, so the new face runs
            // opposite to the surviving neighbour and its normal also points outward.
            for (auto e : horizon) faces.push_back(MakeFace(e.first, e.second, p));
            // Removed faces are only marked dead, and the scans step over them until the list
            // grows long enough to be worth compacting.
            if (faces.size() > 4096) {
                faces.erase(std::remove_if(faces.begin(), faces.end(), [](const Face& f) { return !f.alive; }),
                            faces.end());
            }
        }
        return true;
    }
};

// The bits of i choose min or max per axis: i = 5 (binary 101) gives max x, min y, max z.
ConvexHull BoxHull(Vec3 mn, Vec3 mx) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z});
    }
    return BuildHull(corners, false);
}

}  // namespace

ConvexHull BuildConvexHull(const std::vector<Vec3>& points) { return BuildHull(points, true); }

namespace {

ConvexHull BuildHull(const std::vector<Vec3>& points, bool mayThicken) {
    ConvexHull hull;
    if (points.empty()) return hull;
    Vec3 mn = points[0], mx = points[0];
    for (Vec3 p : points) Grow(mn, mx, p);
    float size = std::max((mx - mn).Length(), 1e-4f);
    // The tolerance scales with the bounding diagonal: 10 units give 1e-4. The lower limit on size
    // keeps it above zero when all points coincide.
    HullBuilder builder{points, {}, size * 1e-5f};
    if (!builder.Run()) {
        // Flat or degenerate: thicken along the plane's normal so that the hull has volume.
        const float thickness = std::max(size * 0.01f, 0.005f);
        Vec3 pad(thickness, thickness, thickness);
        Vec3 normal;
        float bestArea = 0;
        // Takes the normal from the largest triangle found with points[0]. Each i is paired with
        // at most the next 63 points, so the cost grows linearly with the point count.
        for (size_t i = 1; i < points.size(); ++i) {
            for (size_t j = i + 1; j < points.size() && j < i + 64; ++j) {
                Vec3 c = Vec3::Cross(points[i] - points[0], points[j] - points[0]);
                if (c.SqrLength() > bestArea) {
                    bestArea = c.SqrLength();
                    normal = c;
                }
            }
        }
        // bestArea is a squared cross product, a length to the fourth power, so comparing it with
        // size^4 makes the test independent of scale. Points along a line have no usable normal
        // and get a padded box instead.
        if (!mayThicken || bestArea <= 1e-12f * size * size * size * size) return BoxHull(mn - pad, mx + pad);
        normal = normal.Normalized() * thickness;
        std::vector<Vec3> thick;
        thick.reserve(points.size() * 2);
        for (Vec3 p : points) {
            thick.push_back(p + normal);
            thick.push_back(p - normal);
        }
        // Passing false limits thickening to one round.
        return BuildHull(thick, false);
    }
    // Keep only the vertices on the hull, renumbered in first-use order.
    std::vector<int> remap(points.size(), -1);
    auto use = [&](int i) {
        if (remap[static_cast<size_t>(i)] < 0) {
            remap[static_cast<size_t>(i)] = static_cast<int>(hull.vertices.size());
            hull.vertices.push_back(points[static_cast<size_t>(i)]);
        }
        return remap[static_cast<size_t>(i)];
    };
    for (const auto& f : builder.faces) {
        if (!f.alive) continue;
        // Braced initialisers are evaluated left to right, so new vertices are numbered in the
        // order a, b, c.
        hull.faces.push_back({use(f.a), use(f.b), use(f.c), f.n, f.d});
    }
    // Volume and centroid from the tetrahedra against an interior point.
    Vec3 ref;
    for (Vec3 v : hull.vertices) ref += v;
    ref /= static_cast<float>(hull.vertices.size());
    Vec3 weighted;
    for (const auto& f : hull.faces) {
        Vec3 a = hull.vertices[static_cast<size_t>(f.a)], b = hull.vertices[static_cast<size_t>(f.b)],
             c = hull.vertices[static_cast<size_t>(f.c)];
        // Signed volume of the tetrahedron from `ref` to the face. Its centroid is the mean of its
        // four corners, hence the sum times vol / 4 below.
        float vol = Vec3::Dot(a - ref, Vec3::Cross(b - ref, c - ref)) / 6.0f;
        hull.volume += vol;
        weighted += (ref + a + b + c) * (vol / 4.0f);
    }
    hull.centroid = hull.volume > 1e-20f ? weighted / hull.volume : ref;
    hull.volume = std::fabs(hull.volume);
    // An edge between two coplanar triangles is a diagonal inside a flat face, not a real edge:
    // as a separating axis it would only give wrong normals.
    struct EdgeUse {
        std::pair<int, int> edge;
        Vec3 normal;
    };
    std::vector<EdgeUse> uses;
    for (const auto& f : hull.faces) {
        // Storing the smaller index first makes (7, 3) and (3, 7) the same key, so the sort puts
        // both uses of an edge side by side.
        for (auto [a, b] : {std::pair{f.a, f.b}, std::pair{f.b, f.c}, std::pair{f.c, f.a}}) {
            uses.push_back({{std::min(a, b), std::max(a, b)}, f.normal});
        }
        bool known = false;
        // 0.9999 is the cosine of about 0.8 degrees. The absolute value merges opposite normals,
        // so a box gets three axes.
        for (Vec3 axis : hull.axes) known = known || std::fabs(Vec3::Dot(axis, f.normal)) > 0.9999f;
        if (!known) hull.axes.push_back(f.normal);
    }
    std::stable_sort(uses.begin(), uses.end(), [](const EdgeUse& l, const EdgeUse& r) { return l.edge < r.edge; });
    for (size_t i = 0; i < uses.size();) {
        size_t j = i;
        bool sharp = false;
        while (j < uses.size() && uses[j].edge == uses[i].edge) {
            sharp = sharp || Vec3::Dot(uses[j].normal, uses[i].normal) < 0.9999f;
            ++j;
        }
        if (sharp || j - i == 1) hull.edges.push_back(uses[i].edge);
        i = j;
    }
    // Merges triangles by normal alone, since a convex solid has one face plane for each outward
    // direction. The sign counts here, so a box gives six polygons of four corners.
    std::vector<bool> grouped(hull.faces.size(), false);
    for (size_t i = 0; i < hull.faces.size(); ++i) {
        if (grouped[i]) continue;
        const auto& f = hull.faces[i];
        std::vector<int> corners;
        for (size_t j = i; j < hull.faces.size(); ++j) {
            const auto& g = hull.faces[j];
            if (grouped[j] || Vec3::Dot(f.normal, g.normal) < 0.9999f) continue;
            grouped[j] = true;
            for (int v : {g.a, g.b, g.c}) {
                if (std::find(corners.begin(), corners.end(), v) == corners.end()) corners.push_back(v);
            }
        }
        Vec3 center;
        for (int v : corners) center += hull.vertices[static_cast<size_t>(v)];
        center /= static_cast<float>(corners.size());
        Vec3 t1, t2;
        TangentBasis(f.normal, t1, t2);
        // Sorting by angle around the centre puts the corners of a convex polygon in outline
        // order. The angles run from -pi to pi, so a corner straight along -t2 comes before one
        // along t1.
        auto angle = [&](int v) {
            Vec3 d = hull.vertices[static_cast<size_t>(v)] - center;
            return std::atan2(Vec3::Dot(d, t2), Vec3::Dot(d, t1));
        };
        std::sort(corners.begin(), corners.end(), [&](int l, int r) { return angle(l) < angle(r); });
        // `first` is read before the corners are appended: after one four-cornered polygon, the
        // next starts at 4.
        hull.polygons.push_back({f.normal, f.offset, static_cast<int>(hull.polygonIndices.size()),
                                 static_cast<int>(corners.size())});
        hull.polygonIndices.insert(hull.polygonIndices.end(), corners.begin(), corners.end());
    }
    for (auto [a, b] : hull.edges) {
        Vec3 d = (hull.vertices[static_cast<size_t>(b)] - hull.vertices[static_cast<size_t>(a)]).Normalized();
        bool known = false;
        // A direction and its reverse count as one, so the twelve edges of a box leave three.
        for (Vec3 e : hull.edgeDirections) known = known || std::fabs(Vec3::Dot(e, d)) > 0.9999f;
        if (!known) hull.edgeDirections.push_back(d);
    }
    return hull;
}

}  // namespace

}  // namespace platform
