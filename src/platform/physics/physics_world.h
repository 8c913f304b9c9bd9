#pragma once
// A small deterministic rigid-body world: shapes with or without bodies, a sort-and-sweep broad
// phase, contact generation, a sequential-impulse solver with friction, restitution and sleeping,
// trigger volumes, a layer matrix, ignored shape pairs, and ray casts. Every list is kept in
// creation order, so the same calls always give the same results.
//
// Contact events (enter, stay every step, exit) are gathered per shape pair; the owner reads them
// after each step. Disabling or destroying a shape ends its contacts at once with exit events.

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/layers.h"
#include "platform/physics/shape.h"

namespace platform {

enum class ContactEventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

// One pair's news of a step. `a` has the lower id. A shape destroyed since reads as null.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    uint32_t idA = 0, idB = 0;
    uint32_t firstPoint = 0, pointCount = 0;
    Vec3 relativeVelocity;  // velocity of b's body minus a's, before the contact was resolved
    Vec3 impulse;           // impulse the solver gave b in this step (a received the opposite)
    bool cancelled = false; // the pair ended before this event was read
};

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 0.02f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsBody* CreateBody(Vec3 position = {}, Quat rotation = {});
    // Shapes of the body stay in the world, fixed where they are.
    void DestroyBody(PhysicsBody* body);
    // A sphere of radius 0.5 until its geometry is set.
    PhysicsShape* CreateShape(PhysicsBody* body = nullptr);
    void DestroyShape(PhysicsShape* shape);
    // Moves a shape to another body (or to none); its pose is then relative to the new owner.
    void SetShapeBody(PhysicsShape* shape, PhysicsBody* body);

    void Step(float dt = kFixedStep);

    // Events of the last step plus those queued since (exits of disabled shapes).
    const std::vector<ContactEvent>& Events() const { return m_events; }
    std::span<const ContactPointData> Points(const ContactEvent& event) const;
    void ClearEvents();

    Vec3 Gravity() const { return m_gravity; }
    void SetGravity(Vec3 gravity);
    int SolverIterations() const { return m_iterations; }
    void SetSolverIterations(int iterations) { m_iterations = std::max(1, iterations); }
    // Contacts approaching slower than this do not bounce.
    float BounceThreshold() const { return m_bounceThreshold; }
    void SetBounceThreshold(float speed) { m_bounceThreshold = std::max(0.0f, speed); }
    // Mass-normalised kinetic energy below which a body falls asleep after a short while.
    float SleepThreshold() const { return m_sleepThreshold; }
    void SetSleepThreshold(float energy) { m_sleepThreshold = std::max(0.0f, energy); }
    bool QueriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    // Shapes closer than this count as touching.
    float ContactOffset() const { return m_contactOffset; }

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return m_layers.GetIgnoreLayerCollision(a, b); }
    const LayerCollisionMatrix& LayerMatrix() const { return m_layers; }
    void IgnoreCollision(PhysicsShape* a, PhysicsShape* b, bool ignore = true);
    bool GetIgnoreCollision(const PhysicsShape* a, const PhysicsShape* b) const;

    // Nearest hit within maxDistance. Rays that start inside a solid shape do not see it.
    bool Raycast(const Ray& ray, ShapeHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                 LayerMask mask = LayerMask::DefaultRaycastLayers(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every hit, nearest first.
    std::vector<ShapeHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    size_t BodyCount() const { return m_bodies.size(); }
    size_t ShapeCount() const { return m_shapes.size(); }
    // Active pairs (touching or overlapping) right now.
    size_t ContactPairCount() const;

private:
    friend class PhysicsShape;
    friend class PhysicsBody;
    struct Pair;
    struct Candidate;
    struct SolverRow;
    struct SolverContact;
    struct SolverPair;

    void ShapeChanged(PhysicsShape* shape);
    // Something WantsPair reads changed: layers, triggers, kinds of body, ignored pairs, shapes.
    void PairFilterChanged() { ++m_pairFilterVersion; }
    void EndPairsOf(const PhysicsShape* shape, bool wakeOthers);
    void EndPairsOfBody(const PhysicsBody* body);
    void PushExit(const Pair& pair);
    bool WantsPair(const PhysicsShape* a, const PhysicsShape* b, bool& trigger) const;
    void FindCandidates(float dt);
    void UpdatePairs(float dt);
    void Solve(float dt);
    void IntegratePositions(float dt);
    void UpdateSleep(float dt);
    static uint64_t Key(uint32_t a, uint32_t b) { return physics_detail::BroadPhase::Key(a, b); }

    std::vector<std::unique_ptr<PhysicsBody>> m_bodies;    // creation order
    std::vector<std::unique_ptr<PhysicsShape>> m_shapes;   // creation order
    uint32_t m_nextBodyId = 1;
    uint32_t m_nextShapeId = 1;
    Vec3 m_gravity{0, -9.81f, 0};
    int m_iterations = 6;
    float m_bounceThreshold = 2.0f;
    float m_sleepThreshold = 0.005f;
    bool m_queriesHitTriggers = true;
    float m_contactOffset = 0.01f;
    LayerCollisionMatrix m_layers;
    std::vector<uint64_t> m_ignoredPairs;  // sorted
    std::vector<Pair> m_pairs;             // sorted by key
    std::vector<Candidate> m_candidates;
    uint32_t m_pairFilterVersion = 1;  // resting pairs checked at another version are checked again
    std::vector<ContactEvent> m_events;
    std::vector<ContactPointData> m_eventPoints;
    struct Scratch;
    std::unique_ptr<Scratch> m_scratch;
};

}  // namespace platform
