/*
 * Finds where two placed shapes touch or nearly touch, as a few points with a normal and a
 * separation, negative where they overlap. Collide orders the pair by rank, rejects it on bounds,
 * then hands it to one of four routines: segment against segment, segment against solid, solid
 * against solid, or mesh triangle by triangle. Each appends to one list of candidates, which
 * Reduce cuts down to the manifold. Normals follow the argument order of the routine, so Collide
 * flips them wherever it passed the shapes swapped. SignedDistance answers for a single point with
 * the same distance functions.
 */
#include "platform/physics/narrow_phase.h"

#include <algorithm>
#include <limits>

#include "platform/physics/geometry.h"

namespace platform::physics_detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A box carries the same vertices, faces and axes in its world data as a convex mesh, so Sat can
// take either.
bool IsPoly(const PhysicsShape& s) {
    return s.Type() == ShapeType::Box || (s.Type() == ShapeType::Mesh && s.Convex());
}
bool IsTriMesh(const PhysicsShape& s) { return s.Type() == ShapeType::Mesh && !s.Convex(); }

// Rank used to order a pair so that each combination is written once.
int Rank(const PhysicsShape& s) {
    // Boxes and convex meshes share rank 2, so Collide does not swap such a pair, and a separating
    // axis number kept between calls stays tied to the caller's order of a and b.
    switch (s.Type()) {
        case ShapeType::Sphere: return 0;
        case ShapeType::Capsule: return 1;
        case ShapeType::Box: return 2;
        case ShapeType::Mesh: return s.Convex() ? 2 : 3;
    }
    return 0;
}

void AddPoint(std::vector<ContactPointData>& all, Vec3 point, Vec3 normal, float separation) {
    // Points closer than 0.001 (1e-6 squared) count as one, and the first to arrive stays.
    // Clipping and neighbouring mesh triangles can both give the same point twice.
    for (const auto& p : all) {
        if ((p.point - point).SqrLength() < 1e-6f) return;
    }
    all.push_back({point, normal, separation});
}

// Keeps at most four points: the deepest, then those that spread the patch widest.
void Reduce(std::vector<ContactPointData>& all, Manifold& out) {
    out.count = 0;
    if (all.empty()) return;
    if (all.size() <= static_cast<size_t>(kMaxManifoldPoints)) {
        for (const auto& p : all) out.points[out.count++] = p;
        return;
    }
    std::vector<bool> used(all.size(), false);
    auto take = [&](size_t i) {
        used[i] = true;
        out.points[out.count++] = all[i];
    };
    size_t deepest = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        if (all[i].separation < all[deepest].separation) deepest = i;
    }
    take(deepest);
    auto pickMax = [&](auto score) {
        size_t best = all.size();
        // Scores are squared lengths and so never negative; starting at -1 lets a candidate that
        // scores 0 still be taken, as when all points lie on one line.
        float bestScore = -1;
        for (size_t i = 0; i < all.size(); ++i) {
            if (used[i]) continue;
            float s = score(all[i].point);
            if (s > bestScore) {
                bestScore = s;
                best = i;
            }
        }
        if (best < all.size()) take(best);
    };
    Vec3 a = out.points[0].point;
    // The second point is the furthest from the deepest, the third spans the largest triangle with
    // those two, and the fourth is the one whose nearest chosen point is furthest away. For a unit
    // square with its centre, starting at (0, 0), this takes (1, 1) and then the other two
    // corners; the centre is left out.
    pickMax([&](Vec3 p) { return (p - a).SqrLength(); });
    Vec3 b = out.points[1].point;
    pickMax([&](Vec3 p) { return Vec3::Cross(b - a, p - a).SqrLength(); });
    Vec3 c = out.points[2].point;
    pickMax([&](Vec3 p) {
        return std::min({(p - a).SqrLength(), (p - b).SqrLength(), (p - c).SqrLength()});
    });
}

void Flip(Manifold& m) {
    for (int i = 0; i < m.count; ++i) m.points[i].normal = -m.points[i].normal;
}

// --- spheres and capsules ------------------------------------------------------------------

void SpherePoint(Vec3 ca, float ra, Vec3 cb, float rb, float margin, std::vector<ContactPointData>& all) {
    Vec3 d = cb - ca;
    float dist = d.Length();
    // Gap between the surfaces along the line of centres. Radii of 0.5 with centres 0.9 apart give
    // -0.1, and the contact lands 0.45 from ca, midway between the two surface points.
    float sep = dist - ra - rb;
    if (sep >= margin) return;
    // Coinciding centres give no direction, so up is used instead of dividing by zero.
    Vec3 n = dist > 1e-6f ? d / dist : Vec3::Up();
    Vec3 pa = ca + n * ra;
    Vec3 pb = cb - n * rb;
    AddPoint(all, (pa + pb) * 0.5f, n, sep);
}

