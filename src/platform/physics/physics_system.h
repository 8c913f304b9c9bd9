#pragma once
// The physics of one scene World: keeps the physics world in step with the objects' transforms,
// simulates at the World's fixed step, moves dynamic bodies' transforms, and calls the contact
// hooks (OnTriggerEnter/Stay/Exit, OnCollisionEnter/Stay/Exit) on every enabled component of
// both objects, and of a collider's Rigidbody object when the collider sits below it.
//
// Stay is called on every step while two colliders touch. Exit is also called at once when a
// collider stops taking part (disabled, its object deactivated or destroyed, its body removed),
// while both colliders still exist.
//
// Triggers report contacts with any collider when at least one of the two has a Rigidbody
// (kinematic ones count); collisions need at least one dynamic body. While the World itself
// is being destroyed no hooks are called.

#include <limits>
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace platform {

class Collider;
class Rigidbody;

class PhysicsSystem : public IWorldSystem {
public:
    PhysicsSystem() = default;
    // Colliders and bodies still holding parts of this world forget them.
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The World's physics, added on first use.
    static PhysicsSystem& Of(World& world);

    PhysicsWorld& GetPhysicsWorld() { return m_physics; }
    const PhysicsWorld& GetPhysicsWorld() const { return m_physics; }

    // Queries see the transforms as they are now (moved objects are brought up to date first).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::DefaultRaycastLayers(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Stops (or restarts) contacts between two colliders; any touch they have ends at the next
    // step with the exit hooks.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { m_physics.IgnoreLayerCollision(a, b, ignore); }
    bool GetIgnoreLayerCollision(int a, int b) const { return m_physics.GetIgnoreLayerCollision(a, b); }

    Vec3 GetGravity() const { return m_physics.Gravity(); }
    void SetGravity(Vec3 gravity) { m_physics.SetGravity(gravity); }

    // Brings the physics world up to date with moved transforms, changed layers and fields.
    void SyncTransforms();
    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);

    void OnFixedStep(World& world, float fixedDeltaTime) override;
    void OnEndOfFrame(World& world) override;
    void OnDraw(World& world) override;

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // Calls the hooks for every contact event not yet delivered.
    void Dispatch();
    void Deliver(const ContactEvent& event);
    void WriteBack();
    RaycastHit ToHit(const ShapeHit& hit) const;
    // False while the World tears itself down: its destroy phase then runs outside any frame.
    bool HooksAllowed() const;

    World* m_world = nullptr;
    bool m_frameEnding = false;  // between the end of a frame and its drawing: its destroy phase
    PhysicsWorld m_physics;
    std::vector<Collider*> m_colliders;  // enabled ones, in the order they were enabled
    std::vector<Collider*> m_shapeOwners;  // every collider holding a shape
    std::vector<Rigidbody*> m_bodies;
    size_t m_delivered = 0;               // events of m_physics already dispatched
    std::vector<ContactPoint> m_contacts; // the contact points handed to the current hook
};

// The same calls through the World, as game code reads them: Physics::Raycast(GetWorld(), ...).
namespace Physics {
inline bool Raycast(World& world, const Ray& ray, RaycastHit& hit,
                    float maxDistance = std::numeric_limits<float>::infinity(),
                    LayerMask mask = LayerMask::DefaultRaycastLayers(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return PhysicsSystem::Of(world).Raycast(ray, hit, maxDistance, mask, triggers);
}
inline std::vector<RaycastHit> RaycastAll(World& world, const Ray& ray,
                                          float maxDistance = std::numeric_limits<float>::infinity(),
                                          LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return PhysicsSystem::Of(world).RaycastAll(ray, maxDistance, mask, triggers);
}
inline void IgnoreCollision(World& world, Collider& a, Collider& b, bool ignore = true) {
    PhysicsSystem::Of(world).IgnoreCollision(a, b, ignore);
}
inline void IgnoreLayerCollision(World& world, int a, int b, bool ignore = true) {
    PhysicsSystem::Of(world).IgnoreLayerCollision(a, b, ignore);
}
inline bool GetIgnoreLayerCollision(World& world, int a, int b) {
    return PhysicsSystem::Of(world).GetIgnoreLayerCollision(a, b);
}
}  // namespace Physics

}  // namespace platform
