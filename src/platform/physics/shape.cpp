/*
 * Turns the geometry a shape is given in its own space into world space, and answers bounds,
 * nearest-point and ray queries from the result. Setters that change geometry or pose store the
 * values, mark the cached world form stale and tell the world; nothing is computed until World()
 * is next called, which runs RebuildWorld once. The cache is mutable, so even a const query may
 * write to the shape. Changes that can alter which pairs are wanted go through Changed or
 * PairFilterChanged as well, which makes the world check resting pairs again.
 */
#include "platform/physics/shape.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/geometry.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/physics_world.h"

namespace platform {

using namespace physics_detail;

namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
// Makes a scale fit to divide by: components keep their sign but get a magnitude of at least 1e-6.
// So 0 becomes 1e-6, -1e-9 becomes -1e-6 and 2 stays 2.
Vec3 SafeScale(Vec3 s) {
    auto fix = [](float v) { return std::fabs(v) < 1e-6f ? (v < 0 ? -1e-6f : 1e-6f) : v; };
    return {fix(s.x), fix(s.y), fix(s.z)};
}
}  // namespace

// The cache is marked stale before the world is told, so anything that reads World() from there on
// gets the new geometry.
void PhysicsShape::Changed() {
    m_worldDirty = true;
    m_world->PairFilterChanged();
    m_world->ShapeChanged(this);
}

void PhysicsShape::SetSphere(Vec3 center, float radius) {
    m_type = ShapeType::Sphere;
    m_center = center;
    m_radius = std::fabs(radius);
    Changed();
}

void PhysicsShape::SetBox(Vec3 center, Vec3 size) {
    m_type = ShapeType::Box;
    m_center = center;
    m_size = Abs(size);
    Changed();
}

void PhysicsShape::SetCapsule(Vec3 center, float radius, float height, int direction) {
    m_type = ShapeType::Capsule;
    m_center = center;
    m_radius = std::fabs(radius);
    m_height = std::fabs(height);
    // RebuildWorld uses the direction as an index into the scale and axis vectors, so a value
    // outside 0..2 must not be stored.
    if (direction < 0 || direction > 2) {
        Log::Error("Capsule direction {0} is not 0 (x), 1 (y) or 2 (z); using y.", direction);
        direction = 1;
    }
    m_direction = direction;
    Changed();
}

// A null or empty mesh is accepted: the shape then shrinks to a point at its position and rays
// miss it.
void PhysicsShape::SetMesh(std::shared_ptr<const TriangleMesh> mesh, bool convex) {
    m_type = ShapeType::Mesh;
    m_mesh = std::move(mesh);
    m_convex = convex;
    Changed();
}

void PhysicsShape::SetPose(Vec3 position, Quat rotation, Vec3 scale) {
    if (!position.IsFinite() || !scale.IsFinite()) {
        Log::Error("Physics shape {0}: ignored a pose that is not a finite number.", m_id);
        return;
    }
    // Normalized before the comparison below, or the same rotation at another length would count
    // as a move.
    Quat r = rotation.Normalized();
    // Unchanged poses come in every step for shapes on moving bodies; they must not wake anything.
    if (position == m_localPosition && r == m_localRotation && scale == m_scale) return;
    m_localPosition = position;
    m_localRotation = r;
    m_scale = scale;
    // The pair filter is left alone, since a pose has no part in whether two shapes may form a
    // pair.
    m_worldDirty = true;
    m_world->ShapeChanged(this);
}

void PhysicsShape::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    Changed();
}

void PhysicsShape::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("Physics shape {0}: layer {1} is outside 0..31; keeping layer {2}.", m_id, layer, m_layer);
        return;
    }
    if (m_layer == layer) return;
    m_layer = layer;
    // A layer does not affect geometry, so the cached world form stays valid and only the pair
    // filter is renewed.
    m_world->PairFilterChanged();
}

