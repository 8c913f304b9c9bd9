#pragma once
// Contact generation between two shapes in their current world poses.

#include "platform/physics/shape.h"

namespace platform::physics_detail {

inline constexpr int kMaxManifoldPoints = 4;

struct Manifold {
    ContactPointData points[kMaxManifoldPoints];
    int count = 0;
    float MinSeparation() const;
};

// Fills `out` with up to four points closer than `margin` (normals from a to b). False when the
// shapes are further apart than the margin, or when the pair has no contact model (two
// non-convex meshes).
// Two polyhedra may pass `separatingAxis`, kept per pair from one step to the next (-1 at
// first): the axis that parted them last time is tried first, and the one found is left there.
// The answer is the same with or without it.
bool Collide(const PhysicsShape& a, const PhysicsShape& b, float margin, Manifold& out,
             int* separatingAxis = nullptr);

// Signed distance from p to a solid convex shape (sphere, capsule, box, convex mesh): negative
// inside. `closest` is the nearest surface point and `normal` the outward normal there.
float SignedDistance(const PhysicsShape& shape, Vec3 p, Vec3& closest, Vec3& normal);

}  // namespace platform::physics_detail