// Segment a (radius ra) against segment b (radius rb); spheres are zero-length segments.
void SegmentSegment(Vec3 a0, Vec3 a1, float ra, Vec3 b0, Vec3 b1, float rb, float margin,
                    std::vector<ContactPointData>& all) {
    float s, t;
    Vec3 c1, c2;
    ClosestPointsSegments(a0, a1, b0, b1, s, t, c1, c2);
    SpherePoint(c1, ra, c2, rb, margin, all);
    // Ends of each segment against the other, so that parallel capsules rest on two points.
    bool aLine = (a1 - a0).SqrLength() > 1e-10f, bLine = (b1 - b0).SqrLength() > 1e-10f;
    if (bLine) {
        for (Vec3 e : {a0, a1}) {
            // A sphere has equal ends and its one point was covered by the call above, so the loop
            // stops at once.
            if (!aLine && e == a1) break;
            Vec3 q = ClosestPointOnSegment(e, b0, b1);
            SpherePoint(e, ra, q, rb, margin, all);
        }
    }
    if (aLine) {
        for (Vec3 e : {b0, b1}) {
            if (!bLine && e == b1) break;
            Vec3 q = ClosestPointOnSegment(e, a0, a1);
            SpherePoint(q, ra, e, rb, margin, all);
        }
    }
}

// --- convex signed distance ----------------------------------------------------------------

float BoxDistance(const WorldShape& w, Vec3 p, Vec3& closest, Vec3& normal) {
    const Vec3* ax = w.poly.axes.data();  // the box's rotated x, y and z
    Vec3 d = p - w.center;
    // p in the box's own frame, where each axis can be treated by itself. `out` then tells how far
    // p lies beyond the face on each axis, negative when it is within.
    Vec3 q{Vec3::Dot(d, ax[0]), Vec3::Dot(d, ax[1]), Vec3::Dot(d, ax[2])};
    Vec3 h = w.half;
    Vec3 out{std::fabs(q.x) - h.x, std::fabs(q.y) - h.y, std::fabs(q.z) - h.z};
    if (out.x > 0 || out.y > 0 || out.z > 0) {
        Vec3 c{Clamp(q.x, -h.x, h.x), Clamp(q.y, -h.y, h.y), Clamp(q.z, -h.z, h.z)};
        closest = w.center + ax[0] * c.x + ax[1] * c.y + ax[2] * c.z;
        Vec3 diff = p - closest;
        float dist = diff.Length();
        normal = dist > 1e-12f ? diff / dist : ax[1];
        return dist;
    }
    // Inside, the shortest way out is the least negative value. With half extents of 1 and q =
    // (0.8, 0, 0), out is (-0.2, -1, -1): the x face wins, closest lies 0.2 further along x, and
    // -0.2 is returned.
    int axis = out.x >= out.y && out.x >= out.z ? 0 : (out.y >= out.z ? 1 : 2);
    normal = q[axis] >= 0 ? ax[axis] : -ax[axis];
    closest = p - normal * out[axis];
    return out[axis];
}

float HullDistance(const WorldShape& w, Vec3 p, Vec3& closest, Vec3& normal) {
    const Polyhedron& poly = w.poly;
    float maxD = -kInf;
    int maxFace = 0;
    // planes[i] must be the plane of triangles[i]: the second loop below uses one index for both.
    for (size_t i = 0; i < poly.planes.size(); ++i) {
        Vec4 pl = poly.planes[i];
        float d = Vec3::Dot(pl.Xyz(), p) - pl.w;
        if (d > maxD) {
            maxD = d;
            maxFace = static_cast<int>(i);
        }
    }
    // p is in front of no plane, so it is inside, and the highest plane value belongs to the
    // nearest face. No triangle needs to be searched.
    if (maxD <= 0) {
        normal = poly.planes[static_cast<size_t>(maxFace)].Xyz();
        closest = p - normal * maxD;
        return maxD;
    }
    float best = kInf;
    for (size_t i = 0; i < poly.triangles.size(); ++i) {
        Vec4 pl = poly.planes[i];
        if (Vec3::Dot(pl.Xyz(), p) - pl.w <= 0) continue;  // only faces that see p can hold it
        const auto& t = poly.triangles[i];
        Vec3 q = ClosestPointOnTriangle(p, poly.vertices[static_cast<size_t>(t[0])],
                                        poly.vertices[static_cast<size_t>(t[1])],
                                        poly.vertices[static_cast<size_t>(t[2])]);
        float d2 = (q - p).SqrLength();
        if (d2 < best) {
            best = d2;
            closest = q;
        }
    }
    float dist = std::sqrt(best);
    // Almost on the surface the difference is too short to give a direction, so the normal of the
    // plane that p is furthest in front of is used.
    normal = dist > 1e-9f ? (p - closest) / dist : poly.planes[static_cast<size_t>(maxFace)].Xyz();
    return dist;
}