void PhysicsShape::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Passing true wakes the other shapes' bodies, which may have been resting on this one.
    if (!enabled) m_world->EndPairsOf(this, true);
    Changed();
}

// Fills only the fields the current type uses; the rest keep values from an earlier type, so
// readers must go by the type first. The body's pose is applied on top of the local one, while a
// shape without a body is already in world space.
void PhysicsShape::RebuildWorld() const {
    m_worldDirty = false;
    WorldShape& w = m_worldShape;
    if (m_body) {
        w.position = m_body->m_position + m_body->m_rotation * m_localPosition;
        w.rotation = (m_body->m_rotation * m_localRotation).Normalized();
    } else {
        w.position = m_localPosition;
        w.rotation = m_localRotation;
    }
    w.scale = m_scale;
    const Vec3 s = m_scale;
    // The centre offset is scaled before it is turned. With position (5, 0, 0), no rotation, scale
    // 2 and centre (1, 0, 0), the world centre is (7, 0, 0).
    w.center = w.position + w.rotation * Vec3::Scale(m_center, s);
    switch (m_type) {
        case ShapeType::Sphere: {
            // A sphere stays a sphere under uneven scale by taking the largest magnitude: radius
            // 0.5 at scale (1, -3, 2) gives 1.5.
            w.radius = m_radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            Vec3 r(w.radius, w.radius, w.radius);
            w.min = w.center - r;
            w.max = w.center + r;
            break;
        }
        case ShapeType::Capsule: {
            float axisScale = std::fabs(s[m_direction]);
            // The radius follows the larger scale across the axis and the length follows the scale
            // along it. For height 2, radius 0.5, direction y and scale (2, 3, 1), the radius is 1
            // and the half segment is 2 * 3 * 0.5 - 1 = 2. When the caps alone exceed the height,
            // the half segment is held at 0 and the capsule becomes a sphere.
            float radiusScale = m_direction == 0 ? MaxAbs(s.y, s.z) : (m_direction == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y));
            w.radius = m_radius * radiusScale;
            float halfSegment = std::max(m_height * axisScale * 0.5f - w.radius, 0.0f);
            Vec3 axis;
            axis[m_direction] = 1;
            Vec3 offset = w.rotation * axis * halfSegment;
            w.p0 = w.center - offset;
            w.p1 = w.center + offset;
            Vec3 r(w.radius, w.radius, w.radius);
            w.min = Vec3::Min(w.p0, w.p1) - r;
            w.max = Vec3::Max(w.p0, w.p1) + r;
            break;
        }
        case ShapeType::Box: {
            w.half = Abs(Vec3::Scale(m_size, s)) * 0.5f;
            Polyhedron& p = w.poly;
            Vec3 ax[3] = {w.rotation * Vec3::Right(), w.rotation * Vec3::Up(), w.rotation * Vec3::Forward()};
            p.vertices.resize(8);
            for (int i = 0; i < 8; ++i) {
                // Each bit of the corner number picks a side: bit 0 for x, bit 1 for y, bit 2 for
                // z. Corner 5 (binary 101) lies at +x, -y, +z.
                p.vertices[static_cast<size_t>(i)] = w.center + ax[0] * ((i & 1) ? w.half.x : -w.half.x) +
                                                     ax[1] * ((i & 2) ? w.half.y : -w.half.y) +
                                                     ax[2] * ((i & 4) ? w.half.z : -w.half.z);
            }
            // Planes, faces and axes follow the pose; the corner numbering of faces and edges
            // is the same for every box and is built once.
            const bool topology = p.triangles.empty() && p.faces.size() == 6 && p.faceIndices.size() == 24 &&
                                  p.edges.size() == 12;
            // The polyhedron may still hold a convex mesh. A hull shaped like a box can match all
            // the other counts, so the empty triangle list is what tells the two apart.
            if (!topology) {
                p.triangles.clear();
                p.faces.assign(6, {});
                p.faceIndices.clear();
                p.edges.clear();
            }
            p.planes.resize(6);
            for (int i = 0; i < 3; ++i) {
                float c = Vec3::Dot(ax[i], w.center);
                // Planes come in pairs, positive side first. With the centre at x = 5 and half
                // extent 2, the offsets are 7 for +x and -5 + 2 = -3 for -x, which means x >= 3.
                p.planes[static_cast<size_t>(i * 2)] = Vec4(ax[i], c + w.half[i]);
                p.planes[static_cast<size_t>(i * 2 + 1)] = Vec4(-ax[i], -c + w.half[i]);
            }
            for (int axis = 0; axis < 3; ++axis) {
                int bit = 1 << axis, b1 = 1 << ((axis + 1) % 3), b2 = 1 << ((axis + 2) % 3);
                for (int side = 0; side < 2; ++side) {
                    const size_t face = static_cast<size_t>(axis * 2 + side);
                    // Faces are stored negative side first, the reverse of the planes, hence the
                    // swapped index.
                    Vec4 plane = p.planes[static_cast<size_t>(axis * 2 + (side ? 0 : 1))];
                    p.faces[face] = {plane.Xyz(), plane.w, static_cast<int>(face * 4), 4};
                    if (topology) continue;
                    int base = side ? bit : 0;
                    // Neighbouring corners differ in one bit, so the four walk round the rim: 1,
                    // 3, 7, 5 for +x and 0, 2, 6, 4 for -x. Both sides run the same way round, so
                    // the outward direction must be taken from the face normal, not from the
                    // corner order.
                    p.faceIndices.insert(p.faceIndices.end(), {base, base | b1, base | b1 | b2, base | b2});
                }
            }
            // Opposite faces are parallel and edges run along the face normals, so three
            // directions serve for both lists.
            p.axes.assign(ax, ax + 3);
            p.edgeDirections.assign(ax, ax + 3);
            if (!topology) {
                for (int i = 0; i < 8; ++i) {
                    for (int bit : {1, 2, 4}) {
                        // An edge joins two corners that differ in one bit. Starting only from the
                        // corner where the bit is clear lists each edge once: 8 * 3 / 2 = 12.
                        if (!(i & bit)) p.edges.push_back({i, i | bit});
                    }
                }
            }
            // Half size of the upright box around the turned one. A cube with half extents of 1,
            // turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x.
            Vec3 ext = Abs(ax[0]) * w.half.x + Abs(ax[1]) * w.half.y + Abs(ax[2]) * w.half.z;
            w.min = w.center - ext;
            w.max = w.center + ext;
            break;
        }
        case ShapeType::Mesh: {
            if (!HasMeshGeometry()) {
                w.min = w.max = w.position;
                w.poly = {};
                break;
            }
            if (m_convex) {
                const ConvexHull& hull = m_mesh->Hull();
                Polyhedron& p = w.poly;
                // Points and edge directions scale with s, but normals need its inverse to stay
                // perpendicular. At scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) and
                // the edge (1, -1, 0) becomes (2, -1, 0), whose dot product is still 0. A
                // mirroring scale flips the normal together with the vertices, so it keeps
                // pointing outward.
                Vec3 inv = SafeScale(s);
                inv = {1.0f / inv.x, 1.0f / inv.y, 1.0f / inv.z};
                p.vertices.resize(hull.vertices.size());
                // The bounds start inside out, so the first vertex replaces both ends.
                w.min = Vec3(1e30f, 1e30f, 1e30f);
                w.max = -w.min;
                for (size_t i = 0; i < hull.vertices.size(); ++i) {
                    Vec3 v = w.position + w.rotation * Vec3::Scale(s, hull.vertices[i]);
                    p.vertices[i] = v;
                    w.min = Vec3::Min(w.min, v);
                    w.max = Vec3::Max(w.max, v);
                }
                p.planes.resize(hull.faces.size());
                p.triangles.resize(hull.faces.size());
                for (size_t i = 0; i < hull.faces.size(); ++i) {
                    const auto& f = hull.faces[i];
                    Vec3 n = (w.rotation * Vec3::Scale(f.normal, inv)).Normalized();
                    // The offset is taken from a corner already in world space, which accounts for
                    // position, rotation and scale at once.
                    p.planes[i] = Vec4(n, Vec3::Dot(n, p.vertices[static_cast<size_t>(f.a)]));
                    p.triangles[i] = {f.a, f.b, f.c};
                }
                p.edges = hull.edges;
                // There is one face per hull polygon but one plane per hull triangle, so an index
                // into one list is no index into the other.
                p.faces.resize(hull.polygons.size());
                for (size_t i = 0; i < hull.polygons.size(); ++i) {
                    const auto& poly = hull.polygons[i];
                    Vec3 n = (w.rotation * Vec3::Scale(poly.normal, inv)).Normalized();
                    int corner = hull.polygonIndices[static_cast<size_t>(poly.first)];
                    p.faces[i] = {n, Vec3::Dot(n, p.vertices[static_cast<size_t>(corner)]), poly.first, poly.count};
                }
                // Vertices keep the hull's order, so its corner indices can be copied as they are.
                p.faceIndices = hull.polygonIndices;
                p.axes.resize(hull.axes.size());
                for (size_t i = 0; i < hull.axes.size(); ++i) {
                    p.axes[i] = (w.rotation * Vec3::Scale(hull.axes[i], inv)).Normalized();
                }
                p.edgeDirections.resize(hull.edgeDirections.size());
                for (size_t i = 0; i < hull.edgeDirections.size(); ++i) {
                    p.edgeDirections[i] = (w.rotation * Vec3::Scale(hull.edgeDirections[i], s)).Normalized();
                }
            } else {
                // Only bounds are built here; the triangles stay in mesh space, and queries bring
                // their point or ray there. Turning the eight corners of the mesh's box encloses
                // the mesh, though not always tightly.
                Vec3 mn = m_mesh->BoundsMin(), mx = m_mesh->BoundsMax();
                w.min = Vec3(1e30f, 1e30f, 1e30f);
                w.max = -w.min;
                for (int i = 0; i < 8; ++i) {
                    Vec3 c{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
                    Vec3 v = w.position + w.rotation * Vec3::Scale(s, c);
                    w.min = Vec3::Min(w.min, v);
                    w.max = Vec3::Max(w.max, v);
                }
            }
            break;
        }
    }
}

