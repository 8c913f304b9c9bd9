#pragma once
// Closest-point and ray primitives shared by the shapes, the narrow phase and the mesh tree.

#include "platform/core/math.h"

namespace platform::physics_detail {

// Closest point of triangle abc to p; `bary` receives its weights for a, b and c.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3* bary = nullptr);
// Closest point of segment ab to p; `t` receives its parameter in [0, 1].
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t = nullptr);
// Closest points of segments p1q1 and p2q2; returns their squared distance.
float ClosestPointsSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t, Vec3& c1, Vec3& c2);

// Ray against an axis-aligned box; `tEnter` is where it enters (0 when it starts inside).
bool RayAabb(Vec3 origin, Vec3 invDirection, Vec3 min, Vec3 max, float maxT, float& tEnter);
// Both faces count. `u`, `v` are the weights of b and c.
bool RayTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxT, float& t, float& u, float& v);
// Rays starting inside a solid miss it, as with every solid collider.
bool RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float maxT, float& t, Vec3& normal);
bool RayCapsule(Vec3 origin, Vec3 direction, Vec3 p0, Vec3 p1, float radius, float maxT, float& t, Vec3& normal);
// Box given by its centre, rotation and half extents.
bool RayBox(Vec3 origin, Vec3 direction, Vec3 center, const Quat& rotation, Vec3 half, float maxT, float& t,
            Vec3& normal);

// Two unit vectors completing n to an orthonormal basis, always chosen the same way.
void TangentBasis(Vec3 n, Vec3& t1, Vec3& t2);

inline Vec3 SafeInverse(Vec3 d) {
    auto inv = [](float v) { return std::fabs(v) > 1e-20f ? 1.0f / v : (v >= 0 ? 1e30f : -1e30f); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

}  // namespace platform::physics_detail
