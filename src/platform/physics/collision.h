#pragma once
// What the contact hooks and ray casts of the scene report: the other collider, its body and
// object, the contact points, and how hard the two met.

#include <span>

#include "platform/core/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // points away from the other collider, towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid during the hook that receives it.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::span<const ContactPoint> contacts;  // empty on exit
    Vec3 relativeVelocity;  // the other body's velocity minus this one's, before the contact was resolved
    Vec3 impulse;           // what the contact gave this side during the step

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Vec2 textureCoord;       // non-convex mesh colliders with texture coordinates, else (0, 0)
    int triangleIndex = -1;  // non-convex mesh colliders, else -1
    Vec3 barycentricCoordinate;
};

}  // namespace platform
