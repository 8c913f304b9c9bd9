#pragma once
// Small value types shared by the physics world and the components on top of it.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

namespace platform {

class PhysicsShape;
template <typename T>
class FieldList;

// How AddForce and AddTorque change a body: Force and Acceleration act over the step (Force is
// divided by the mass), Impulse and VelocityChange act at once (Impulse is divided by the mass).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
// Names for data ("Impulse"), so that serialised fields can hold a ForceMode.
std::span<const std::pair<std::string_view, ForceMode>> EnumEntries(ForceMode);

// Whether a query sees trigger volumes; UseGlobal follows PhysicsWorld::QueriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

enum class ShapeType { Sphere, Box, Capsule, Mesh };

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };
std::span<const std::pair<std::string_view, PhysicMaterialCombine>> EnumEntries(PhysicMaterialCombine);

// Surface response of a collider. Of two touching colliders the combine mode with the higher
// value wins (Maximum over Multiply over Minimum over Average).
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static void Describe(FieldList<PhysicMaterial>& fields);
};

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// One point of contact between two shapes. `normal` points from the first shape of the pair to
// the second; `separation` is negative while they overlap.
struct ContactPointData {
    Vec3 point;
    Vec3 normal;
    float separation = 0;
};

// Result of a ray cast against the world or one shape.
struct ShapeHit {
    PhysicsShape* shape = nullptr;
    Vec3 point;
    Vec3 normal;  // faces back along the ray
    float distance = 0;
    Vec2 textureCoord;     // mesh colliders with texture coordinates only, else (0, 0)
    int triangleIndex = -1;  // non-convex mesh colliders only
    Vec3 barycentricCoordinate;
};

}  // namespace platform