float PolyDistance(const PhysicsShape& s, Vec3 p, Vec3& closest, Vec3& normal) {
    return s.Type() == ShapeType::Box ? BoxDistance(s.World(), p, closest, normal)
                                      : HullDistance(s.World(), p, closest, normal);
}

// Poly (a) against a sphere or capsule (b) with segment b0..b1 and radius rb.
void PolySegment(const PhysicsShape& poly, Vec3 b0, Vec3 b1, float rb, float margin,
                 std::vector<ContactPointData>& all) {
    auto contactAt = [&](Vec3 p) {
        Vec3 closest, n;
        float sd = PolyDistance(poly, p, closest, n);
        float sep = sd - rb;
        // closest + n * sep is the near point of the round surface, so half of sep lands midway
        // between the two surfaces. The normal points from the solid towards the sphere or
        // capsule, and callers that need the opposite flip it.
        if (sep < margin) AddPoint(all, closest + n * (sep * 0.5f), n, sep);
    };
    Vec3 closest, n;
    float f0 = PolyDistance(poly, b0, closest, n);
    if (f0 - rb < margin) AddPoint(all, closest + n * ((f0 - rb) * 0.5f), n, f0 - rb);
    float length = (b1 - b0).Length();
    // A sphere ends here, since its b0 and b1 are the same point.
    if (length <= 1e-5f) return;
    float f1 = PolyDistance(poly, b1, closest, n);
    if (f1 - rb < margin) AddPoint(all, closest + n * ((f1 - rb) * 0.5f), n, f1 - rb);
    // The distance changes at most by the length travelled, so nothing in between can be
    // closer than this bound; and a distance that is linear along the segment (a capsule
    // lying flat on a face) has nothing in between to add either.
    if ((f0 + f1 - length) * 0.5f - rb >= margin) return;
    float fm = PolyDistance(poly, (b0 + b1) * 0.5f, closest, n);
    // A convex function never rises above the straight line between its ends, so a middle on that
    // line means the whole stretch is straight. f0 = f1 = 0.5 with fm = 0.5 stops here, while fm =
    // 0.3 shows a dip worth searching.
    if (fm >= (f0 + f1) * 0.5f - 1e-4f) return;
    // Deepest point along the segment: the distance to a convex solid is convex along a line.
    const float g = 0.6180339887f;
    float lo = 0, hi = 1;
    Vec3 cl, nl;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float g1 = PolyDistance(poly, Vec3::LerpUnclamped(b0, b1, x1), cl, nl);
    float g2 = PolyDistance(poly, Vec3::LerpUnclamped(b0, b1, x2), cl, nl);
    for (int i = 0; i < 14; ++i) {
        // Golden section search: the minimum lies on the side of the lower sample, so the far end
        // is cut off. Because g * g = 1 - g, the sample that remains falls just where the smaller
        // bracket needs one, and each round costs a single new distance.
        if (g1 < g2) {
            hi = x2;
            x2 = x1;
            g2 = g1;
            x1 = hi - g * (hi - lo);
            g1 = PolyDistance(poly, Vec3::LerpUnclamped(b0, b1, x1), cl, nl);
        } else {
            lo = x1;
            x1 = x2;
            g1 = g2;
            x2 = lo + g * (hi - lo);
            g2 = PolyDistance(poly, Vec3::LerpUnclamped(b0, b1, x2), cl, nl);
        }
    }
    // Fourteen rounds shrink the bracket to about 0.0012 of the segment, which is 0.618 to the
    // 14th power. A result within 2% of either end is dropped, because both ends have been tested
    // already.
    float t = (lo + hi) * 0.5f;
    if (t > 0.02f && t < 0.98f) contactAt(Vec3::LerpUnclamped(b0, b1, t));
}

// --- separating axes between convex point sets -------------------------------------------

