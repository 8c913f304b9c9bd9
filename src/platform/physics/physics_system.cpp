/*
 * Ties scene components to a PhysicsWorld. A fixed step runs in a set order: changed transforms
 * and settings go into the bodies and shapes, the simulation steps, poses of awake bodies go back
 * to the transforms, and the step's contact events go to the component hooks. Remembered transform
 * versions keep a pose written back from being read in again as a move by game code. Ray queries
 * run the same sync first. Shapes carry their collider as user data, which is how events and hits
 * find their way back to the scene.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/narrow_phase.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {
// Pose of `t` relative to the body's transform `root`, from local values alone, so that moving
// the body does not disturb it with rounding.
void RelativePose(const Transform& t, const Transform& root, Vec3& position, Quat& rotation) {
    // Starts from identity, which is the answer when `t` is the root itself. Each turn of the loop
    // then expresses the pose one level higher: a child at (1, 0, 0) under an unrotated, unscaled
    // parent at (0, 2, 0) goes from (1, 0, 0) to (1, 2, 0).
    position = Vec3();
    rotation = Quat();
    const Transform* at = &t;
    // Stops at the root before using the root's own local pose, since the result is relative to
    // it. The null test ends the walk if the root is not an ancestor.
    while (at != nullptr && at != &root) {
        position = at->GetLocalPosition() + at->GetLocalRotation() * Vec3::Scale(at->GetLocalScale(), position);
        rotation = at->GetLocalRotation() * rotation;
        at = at->GetParent();
    }
    // The loop leaves out the scale of the root and of its parents, so the offset gets it here:
    // (1, 0, 0) under a root scaled by 2 becomes (2, 0, 0).
    position = Vec3::Scale(root.GetLossyScale(), position);
}
}  // namespace

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* system = world.GetSystem<PhysicsSystem>()) return *system;
    PhysicsSystem& system = world.AddSystem(std::make_unique<PhysicsSystem>());
    // HooksAllowed needs this pointer to recognise the teardown of the World; while it is null,
    // hooks are allowed.
    system.m_world = &world;
    return system;
}

PhysicsSystem::~PhysicsSystem() {
    // Walks m_shapeOwners and not m_colliders, because a disabled collider leaves the second list
    // but may still hold a shape. The members, m_physics among them, are destroyed after this body
    // has run.
    for (Collider* c : m_shapeOwners) {
        c->m_shape = nullptr;
        c->m_system = nullptr;
        c->m_attached = nullptr;
    }
    for (Rigidbody* rb : m_bodies) {
        rb->m_body = nullptr;
        rb->m_system = nullptr;
    }
}

// A second call with the same collider changes nothing, so one Unregister is enough to undo it.
void PhysicsSystem::Register(Collider* collider) {
    if (std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end()) {
        m_colliders.push_back(collider);
    }
}

void PhysicsSystem::Unregister(Collider* collider) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), collider), m_colliders.end());
}

void PhysicsSystem::Register(Rigidbody* body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end()) m_bodies.push_back(body);
}

void PhysicsSystem::Unregister(Rigidbody* body) {
    m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), body), m_bodies.end());
}

void PhysicsSystem::SyncTransforms() {
    for (Rigidbody* rb : m_bodies) SyncBody(*rb);
    for (Collider* c : m_colliders) SyncCollider(*c);
}

void PhysicsSystem::SyncBody(Rigidbody& rb) {
    if (!rb.m_body) return;
    rb.ApplySettings();
    const Transform& t = rb.GetTransform();
    // WriteBack stores the version its own write produced, so this is true only for moves made
    // elsewhere. Without the test each sync would set the pose again.
    if (t.Version() != rb.m_transformVersion) {
        rb.m_body->SetPose(t.GetPosition(), t.GetRotation());
        rb.m_transformVersion = t.Version();
    }
}

void PhysicsSystem::SyncCollider(Collider& c) {
    if (!c.m_shape) return;
    PhysicsShape& shape = *c.m_shape;
    const Transform& t = c.GetTransform();
    // m_parentSeen is left alone while the collider is inactive, so a change of parent in that
    // time is still noticed once it is active again.
    if (t.GetParent() != c.m_parentSeen && c.IsActiveAndEnabled()) {
        // Moved under another object: it may belong to another body now.
        c.m_parentSeen = t.GetParent();
        c.Attach(c.FindBody());
    }
    if (!c.m_poseKnown || t.Version() != c.m_transformVersion) {
        c.m_transformVersion = t.Version();
        c.m_poseKnown = true;
        // An attached shape is placed relative to its body and a free one in world space. The
        // scale is the world scale in both cases.
        if (c.m_attached) {
            Vec3 p;
            Quat r;
            RelativePose(t, c.m_attached->GetTransform(), p, r);
            shape.SetPose(p, r, t.GetLossyScale());
        } else {
            shape.SetPose(t.GetPosition(), t.GetRotation(), t.GetLossyScale());
        }
    }
    if (shape.Layer() != c.GetGameObject()->GetLayer()) shape.SetLayer(c.GetGameObject()->GetLayer());
    if (shape.IsTrigger() != c.m_isTrigger) shape.SetTrigger(c.m_isTrigger);
    shape.SetMaterial(c.m_material);
    c.RefreshGeometry();
}

void PhysicsSystem::OnFixedStep(World& world, float fixedDeltaTime) {
    (void)world;
    SyncTransforms();
    m_physics.Step(fixedDeltaTime);
    // Step empties the event list, so the cursor must return to 0: left at 5, it would skip the
    // first five events of the new step. WriteBack comes before Dispatch so that hooks see the
    // transforms after the step.
    m_delivered = 0;
    WriteBack();
    Dispatch();
}

void PhysicsSystem::OnEndOfFrame(World& world) {
    (void)world;
    m_frameEnding = true;
}

void PhysicsSystem::OnDraw(World& world) {
    (void)world;
    m_frameEnding = false;
}

bool PhysicsSystem::HooksAllowed() const {
    // The destroy phase alone does not forbid hooks: inside a frame m_frameEnding is true and
    // exits still go out. Outside a frame the same phase means teardown.
    return !(m_world && m_world->CurrentPhase() == FramePhase::Destroy && !m_frameEnding);
}

void PhysicsSystem::WriteBack() {
    for (Rigidbody* rb : m_bodies) {
        const PhysicsBody& body = *rb->m_body;
        Transform& t = rb->GetTransform();
        if (t.Version() == rb->m_transformVersion && body.Position() == t.GetPosition() &&
            body.Rotation() == t.GetRotation())
            continue;
        if (body.IsSleeping()) continue;
        t.SetPositionAndRotation(body.Position(), body.Rotation());
        // Records the system's own write, so that the next SyncBody does not take it for a move.
        rb->m_transformVersion = t.Version();
    }
}

void PhysicsSystem::Dispatch() {
    // Hooks may disable colliders, which queues more events; they are delivered in turn, and
    // a nested call simply carries on with the same queue.
    const auto& events = m_physics.Events();
    if (!HooksAllowed()) {
        // Marks the events as delivered instead of keeping them, so they do not surface in a later
        // call.
        m_delivered = events.size();
        return;
    }
    while (m_delivered < events.size()) {
        // Copied, because a hook can append events and make the vector move its storage. The
        // cursor advances before the hook runs, so a nested Dispatch starts with the next event
        // and does not repeat this one.
        ContactEvent event = events[m_delivered++];
        // EndPairsOf cancels events of ended pairs, and DestroyShape nulls the pointers to a shape
        // that is gone.
        if (event.cancelled || !event.a || !event.b) continue;
        Deliver(event);
    }
}

void PhysicsSystem::Deliver(const ContactEvent& event) {
    auto* ca = static_cast<Collider*>(event.a->UserData());
    auto* cb = static_cast<Collider*>(event.b->UserData());
    if (!ca || !cb) return;
    const bool exit = event.type == ContactEventType::TriggerExit || event.type == ContactEventType::CollisionExit;
    const bool trigger = event.type == ContactEventType::TriggerEnter || event.type == ContactEventType::TriggerStay ||
                         event.type == ContactEventType::TriggerExit;
    // A hook that switched one of the two off ends the delivery (its exit follows in the queue).
    auto stillValid = [&] {
        // An exit passes even with a disabled shape, since switching a collider off is one of the
        // things that cause it.
        return exit || (ca->m_shape && cb->m_shape && ca->m_shape->Enabled() && cb->m_shape->Enabled());
    };
    // Every enabled component of the collider's object, then of its body's object.
    auto deliverTo = [&](Collider& self, auto&& call) {
        GameObject* objects[2] = {self.GetGameObject(), nullptr};
        // The second slot stays null when the body sits on the collider's own object; otherwise
        // its components would get each hook twice.
        if (self.m_attached && self.m_attached->GetGameObject() != objects[0]) objects[1] = self.m_attached->GetGameObject();
        for (GameObject* object : objects) {
            if (!object) continue;
            // The count is read again on each turn, as a hook may add or remove components.
            for (size_t i = 0; i < object->ComponentCount(); ++i) {
                Component* c = object->GetComponentAt(i);
                // The cheap flags first: IsDestroyed walks up the hierarchy.
                if (!c || !c->IsActiveAndEnabled() || c->IsDestroyed()) continue;
                if (!stillValid()) return;
                call(*c);
            }
        }
    };
    if (trigger) {
        for (int side = 0; side < 2; ++side) {
            Collider& self = side == 0 ? *ca : *cb;
            Collider& other = side == 0 ? *cb : *ca;
            deliverTo(self, [&](Component& c) {
                switch (event.type) {
                    case ContactEventType::TriggerEnter: c.OnTriggerEnter(other); break;
                    case ContactEventType::TriggerStay: c.OnTriggerStay(other); break;
                    default: c.OnTriggerExit(other); break;
                }
            });
        }
        return;
    }
    // The span points into the event points of the physics world. PushExit adds events but no
    // points, so a hook that switches a collider off does not disturb it.
    std::span<const ContactPointData> points = m_physics.Points(event);
    for (int side = 0; side < 2; ++side) {
        Collider& self = side == 0 ? *ca : *cb;
        Collider& other = side == 0 ? *cb : *ca;
        // Normals go from a to b; each side sees them pointing at itself.
        const float sign = side == 0 ? -1.0f : 1.0f;
        // Lives only for this side's delivery; a hook that wants the points later has to copy
        // them.
        ContactPoint contacts[physics_detail::kMaxManifoldPoints];
        size_t count = std::min(points.size(), static_cast<size_t>(physics_detail::kMaxManifoldPoints));
        for (size_t i = 0; i < count; ++i) {
            contacts[i] = {points[i].point, points[i].normal * sign, points[i].separation, &self, &other};
        }
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.m_attached;
        collision.gameObject = other.GetGameObject();
        collision.transform = &other.GetTransform();
        collision.contacts = std::span<const ContactPoint>(contacts, count);
        // The event holds the velocity of b minus that of a; each side gets the other's velocity
        // minus its own. With a at rest and b moving at (0, -3, 0), a sees (0, -3, 0) and b sees
        // (0, 3, 0). The impulse is turned likewise into the one acting on the receiver.
        collision.relativeVelocity = event.relativeVelocity * -sign;
        collision.impulse = event.impulse * sign;
        deliverTo(self, [&](Component& c) {
            switch (event.type) {
                case ContactEventType::CollisionEnter: c.OnCollisionEnter(collision); break;
                case ContactEventType::CollisionStay: c.OnCollisionStay(collision); break;
                default: c.OnCollisionExit(collision); break;
            }
        });
    }
}

RaycastHit PhysicsSystem::ToHit(const ShapeHit& hit) const {
    RaycastHit out;
    out.collider = static_cast<Collider*>(hit.shape->UserData());
    out.rigidbody = out.collider ? out.collider->m_attached : nullptr;
    if (out.rigidbody) {
        out.transform = &out.rigidbody->GetTransform();
    } else if (out.collider) {
        out.transform = &out.collider->GetTransform();
    }
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.textureCoord = hit.textureCoord;
    out.triangleIndex = hit.triangleIndex;
    out.barycentricCoordinate = hit.barycentricCoordinate;
    return out;
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                            QueryTriggerInteraction triggers) {
    SyncTransforms();
    // Takes the nearest hit that has a collider. The single-hit query of PhysicsWorld would not
    // do, as its nearest shape may carry no user data. On failure `hit` is left untouched.
    for (const ShapeHit& h : m_physics.RaycastAll(ray, maxDistance, mask, triggers)) {
        if (!h.shape->UserData()) continue;
        hit = ToHit(h);
        return true;
    }
    return false;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                  QueryTriggerInteraction triggers) {
    SyncTransforms();
    std::vector<RaycastHit> out;
    for (const ShapeHit& h : m_physics.RaycastAll(ray, maxDistance, mask, triggers)) {
        if (h.shape->UserData()) out.push_back(ToHit(h));
    }
    return out;
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The setting is stored by shape id, so it ends when either shape is destroyed. A null shape
    // makes the call do nothing.
    m_physics.IgnoreCollision(a.Shape(), b.Shape(), ignore);
}

bool PhysicsSystem::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return m_physics.GetIgnoreCollision(a.Shape(), b.Shape());
}

}  // namespace platform
