/*
 * Splits a triangle mesh by a plane and caps the cut on both parts. SliceByPlane checks the input,
 * nudges the plane off nearby vertices and sorts triangles by the signed distances of their
 * corners. Whole triangles go to one PartBuilder; crossed ones are divided between both, and each
 * leaves one segment of the cross-section. BuildLoops chains the segments by exact position, the
 * triangulator fills the loops in plane coordinates, and both parts receive the same cap with
 * opposite normals and winding.
 */
#include "platform/slicing/mesh_slicer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/slicing/polygon_triangulator.h"

namespace platform {

namespace {

struct DVec3 {
    double x = 0, y = 0, z = 0;
};
DVec3 ToD(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Cut points are computed from an edge's two positions in a fixed order, so the two
// triangles sharing an edge (even through split vertices) get bit-identical points and the
// parts stay welded along the cut.
bool PositionLess(Vec3 a, Vec3 b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
}

// Compares bit patterns with no tolerance, so points that differ in the last bit are different
// nodes. BuildLoops depends on shared cut points being bit-identical.
struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
    size_t operator()(const PositionKey& k) const {
        uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (k.y + 0x7F4A7C15ull + (h << 6) + (h >> 2)) * 0xBF58476D1CE4E5B9ull;
        h ^= (k.z + 0x94D049BBull + (h << 6) + (h >> 2)) * 0x94D049BB133111EBull;
        return static_cast<size_t>(h ^ (h >> 31));
    }
};
uint32_t Bits(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same point
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
PositionKey KeyOf(Vec3 p) {
    return {Bits(p.x), Bits(p.y), Bits(p.z)};
}

// Order matters: (1, 2) and (2, 1) give different keys. Callers pass the canonical order, or one
// edge would get two entries.
uint64_t EdgeKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

struct CutPoint {
    uint32_t from = 0, to = 0;  // canonical order
    float t = 0;
    Vec3 position;
};

// Collects one output part, copying just the source vertices its triangles use. A stream that is
// empty in the source stays empty, and the others grow in step with positions. The source is held
// by reference and must outlive the builder.
class PartBuilder {
public:
    PartBuilder(const SliceGeometry& source, size_t subMeshCount) : m_source(source) {
        m_remap.assign(source.positions.size(), kNone);
        m_out.subMeshes.resize(subMeshCount);
    }

    uint32_t Original(uint32_t i) {
        if (m_remap[i] == kNone) {
            m_remap[i] = static_cast<uint32_t>(m_out.positions.size());
            m_out.positions.push_back(m_source.positions[i]);
            if (!m_source.normals.empty()) m_out.normals.push_back(m_source.normals[i]);
            for (int ch = 0; ch < SliceGeometry::kUvChannels; ++ch) {
                if (!m_source.uv[ch].empty()) m_out.uv[ch].push_back(m_source.uv[ch][i]);
            }
            if (!m_source.colors.empty()) m_out.colors.push_back(m_source.colors[i]);
        }
        return m_remap[i];
    }

    // Cached by vertex indices, not by position: split vertices along a seam give separate cut
    // vertices with equal positions but their own normals and texture coordinates. Each builder
    // needs its own cache, since output indices differ between the parts.
    uint32_t Cut(const CutPoint& c) {
        auto [it, inserted] = m_cuts.try_emplace(EdgeKey(c.from, c.to), 0u);
        if (inserted) {
            it->second = static_cast<uint32_t>(m_out.positions.size());
            m_out.positions.push_back(c.position);
            if (!m_source.normals.empty()) {
                // Blending shortens a normal: halfway between (1, 0, 0) and (0, 1, 0) is (0.5,
                // 0.5, 0), about 0.71 long.
                Vec3 n =
                    Vec3::LerpUnclamped(m_source.normals[c.from], m_source.normals[c.to], c.t).Normalized();
                m_out.normals.push_back(n);
            }
            for (int ch = 0; ch < SliceGeometry::kUvChannels; ++ch) {
                if (m_source.uv[ch].empty()) continue;
                Vec4 a = m_source.uv[ch][c.from], b = m_source.uv[ch][c.to];
                m_out.uv[ch].push_back(a + (b - a) * c.t);
            }
            if (!m_source.colors.empty()) {
                Color a = m_source.colors[c.from], b = m_source.colors[c.to];
                m_out.colors.push_back(a + (b + a * -1.0f) * c.t);
            }
        }
        return it->second;
    }

    // Adds a new vertex on each call, even where a cut vertex has the same position, so the cap
    // can carry its own flat normal and colour.
    uint32_t CapVertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
        uint32_t index = static_cast<uint32_t>(m_out.positions.size());
        m_out.positions.push_back(position);
        if (!m_source.normals.empty()) m_out.normals.push_back(normal);
        for (int ch = 0; ch < SliceGeometry::kUvChannels; ++ch) {
            if (!m_source.uv[ch].empty()) m_out.uv[ch].push_back(ch == 0 ? Vec4(uv.x, uv.y, 0, 0) : Vec4{});
        }
        if (!m_source.colors.empty()) m_out.colors.push_back(color);
        return index;
    }

    void Triangle(size_t subMesh, uint32_t a, uint32_t b, uint32_t c) {
        auto& list = m_out.subMeshes[subMesh];
        list.push_back(a);
        list.push_back(b);
        list.push_back(c);
    }

    // Moves the geometry out, so it must be the last call on the builder.
    SliceGeometry Take() { return std::move(m_out); }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    const SliceGeometry& m_source;
    SliceGeometry m_out;
    std::vector<uint32_t> m_remap;
    std::unordered_map<uint64_t, uint32_t> m_cuts;
};

// Later code indexes without bounds checks and must not run until this passes. An empty attribute
// array is valid.
bool Validate(const SliceGeometry& mesh) {
    const size_t n = mesh.positions.size();
    auto sized = [n](size_t size) { return size == 0 || size == n; };
    bool uvSized = true;
    for (const auto& channel : mesh.uv) uvSized = uvSized && sized(channel.size());
    if (!sized(mesh.normals.size()) || !uvSized || !sized(mesh.colors.size())) {
        Log::Error("Mesh slicing: vertex attribute arrays do not match the {0} positions.", n);
        return false;
    }
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const auto& list = mesh.subMeshes[s];
        if (list.size() % 3 != 0) {
            Log::Error("Mesh slicing: sub-mesh {0} has {1} indices, not whole triangles.", s, list.size());
            return false;
        }
        for (uint32_t i : list) {
            if (i >= n) {
                Log::Error("Mesh slicing: sub-mesh {0} refers to vertex {1} of {2}.", s, i, n);
                return false;
            }
        }
    }
    return true;
}

// Two unit axes spanning the plane, with Cross(u, v) == normal.
void PlaneBasis(Vec3 normal, Vec3& u, Vec3& v) {
    // A helper parallel to the normal would make the cross product zero, so Right takes over once
    // the normal is within about 26 degrees of the y axis. Normal (0, 0, 1) gives u = (1, 0, 0)
    // and v = (0, 1, 0).
    Vec3 helper = std::fabs(normal.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    u = Vec3::Cross(helper, normal).Normalized();
    v = Vec3::Cross(normal, u);
}

// Joins cut segments into closed loops of positions; pieces that do not close are reported.
std::vector<std::vector<Vec3>> BuildLoops(const std::vector<std::pair<Vec3, Vec3>>& segments,
                                          bool& allClosed) {
    std::unordered_map<PositionKey, int, PositionKeyHash> ids;
    std::vector<Vec3> nodes;
    std::vector<std::vector<int>> links;
    auto id = [&](Vec3 p) {
        auto [it, inserted] = ids.try_emplace(KeyOf(p), static_cast<int>(nodes.size()));
        if (inserted) {
            nodes.push_back(p);
            links.emplace_back();
        }
        return it->second;
    };
    for (const auto& [a, b] : segments) {
        int ia = id(a), ib = id(b);
        // Linking a node to itself would add two links to it and spoil the two-link test below.
        if (ia == ib) continue;
        links[static_cast<size_t>(ia)].push_back(ib);
        links[static_cast<size_t>(ib)].push_back(ia);
    }

    allClosed = true;
    std::vector<std::vector<Vec3>> loops;
    std::vector<bool> visited(nodes.size(), false);
    for (size_t start = 0; start < nodes.size(); ++start) {
        if (visited[start]) continue;
        // Collect the connected piece first; it is a loop only if every node has two links.
        std::vector<int> piece;
        std::vector<int> stack{static_cast<int>(start)};
        visited[start] = true;
        bool simple = true;
        while (!stack.empty()) {
            int node = stack.back();
            stack.pop_back();
            piece.push_back(node);
            // One link marks an open end; three or more mark a branch or a repeated segment.
            // Either rules out the whole piece, while other pieces are still traced.
            if (links[static_cast<size_t>(node)].size() != 2) simple = false;
            for (int next : links[static_cast<size_t>(node)]) {
                if (!visited[static_cast<size_t>(next)]) {
                    visited[static_cast<size_t>(next)] = true;
                    stack.push_back(next);
                }
            }
        }
        // Two nodes joined by a doubled segment pass the two-link test but enclose nothing, hence
        // the minimum of three.
        if (!simple || piece.size() < 3) {
            allClosed = false;
            continue;
        }
        std::vector<Vec3> loop;
        int previous = -1, current = static_cast<int>(start);
        do {
            loop.push_back(nodes[static_cast<size_t>(current)]);
            const auto& l = links[static_cast<size_t>(current)];
            // Takes the link that does not lead back. On the first step previous is -1, so l[0] is
            // chosen, and that fixes the loop's direction.
            int next = l[0] != previous ? l[0] : l[1];
            previous = current;
            current = next;
        } while (current != static_cast<int>(start) && loop.size() <= piece.size());
        loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace

size_t SliceGeometry::TriangleCount() const {
    size_t count = 0;
    for (const auto& list : subMeshes) count += list.size() / 3;
    return count;
}

// Each triangle adds the dot product of a with b cross c, six times the signed volume of its
// tetrahedron with the origin; on a closed mesh the excess cancels out. Corners (1, 0, 0), (0, 1,
// 0), (0, 0, 1) add 1, or 1/6 of volume. Indices must already be valid.
float SignedVolume(const SliceGeometry& mesh) {
    double volume = 0;
    for (const auto& list : mesh.subMeshes) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            DVec3 a = ToD(mesh.positions[list[i]]), b = ToD(mesh.positions[list[i + 1]]),
                  c = ToD(mesh.positions[list[i + 2]]);
            volume +=
                a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) + a.z * (b.x * c.y - b.y * c.x);
        }
    }
    return static_cast<float>(volume / 6.0);
}

std::optional<SliceParts> SliceByPlane(const SliceGeometry& mesh, const Plane& plane,
                                       const SliceOptions& options) {
    if (!Validate(mesh)) return std::nullopt;
    const float normalLength = plane.normal.Length();
    if (!(normalLength > kEpsilon)) {
        Log::Error("Mesh slicing: the cutting plane has no normal.");
        return std::nullopt;
    }
    if (mesh.positions.empty() || mesh.TriangleCount() == 0) return std::nullopt;
    const Vec3 normal = plane.normal / normalLength;
    // Dividing both by the same length keeps the plane in place and turns distances into mesh
    // units: normal (0, 2, 0) with distance -4 becomes (0, 1, 0) with -2, the plane y = 2.
    const double offset = static_cast<double>(plane.distance) / normalLength;

    Vec3 lo = mesh.positions[0], hi = lo;
    for (const Vec3& p : mesh.positions) {
        lo = Vec3::Min(lo, p);
        hi = Vec3::Max(hi, p);
    }
    const double hair = 1e-6 * std::max(1.0f, (hi - lo).Length());

    const size_t n = mesh.positions.size();
    std::vector<double> base(n);
    const DVec3 nd = ToD(normal);
    for (size_t i = 0; i < n; ++i) {
        DVec3 p = ToD(mesh.positions[i]);
        base[i] = nd.x * p.x + nd.y * p.y + nd.z * p.z;
    }
    // A plane that only touches the surface (a face lying on it) cuts nothing.
    bool clearlyAbove = false, clearlyBelow = false;
    for (double b : base) {
        clearlyAbove |= b + offset > hair;
        clearlyBelow |= b + offset < -hair;
    }
    if (!clearlyAbove || !clearlyBelow) return std::nullopt;

    // Move the plane off any vertex it grazes: a vertex exactly on the plane would make
    // zero-area slivers and break the welding of the cut.
    double shift = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Tries 0, +3, -3, +6, -6 and so on up to +24 hairs, smallest moves first; the integer
        // division forms the pairs. When none of the sixteen is clear, shift stays 0.
        double candidate = attempt == 0 ? 0.0 : hair * 3.0 * ((attempt + 1) / 2) * (attempt % 2 ? 1.0 : -1.0);
        bool clear = true;
        for (double b : base) {
            if (std::fabs(b + offset + candidate) < hair) {
                clear = false;
                break;
            }
        }
        if (clear) {
            shift = candidate;
            break;
        }
    }
    std::vector<double> distance(n);
    bool anyAbove = false, anyBelow = false;
    for (size_t i = 0; i < n; ++i) {
        distance[i] = base[i] + offset + shift;
        (distance[i] > 0 ? anyAbove : anyBelow) = true;
    }
    // The shift can carry the plane past the last vertices on one side, so both sides are checked
    // again. A distance of exactly 0 counts as below.
    if (!anyAbove || !anyBelow) return std::nullopt;