struct ConvexView {
    // The pointers in a view are borrowed, from a shape's polyhedron or from the local arrays in
    // MeshVersus, so a view must not outlive its source.
    const Vec3* vertices;
    int vertexCount;
    const Polyhedron::Face* faces;
    int faceCount;
    const int* faceIndices;
    const Vec3* axes;
    int axisCount;
    const Vec3* edgeDirections;
    int edgeDirectionCount;
    const std::pair<int, int>* edges;
    int edgeCount;
    const WorldShape* box;  // set for boxes: projected from centre and half extents
};

ConvexView ViewOf(const Polyhedron& p) {
    return {p.vertices.data(),       static_cast<int>(p.vertices.size()),
            p.faces.data(),          static_cast<int>(p.faces.size()),
            p.faceIndices.data(),    p.axes.data(),
            static_cast<int>(p.axes.size()), p.edgeDirections.data(),
            static_cast<int>(p.edgeDirections.size()), p.edges.data(),
            static_cast<int>(p.edges.size()), nullptr};
}

ConvexView ViewOf(const PhysicsShape& s) {
    ConvexView v = ViewOf(s.World().poly);
    if (s.Type() == ShapeType::Box) v.box = &s.World();
    return v;
}

void Project(const ConvexView& v, Vec3 axis, float& mn, float& mx) {
    if (v.box) {
        const Vec3* ax = v.box->poly.axes.data();
        // A box reaches equally far both ways from its centre, by the sum of its half extents
        // weighted by the axis. For an unrotated box with half extents (1, 2, 3) and axis (0.6,
        // 0.8, 0) that is 0.6 + 1.6 = 2.2, with no loop over corners.
        float c = Vec3::Dot(axis, v.box->center);
        float r = std::fabs(Vec3::Dot(axis, ax[0])) * v.box->half.x + std::fabs(Vec3::Dot(axis, ax[1])) * v.box->half.y +
                  std::fabs(Vec3::Dot(axis, ax[2])) * v.box->half.z;
        mn = c - r;
        mx = c + r;
        return;
    }
    mn = kInf;
    mx = -kInf;
    for (int i = 0; i < v.vertexCount; ++i) {
        float d = Vec3::Dot(axis, v.vertices[i]);
        mn = std::min(mn, d);
        mx = std::max(mx, d);
    }
}