Bounds PhysicsShape::WorldBounds() const {
    const WorldShape& w = World();
    return {(w.min + w.max) * 0.5f, (w.max - w.min) * 0.5f};
}

Vec3 PhysicsShape::ClosestPoint(Vec3 point) const {
    if (m_type == ShapeType::Mesh && !m_convex) {
        if (!HasMeshGeometry()) return point;
        const WorldShape& w = World();
        Vec3 s = SafeScale(w.scale);
        // Undoes the pose in reverse order: position, then rotation, then scale.
        Vec3 local = w.rotation.Inverse() * (point - w.position);
        local = {local.x / s.x, local.y / s.y, local.z / s.z};
        Vec3 q = m_mesh->ClosestPoint(local);
        return w.position + w.rotation * Vec3::Scale(s, q);
    }
    if (m_type == ShapeType::Mesh && !HasMeshGeometry()) return point;
    Vec3 closest, normal;
    float d = SignedDistance(*this, point, closest, normal);
    return d <= 0 ? point : closest;
}

bool PhysicsShape::Raycast(const Ray& ray, float maxDistance, ShapeHit& hit) const {
    Vec3 dir = ray.direction.Normalized();
    // The direction has unit length, so t below is a distance in world units. The negated test
    // also refuses a NaN distance, while infinity passes; hit is left untouched on every miss.
    if (dir.SqrLength() == 0 || !(maxDistance >= 0)) return false;
    const WorldShape& w = World();
    float t = 0;
    Vec3 normal;
    Vec2 uv;
    int triangle = -1;
    Vec3 bary;
    switch (m_type) {
        case ShapeType::Sphere:
            if (!RaySphere(ray.origin, dir, w.center, w.radius, maxDistance, t, normal)) return false;
            break;
        case ShapeType::Capsule:
            if (!RayCapsule(ray.origin, dir, w.p0, w.p1, w.radius, maxDistance, t, normal)) return false;
            break;
        case ShapeType::Box:
            if (!RayBox(ray.origin, dir, w.center, w.rotation, w.half, maxDistance, t, normal)) return false;
            break;
        case ShapeType::Mesh: {
            if (!HasMeshGeometry()) return false;
            if (m_convex) {
                // Clips the ray to the span behind all planes. For a hull from x = 2 to 4 and a
                // ray from 0 along +x, the -x plane gives tEnter = 2 and the +x plane tExit = 4,
                // so the hit is at 2. As tExit starts at maxDistance, a limit of 1 makes it a
                // miss.
                float tEnter = 0, tExit = maxDistance;
                bool inside = true;
                for (const Vec4& pl : w.poly.planes) {
                    Vec3 n = pl.Xyz();
                    float dist = Vec3::Dot(n, ray.origin) - pl.w;
                    float denom = Vec3::Dot(n, dir);
                    if (dist > 0) inside = false;
                    if (std::fabs(denom) < 1e-12f) {
                        // A ray parallel to a plane and in front of it can never get behind it;
                        // one already behind is not limited by it.
                        if (dist > 0) return false;
                        continue;
                    }
                    float tp = -dist / denom;
                    if (denom < 0) {
                        if (tp > tEnter) {
                            tEnter = tp;
                            normal = n;
                        }
                    } else {
                        // For a ray that starts in front of this plane and points away, tp is
                        // negative, so tExit drops below tEnter and the ray misses.
                        tExit = std::min(tExit, tp);
                    }
                    if (tEnter > tExit) return false;
                }
                if (inside) return false;
                t = tEnter;
                break;
            }
            Vec3 s = SafeScale(w.scale);
            Quat inv = w.rotation.Inverse();
            Vec3 o = inv * (ray.origin - w.position);
            Vec3 d = inv * dir;
            o = {o.x / s.x, o.y / s.y, o.z / s.z};
            // The direction is not normalized again, so the same t marks the same point in both
            // spaces. At scale 2, (1, 0, 0) becomes (0.5, 0, 0) and reaches mesh x = 2 at t = 4,
            // which is world x = 4.
            d = {d.x / s.x, d.y / s.y, d.z / s.z};
            TriangleMesh::RayHit meshHit;
            if (!m_mesh->Raycast(o, d, maxDistance, meshHit)) return false;
            t = meshHit.t;
            triangle = meshHit.triangle;
            bary = meshHit.barycentric;
            uv = m_mesh->TextureCoord(triangle, bary);
            Vec3 a, b, c;
            m_mesh->Triangle(triangle, a, b, c);
            Vec3 ln = Vec3::Cross(b - a, c - a);
            normal = (w.rotation * Vec3{ln.x / s.x, ln.y / s.y, ln.z / s.z}).Normalized();
            // Triangles can be hit from both sides, and the normal is turned to face back along
            // the ray.
            if (Vec3::Dot(normal, dir) > 0) normal = -normal;
            break;
        }
    }
    hit.shape = const_cast<PhysicsShape*>(this);
    hit.distance = t;
    hit.point = ray.origin + dir * t;
    hit.normal = normal;
    hit.textureCoord = uv;
    // Stays -1 for everything but a non-convex mesh, and the texture and barycentric coordinates
    // then keep their initial values.
    hit.triangleIndex = triangle;
    hit.barycentricCoordinate = bary;
    return true;
}

}  // namespace platform