    // With two sub-meshes, -1 puts the cap in slot 2. A capSubMesh of 5 would give six slots, with
    // 2 to 4 left empty.
    const size_t capSlot =
        options.capSubMesh < 0 ? mesh.subMeshes.size() : static_cast<size_t>(options.capSubMesh);
    const size_t slotCount = std::max(mesh.subMeshes.size(), capSlot + 1);
    PartBuilder lower(mesh, slotCount), upper(mesh, slotCount);
    std::unordered_map<uint64_t, CutPoint> cutPoints;
    std::vector<std::pair<Vec3, Vec3>> segments;

    // The returned reference stays valid while more points are added, because unordered_map does
    // not move its elements on a rehash; the triangle loop holds two at once.
    auto cutPoint = [&](uint32_t i, uint32_t j) -> const CutPoint& {
        const Vec3 &pi = mesh.positions[i], &pj = mesh.positions[j];
        if (PositionLess(pj, pi) || (!PositionLess(pi, pj) && j < i)) std::swap(i, j);
        auto [it, inserted] = cutPoints.try_emplace(EdgeKey(i, j));
        if (inserted) {
            CutPoint& c = it->second;
            c.from = i;
            c.to = j;
            // The two ends lie on opposite sides, so the divisor is not zero and t stays within 0
            // to 1. Distances 1 and -3 give 1 / 4 = 0.25, a quarter of the way from i to j.
            double t = distance[i] / (distance[i] - distance[j]);
            DVec3 a = ToD(mesh.positions[i]), b = ToD(mesh.positions[j]);
            c.position =
                Vec3(static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t),
                     static_cast<float>(a.z + (b.z - a.z) * t));
            c.t = static_cast<float>(t);
        }
        return it->second;
    };

    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        const auto& list = mesh.subMeshes[s];
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            uint32_t v[3] = {list[t], list[t + 1], list[t + 2]};
            bool above[3] = {distance[v[0]] > 0, distance[v[1]] > 0, distance[v[2]] > 0};
            if (above[0] == above[1] && above[1] == above[2]) {
                PartBuilder& side = above[0] ? upper : lower;
                side.Triangle(s, side.Original(v[0]), side.Original(v[1]), side.Original(v[2]));
                continue;
            }
            // Rotate (keeping the winding) so that v[0] is alone on its side.
            int lone = above[0] == above[1] ? 2 : (above[0] == above[2] ? 1 : 0);
            // With corners above, above, below, lone is 2 and the order becomes v[2], v[0], v[1].
            uint32_t a = v[lone], b = v[(lone + 1) % 3], c = v[(lone + 2) % 3];
            PartBuilder& loneSide = above[lone] ? upper : lower;
            PartBuilder& pairSide = above[lone] ? lower : upper;
            const CutPoint& ab = cutPoint(a, b);
            const CutPoint& ac = cutPoint(a, c);
            loneSide.Triangle(s, loneSide.Original(a), loneSide.Cut(ab), loneSide.Cut(ac));
            uint32_t pab = pairSide.Cut(ab), pac = pairSide.Cut(ac);
            // What remains on this side is the quad ab, b, c, ac, split along the diagonal from ab
            // to c.
            pairSide.Triangle(s, pab, pairSide.Original(b), pairSide.Original(c));
            pairSide.Triangle(s, pab, pairSide.Original(c), pac);
            segments.emplace_back(ab.position, ac.position);
        }
    }

    bool allClosed = true;
    std::vector<std::vector<Vec3>> loops = BuildLoops(segments, allClosed);
    if (!allClosed)
        Log::Warning(
            "Mesh slicing: the mesh is not closed along the cut; part of the cut face is left open.");

    Vec3 u, v;
    PlaneBasis(normal, u, v);
    std::vector<std::vector<Vec2>> flat;
    flat.reserve(loops.size());
    for (const auto& loop : loops) {
        std::vector<Vec2> points;
        points.reserve(loop.size());
        for (const Vec3& p : loop) points.push_back({Vec3::Dot(p, u), Vec3::Dot(p, v)});
        flat.push_back(std::move(points));
    }
    std::vector<TriangulatedIndex> triangles = TriangulateLoops(flat);

    // Cut faces face out of each part: along the normal for the lower part, against it for
    // the upper one, in the winding convention the mesh itself uses.
    const bool outwardIsCounterClockwise = SignedVolume(mesh) >= 0;
    // Running offsets that flatten a loop and point index into one number: loops of 4 and 3 points
    // give 0, 4, 7, so point 2 of the second loop is 4 + 2 = 6. With no loops the total is 0 and
    // addCap adds nothing.
    std::vector<size_t> loopStart(loops.size() + 1, 0);
    for (size_t i = 0; i < loops.size(); ++i) loopStart[i + 1] = loopStart[i] + loops[i].size();
    auto addCap = [&](PartBuilder& part, Vec3 capNormal, bool flip) {
        std::vector<uint32_t> vertex(loopStart.back());
        for (size_t l = 0; l < loops.size(); ++l) {
            for (size_t k = 0; k < loops[l].size(); ++k) {
                Vec2 uv = flat[l][k] * options.capUvScale;
                vertex[loopStart[l] + k] = part.CapVertex(loops[l][k], capNormal, uv, options.capColor);
            }
        }
        for (const TriangulatedIndex& tri : triangles) {
            uint32_t a = vertex[loopStart[tri.a.loop] + tri.a.index];
            uint32_t b = vertex[loopStart[tri.b.loop] + tri.b.index];
            uint32_t c = vertex[loopStart[tri.c.loop] + tri.c.index];
            if (flip) std::swap(b, c);
            part.Triangle(capSlot, a, b, c);
        }
    };
    // Exactly one part is flipped. Since Cross(u, v) equals the normal, a triangle
    // counter-clockwise in u and v faces along it, which suits the lower part when the volume is
    // positive; the upper part then needs the reverse.
    addCap(lower, normal, !outwardIsCounterClockwise);
    addCap(upper, -normal, outwardIsCounterClockwise);

    SliceParts parts;
    parts.lower = lower.Take();
    parts.upper = upper.Take();
    return parts;
}

}  // namespace platform