// The face of v whose normal is closest to dir.
int FaceAlong(const ConvexView& v, Vec3 dir) {
    int best = 0;
    float bestDot = -kInf;
    for (int i = 0; i < v.faceCount; ++i) {
        float d = Vec3::Dot(v.faces[i].normal, dir);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return best;
}

// The edge of v along `direction` that reaches furthest along n.
void SupportEdge(const ConvexView& v, Vec3 direction, Vec3 n, Vec3& e0, Vec3& e1) {
    float best = -kInf;
    for (int i = 0; i < v.edgeCount; ++i) {
        Vec3 a = v.vertices[v.edges[i].first], b = v.vertices[v.edges[i].second];
        Vec3 d = b - a;
        float len = d.Length();
        // An edge may be stored in either direction, hence the absolute value; 0.999 allows about
        // 2.5 degrees of deviation.
        if (len < 1e-9f || std::fabs(Vec3::Dot(d / len, direction)) < 0.999f) continue;
        // a + b is twice the midpoint, which ranks the edges just as the midpoint would.
        float reach = Vec3::Dot(n, a + b);
        if (reach > best) {
            best = reach;
            e0 = a;
            e1 = b;
        }
    }
}

// Clips the incident face against the side planes of the reference face and keeps the points
// below the reference plane. `normal` is the manifold normal (from a to b).
void ClipFaces(const ConvexView& ref, int refFace, const ConvexView& inc, int incFace, Vec3 normal, float margin,
               std::vector<ContactPointData>& all) {
    // Kept per thread so that their storage is reused between calls; both are cleared before they
    // are filled.
    thread_local std::vector<Vec3> poly, next;
    const Polyhedron::Face& rf = ref.faces[refFace];
    const Polyhedron::Face& inf = inc.faces[incFace];
    poly.clear();
    for (int i = 0; i < inf.count; ++i) poly.push_back(inc.vertices[inc.faceIndices[inf.first + i]]);
    Vec3 centroid;
    for (int i = 0; i < rf.count; ++i) centroid += ref.vertices[ref.faceIndices[rf.first + i]];
    centroid /= static_cast<float>(rf.count);
    for (int i = 0; i < rf.count && !poly.empty(); ++i) {
        Vec3 v0 = ref.vertices[ref.faceIndices[rf.first + i]];
        Vec3 v1 = ref.vertices[ref.faceIndices[rf.first + (i + 1) % rf.count]];
        Vec3 side = Vec3::Cross(v1 - v0, rf.normal);
        if (side.SqrLength() < 1e-20f) continue;
        side = side.Normalized();
        // The side normal must point out of the face. Checking it against the centroid makes the
        // result independent of the winding of the corners.
        if (Vec3::Dot(side, centroid - v0) > 0) side = -side;
        float offset = Vec3::Dot(side, v0);
        next.clear();
        for (size_t k = 0; k < poly.size(); ++k) {
            Vec3 p = poly[k], q = poly[(k + 1) % poly.size()];
            float dp = Vec3::Dot(side, p) - offset, dq = Vec3::Dot(side, q) - offset;
            // Corners on or behind the side plane stay, and an edge that crosses it adds the
            // crossing point. With dp = 1 and dq = -3 the crossing lies a quarter of the way from
            // p to q. A corner exactly on the plane can appear twice, which AddPoint merges later.
            if (dp <= 0) next.push_back(p);
            if ((dp < 0) != (dq < 0) && dp != dq) next.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        poly.swap(next);
    }
    for (Vec3 p : poly) {
        // The face normal points out of the reference solid, so a negative value is the depth
        // below its face.
        float sep = Vec3::Dot(rf.normal, p) - rf.offset;
        if (sep >= margin) continue;
        // The point lies on the incident face; the contact sits halfway to the reference face.
        Vec3 mid = p - rf.normal * (sep * 0.5f);
        AddPoint(all, mid, normal, sep);
    }
}

// Halfway between the deepest corners of a along n and of b against it.
Vec3 SupportMidpoint(const ConvexView& a, const ConvexView& b, Vec3 n) {
    auto deepest = [](const ConvexView& v, Vec3 dir) {
        Vec3 best = v.vertices[0];
        for (int i = 1; i < v.vertexCount; ++i) {
            if (Vec3::Dot(dir, v.vertices[i]) > Vec3::Dot(dir, best)) best = v.vertices[i];
        }
        return best;
    };
    return (deepest(a, n) + deepest(b, -n)) * 0.5f;
}

// `hint`, when given, names an axis that parted the two before (numbered as tried below: faces
// of a, faces of b, then edge pairs); it is tried first, and set to the axis that parts them
// now, or -1 when none does.
bool Sat(const ConvexView& a, const ConvexView& b, float margin, std::vector<ContactPointData>& all,
         int* hint = nullptr) {
    // Separation along an axis (positive: apart) and the direction from a to b.
    auto test = [&](Vec3 axis, float& separation, Vec3& normal) {
        float minA, maxA, minB, maxB;
        Project(a, axis, minA, maxA);
        Project(b, axis, minB, maxB);
        // With a over [0, 2] and b over [1.5, 3], d1 is -0.5 and d2 is -3. The larger one is the
        // shorter way apart, so the separation is -0.5 and the normal is +axis.
        float d1 = minB - maxA, d2 = minA - maxB;  // b beyond a along +axis, or along -axis
        if (d1 >= d2) {
            separation = d1;
            normal = axis;
        } else {
            separation = d2;
            normal = -axis;
        }
        // With a positive margin, shapes that are apart by less than it pass as touching, which is
        // how points with a positive separation arise.
        return separation < margin;
    };
    const int firstEdge = a.axisCount + b.axisCount;
    auto parted = [&](int axisNumber) {
        if (hint) *hint = axisNumber;
        return false;
    };
    if (hint && *hint >= 0 && *hint < firstEdge + a.edgeDirectionCount * b.edgeDirectionCount) {
        // A pair parted in the step before mostly is still parted along the same axis.
        const int k = *hint;
        Vec3 axis;
        bool usable = true;
        if (k < a.axisCount) {
            axis = a.axes[k];
        } else if (k < firstEdge) {
            axis = b.axes[k - a.axisCount];
        } else {
            // Undoes the numbering i * b.edgeDirectionCount + j used in the loops below. With
            // three axes and three edge directions on each side, number 10 gives e = 4, so
            // direction 1 of a and direction 1 of b.
            const int e = k - firstEdge;
            Vec3 c = Vec3::Cross(a.edgeDirections[e / b.edgeDirectionCount],
                                 b.edgeDirections[e % b.edgeDirectionCount]);
            float len2 = c.SqrLength();
            usable = len2 >= 1e-6f;
            if (usable) axis = c / std::sqrt(len2);
        }
        float sp;
        Vec3 n;
        // While the axis still parts them, the stored number is left as it is. Otherwise the full
        // search below runs and writes a new one.
        if (usable && !test(axis, sp, n)) return false;
    }
    float sepA = -kInf, sepB = -kInf, sepE = -kInf;
    Vec3 nA, nB, nE, edgeA, edgeB;
    for (int i = 0; i < a.axisCount; ++i) {
        float sp;
        Vec3 n;
        if (!test(a.axes[i], sp, n)) return parted(i);
        // Among overlapping axes the largest separation is the smallest overlap: -0.05 wins over
        // -0.3. It gives the shortest push that frees the shapes.
        if (sp > sepA) {
            sepA = sp;
            nA = n;
        }
    }
    for (int i = 0; i < b.axisCount; ++i) {
        float sp;
        Vec3 n;
        if (!test(b.axes[i], sp, n)) return parted(a.axisCount + i);
        if (sp > sepB) {
            sepB = sp;
            nB = n;
        }
    }
    for (int i = 0; i < a.edgeDirectionCount; ++i) {
        for (int j = 0; j < b.edgeDirectionCount; ++j) {
            Vec3 c = Vec3::Cross(a.edgeDirections[i], b.edgeDirections[j]);
            float len2 = c.SqrLength();
            // Nearly parallel edges give a cross product too short to yield a dependable axis.
            if (len2 < 1e-6f) continue;
            float sp;
            Vec3 n;
            if (!test(c / std::sqrt(len2), sp, n)) return parted(firstEdge + i * b.edgeDirectionCount + j);
            if (sp > sepE) {
                sepE = sp;
                nE = n;
                edgeA = a.edgeDirections[i];
                edgeB = b.edgeDirections[j];
            }
        }
    }
    if (hint) *hint = -1;
    // Faces of a first, faces of b when clearly better, edges only when clearly better still:
    // the choice must not flicker between nearly equal axes from one step to the next.
    const float faceTolerance = 0.001f, edgeTolerance = 0.002f;
    // MeshVersus calls this once per triangle with the same list, so whether clipping added a
    // point is told by growth, not by the list being empty.
    size_t before = all.size();
    float sepFace = sepA;
    bool useB = sepB > sepA + faceTolerance;
    if (useB) sepFace = sepB;
    // With sepA = -0.010, b's faces need more than -0.009 to take over, and an edge pair needs
    // more than -0.008 against a's faces. If no edge pair was usable, sepE is still minus infinity
    // and this branch is not taken.
    if (sepE > sepFace + edgeTolerance) {
        Vec3 a0, a1, b0, b1;
        // nE points from a to b, so a offers its edge furthest along nE and b its edge furthest
        // against it. Two crossing edges meet in one point, so one contact is enough.
        SupportEdge(a, edgeA, nE, a0, a1);
        SupportEdge(b, edgeB, -nE, b0, b1);
        float s, t;
        Vec3 c1, c2;
        ClosestPointsSegments(a0, a1, b0, b1, s, t, c1, c2);
        all.push_back({(c1 + c2) * 0.5f, nE, sepE});
        return true;
    }
    if (!useB) {
        int refFace = FaceAlong(a, nA);
        // The incident face is the one on the other solid that faces the reference face most
        // directly.
        int incFace = FaceAlong(b, -a.faces[refFace].normal);
        ClipFaces(a, refFace, b, incFace, nA, margin, all);
        // Clipping may add nothing even though no axis parts the shapes; one point from the
        // deepest corners keeps the contact from being lost.
        if (all.size() == before) all.push_back({SupportMidpoint(a, b, nA), nA, sepA});
    } else {
        // nB runs from a to b, so the face of b that looks at a lies along -nB. The roles of the
        // solids swap here, but the normal handed on still runs from a to b.
        int refFace = FaceAlong(b, -nB);
        int incFace = FaceAlong(a, -b.faces[refFace].normal);
        ClipFaces(b, refFace, a, incFace, nB, margin, all);
        if (all.size() == before) all.push_back({SupportMidpoint(a, b, nB), nB, sepB});
    }
    return true;
}

// --- non-convex meshes -------------------------------------------------------------------

void WorldTriangle(const WorldShape& w, const TriangleMesh& mesh, int index, Vec3 out[3]) {
    Vec3 a, b, c;
    mesh.Triangle(index, a, b, c);
    // Scale, then rotate, then move. NearTriangles undoes these steps in reverse order.
    out[0] = w.position + w.rotation * Vec3::Scale(w.scale, a);
    out[1] = w.position + w.rotation * Vec3::Scale(w.scale, b);
    out[2] = w.position + w.rotation * Vec3::Scale(w.scale, c);
}

// Triangles of the mesh near a world box.
void NearTriangles(const WorldShape& w, const TriangleMesh& mesh, Vec3 mn, Vec3 mx, std::vector<int>& out) {
    Quat inv = w.rotation.Inverse();
    Vec3 lmn(kInf, kInf, kInf), lmx(-kInf, -kInf, -kInf);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z side of the box: i = 5 gives mx.x, mn.y and
        // mx.z.
        Vec3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        Vec3 l = inv * (c - w.position);
        auto div = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; };
        l = {div(l.x, w.scale.x), div(l.y, w.scale.y), div(l.z, w.scale.z)};
        // Bounds are taken after the division, so a negative scale still gives an ordered box.
        // Under rotation the local box can be larger than the world box, which only brings in more
        // triangles for the exact tests to sort out.
        lmn = Vec3::Min(lmn, l);
        lmx = Vec3::Max(lmx, l);
    }
    mesh.Query(lmn, lmx, out);
}

// Mesh (a) against the shape b.
bool MeshVersus(const PhysicsShape& meshShape, const PhysicsShape& other, float margin,
                std::vector<ContactPointData>& all) {
    const auto& mesh = meshShape.Mesh();
    if (!mesh || mesh->Empty()) return false;
    const WorldShape& mw = meshShape.World();
    const WorldShape& ow = other.World();
    Vec3 pad(margin, margin, margin);
    std::vector<int> tris;
    // The box is widened by the margin because a triangle just outside the bounds can still give a
    // contact.
    NearTriangles(mw, *mesh, ow.min - pad, ow.max + pad, tris);
    for (int index : tris) {
        Vec3 t[3];
        WorldTriangle(mw, *mesh, index, t);
        Vec3 faceNormal = Vec3::Cross(t[1] - t[0], t[2] - t[0]).Normalized();
        if (other.Type() == ShapeType::Sphere || other.Type() == ShapeType::Capsule) {
            Vec3 s0 = other.Type() == ShapeType::Sphere ? ow.center : ow.p0;
            Vec3 s1 = other.Type() == ShapeType::Sphere ? ow.center : ow.p1;
            auto contactAt = [&](Vec3 p) {
                Vec3 q = ClosestPointOnTriangle(p, t[0], t[1], t[2]);
                Vec3 d = p - q;
                float dist = d.Length();
                float sep = dist - ow.radius;
                if (sep >= margin) return;
                // The normal runs from the triangle to p, so either side of the triangle can be
                // touched. When p lies on the triangle itself, the side that holds the middle of
                // the segment is chosen.
                Vec3 n = dist > 1e-6f ? d / dist
                                      : (Vec3::Dot(faceNormal, (s0 + s1) * 0.5f - q) >= 0 ? faceNormal : -faceNormal);
                AddPoint(all, q + n * (sep * 0.5f), n, sep);
            };
            contactAt(s0);
            // A sphere is finished after its centre; the rest looks for a point between the ends
            // of a capsule.
            if (s1 == s0) continue;
            contactAt(s1);
            float s, u;
            Vec3 c1, c2;
            // Nearest point of the segment to the triangle: against its three edges and its face.
            Vec3 best = s0;
            float bestD = kInf;
            for (int e = 0; e < 3; ++e) {
                float d2 = ClosestPointsSegments(s0, s1, t[e], t[(e + 1) % 3], s, u, c1, c2);
                if (d2 < bestD) {
                    bestD = d2;
                    best = c1;
                }
            }
            float tr, ur, vr;
            Vec3 dir = s1 - s0;
            // dir is not normalised, so a limit of 1 confines the hit to the segment and tr is a
            // fraction of its length. Where the segment pierces the triangle the distance is zero,
            // which beats the result from the edges.
            if (RayTriangle(s0, dir, t[0], t[1], t[2], 1.0f, tr, ur, vr)) best = s0 + dir * tr;
            float tb;
            // Called only for the parameter of best along the segment, so that points near the
            // ends, which are already tested, are skipped.
            ClosestPointOnSegment(best, s0, s1, &tb);
            if (tb > 0.02f && tb < 0.98f) contactAt(best);
        } else {
            Vec3 edges[3] = {(t[1] - t[0]).Normalized(), (t[2] - t[1]).Normalized(), (t[0] - t[2]).Normalized()};
            static const int kCorners[6] = {0, 1, 2, 0, 2, 1};
            static const std::pair<int, int> kEdges[3] = {{0, 1}, {1, 2}, {2, 0}};
            float offset = Vec3::Dot(faceNormal, t[0]);
            // The triangle is passed to Sat as a flat solid with two opposite faces, which share
            // the three corners in opposite winding. One axis serves both faces, since Sat looks
            // at each axis in both directions.
            Polyhedron::Face faces[2] = {{faceNormal, offset, 0, 3}, {-faceNormal, -offset, 3, 3}};
            ConvexView tv{t, 3, faces, 2, kCorners, &faceNormal, 1, edges, 3, kEdges, 3, nullptr};
            // The result is not needed, as the points gather in the shared list. No hint is passed
            // either, because one number could not stand for many triangles.
            Sat(tv, ViewOf(other), margin, all);
        }
    }
    return !all.empty();
}

}  // namespace

float Manifold::MinSeparation() const {
    // An empty manifold gives infinity, so it compares as further apart than one that has points.
    float m = kInf;
    for (int i = 0; i < count; ++i) m = std::min(m, points[i].separation);
    return m;
}

float SignedDistance(const PhysicsShape& shape, Vec3 p, Vec3& closest, Vec3& normal) {
    const WorldShape& w = shape.World();
    switch (shape.Type()) {
        case ShapeType::Sphere:
        case ShapeType::Capsule: {
            Vec3 axisPoint = shape.Type() == ShapeType::Sphere ? w.center : ClosestPointOnSegment(p, w.p0, w.p1);
            Vec3 d = p - axisPoint;
            float len = d.Length();
            // The normal points away from the axis point. With a radius of 1 and p at 0.4 from it,
            // the result is -0.6 and closest is 1 from the axis point on the same side as p.
            normal = len > 1e-9f ? d / len : Vec3::Up();
            closest = axisPoint + normal * w.radius;
            return len - w.radius;
        }
        case ShapeType::Box: return BoxDistance(w, p, closest, normal);
        case ShapeType::Mesh: return HullDistance(w, p, closest, normal);
    }
    return kInf;
}

bool Collide(const PhysicsShape& a, const PhysicsShape& b, float margin, Manifold& out, int* separatingAxis) {
    // Cleared before anything else, so that each early return below leaves an empty manifold.
    // `separatingAxis` is used only between two polyhedra; other pairs, and those rejected on
    // bounds, leave it as it was.
    out.count = 0;
    if (Rank(a) > Rank(b)) {
        // After this swap a has the lower rank, so below a triangle mesh can only be b, and a
        // round shape paired with a polyhedron is always a.
        bool hit = Collide(b, a, margin, out, separatingAxis);
        Flip(out);
        return hit;
    }
    const WorldShape& wa = a.World();
    const WorldShape& wb = b.World();
    // Bounds first: most candidate pairs end here.
    if (wa.min.x > wb.max.x + margin || wb.min.x > wa.max.x + margin || wa.min.y > wb.max.y + margin ||
        wb.min.y > wa.max.y + margin || wa.min.z > wb.max.z + margin || wb.min.z > wa.max.z + margin)
        return false;
    // Shared by the calls on one thread to reuse its storage. The swapped call above happens
    // before the list is touched, so the two never use it at the same time.
    thread_local std::vector<ContactPointData> all;
    all.clear();
    auto segmentOf = [](const PhysicsShape& s, Vec3& p0, Vec3& p1) {
        const WorldShape& w = s.World();
        if (s.Type() == ShapeType::Sphere) {
            p0 = p1 = w.center;
        } else {
            p0 = w.p0;
            p1 = w.p1;
        }
    };
    // Two triangle meshes give no contacts with each other.
    if (IsTriMesh(a) && IsTriMesh(b)) return false;
    if (IsTriMesh(b)) {
        // a is a sphere, capsule or polyhedron.
        if (!MeshVersus(b, a, margin, all)) return false;
        Reduce(all, out);
        Flip(out);
        return out.count > 0;
    }
    if (!IsPoly(a) && !IsPoly(b)) {
        Vec3 a0, a1, b0, b1;
        segmentOf(a, a0, a1);
        segmentOf(b, b0, b1);
        SegmentSegment(a0, a1, wa.radius, b0, b1, wb.radius, margin, all);
    } else if (!IsPoly(a)) {
        Vec3 a0, a1;
        segmentOf(a, a0, a1);
        // PolySegment takes the solid first, so its normals run from b to a and must be flipped
        // below.
        PolySegment(b, a0, a1, wa.radius, margin, all);
        Reduce(all, out);
        Flip(out);
        return out.count > 0;
    } else {
        if (!Sat(ViewOf(a), ViewOf(b), margin, all, separatingAxis)) return false;
    }
    Reduce(all, out);
    return out.count > 0;
}

}  // namespace platform::physics_detail
