/*
 * Holds the physics settings of a component and passes them to a body that exists only while the
 * component is enabled. Setters keep the value in the component and forward it when there is a
 * body, so settings survive disabling and ApplySettings copies them into the next body.
 * Velocities, forces and sleep live in the body alone: without one they read as zero or false, and
 * writes to them are dropped. Poses fall back to the transform instead, and m_transformVersion
 * notes which state of the transform the body was last matched with.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace platform {

// OnDisable leaves m_body null, so a body is destroyed here only when the component goes away
// without having been disabled first.
Rigidbody::~Rigidbody() {
    if (m_body && m_system) m_system->GetPhysicsWorld().DestroyBody(m_body);
}

// Needs a body. A setter is called only where the body's value differs from the stored one, so
// repeating this with unchanged settings does not disturb the body.
void Rigidbody::ApplySettings() {
    PhysicsBody& b = *m_body;
    if (b.Mass() != m_mass) b.SetMass(m_mass);
    if (b.Drag() != m_drag) b.SetDrag(m_drag);
    if (b.AngularDrag() != m_angularDrag) b.SetAngularDrag(m_angularDrag);
    if (b.UseGravity() != m_useGravity) b.SetUseGravity(m_useGravity);
    if (b.IsKinematic() != m_isKinematic) b.SetKinematic(m_isKinematic);
    if (b.DetectCollisions() != m_detectCollisions) b.SetDetectCollisions(m_detectCollisions);
    if (static_cast<uint32_t>(b.Constraints()) != m_constraints) b.SetConstraints(GetConstraints());
    if (b.MaxAngularVelocity() != m_maxAngularVelocity) b.SetMaxAngularVelocity(m_maxAngularVelocity);
    // A refused value (a mass of zero) is not asked for again every step.
    m_mass = b.Mass();
}

void Rigidbody::OnEnable() {
    m_system = &PhysicsSystem::Of(GetWorld());
    Transform& t = GetTransform();
    m_body = m_system->GetPhysicsWorld().CreateBody(t.GetPosition(), t.GetRotation());
    m_body->SetUserData(this);
    ApplySettings();
    // Read after the body was created from this same transform, so the two count as matched from
    // the start.
    m_transformVersion = t.Version();
    m_system->Register(this);
    // These colliders chose their owner before this body existed, so each is asked to choose
    // again. FindBody decides, and a collider below a nearer Rigidbody need not end up here.
    for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>()) {
        if (c->IsActiveAndEnabled() && c->m_shape) c->Attach(c->FindBody());
    }
    m_system->Dispatch();
}

void Rigidbody::OnDisable() {
    if (!m_body || !m_system) return;
    PhysicsBody* body = m_body;
    m_body = nullptr;  // so that the colliders look past this one
    // Goes by the recorded attachment and not by the hierarchy, so a collider that was moved
    // elsewhere in the tree is still found.
    for (Collider* c : m_system->m_colliders) {
        if (c->m_attached == this) c->Attach(c->FindBody());
    }
    // The body goes last, after its colliders have been given their new owner; the local copy
    // keeps it reachable once m_body is null.
    m_system->GetPhysicsWorld().DestroyBody(body);
    m_system->Unregister(this);
    m_system->Dispatch();
}

void Rigidbody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused along with 0 and negative values; the second
    // test catches infinity.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Rigidbody of \"{0}\": mass {1} must be a positive number; keeping {2}.", GetGameObject()->GetName(),
                   mass, m_mass);
        return;
    }
    m_mass = mass;
    if (m_body) m_body->SetMass(mass);
}

void Rigidbody::SetDrag(float drag) {
    // Negative drag becomes 0, and so does NaN, because std::max returns its first argument when
    // the comparison is false.
    m_drag = std::max(0.0f, drag);
    if (m_body) m_body->SetDrag(m_drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = std::max(0.0f, drag);
    if (m_body) m_body->SetAngularDrag(m_angularDrag);
}

void Rigidbody::SetUseGravity(bool use) {
    m_useGravity = use;
    if (m_body) m_body->SetUseGravity(use);
}

void Rigidbody::SetKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    if (!m_body) return;
    // The body starts from where the transform is now, not from the last step.
    m_system->SyncBody(*this);
    m_body->SetKinematic(kinematic);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    m_detectCollisions = detect;
    if (!m_body) return;
    m_body->SetDetectCollisions(detect);
    m_system->Dispatch();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = static_cast<uint32_t>(constraints);
    if (m_body) m_body->SetConstraints(constraints);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    m_maxAngularVelocity = std::max(0.0f, radiansPerSecond);
    if (m_body) m_body->SetMaxAngularVelocity(m_maxAngularVelocity);
}

Vec3 Rigidbody::GetVelocity() const { return m_body ? m_body->Velocity() : Vec3(); }
// Without a body the velocity is lost, not kept for the next time the component is enabled.
void Rigidbody::SetVelocity(Vec3 velocity) {
    if (m_body) m_body->SetVelocity(velocity);
}
Vec3 Rigidbody::GetAngularVelocity() const { return m_body ? m_body->AngularVelocity() : Vec3(); }
void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (m_body) m_body->SetAngularVelocity(velocity);
}
Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    return m_body ? m_body->GetPointVelocity(worldPoint) : Vec3();
}

Vec3 Rigidbody::GetPosition() const { return m_body ? m_body->Position() : GetTransform().GetPosition(); }
Quat Rigidbody::GetRotation() const { return m_body ? m_body->Rotation() : GetTransform().GetRotation(); }

void Rigidbody::SetPosition(Vec3 position) {
    Transform& t = GetTransform();
    t.SetPosition(position);
    if (!m_body) return;
    m_body->SetPose(t.GetPosition(), m_body->Rotation());
    // Read after the write above, so that this change is not taken later for a move of the
    // transform from outside.
    m_transformVersion = t.Version();
}

void Rigidbody::SetRotation(Quat rotation) {
    Transform& t = GetTransform();
    t.SetRotation(rotation);
    if (!m_body) return;
    m_body->SetPose(m_body->Position(), t.GetRotation());
    m_transformVersion = t.Version();
}

void Rigidbody::MovePosition(Vec3 position) {
    if (!m_body) {
        GetTransform().SetPosition(position);
        return;
    }
    // The body is first brought to where the transform is now, so the move starts there and not at
    // the pose of the last step.
    m_system->SyncBody(*this);
    m_body->MovePosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!m_body) {
        GetTransform().SetRotation(rotation);
        return;
    }
    m_system->SyncBody(*this);
    m_body->MoveRotation(rotation);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (m_body) m_body->AddForce(force, mode);
}
void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    if (m_body) m_body->AddRelativeForce(force, mode);
}
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (m_body) m_body->AddTorque(torque, mode);
}
void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
    if (m_body) m_body->AddRelativeTorque(torque, mode);
}
void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (!m_body) return;
    // The torque depends on the arm from the centre of mass to worldPoint, so the body's pose has
    // to match the transform before the force is added.
    m_system->SyncBody(*this);
    m_body->AddForceAtPosition(force, worldPoint, mode);
}

Vec3 Rigidbody::GetCenterOfMass() const { return m_body ? m_body->CenterOfMass() : Vec3(); }
Vec3 Rigidbody::GetWorldCenterOfMass() const {
    return m_body ? m_body->WorldCenterOfMass() : GetTransform().GetPosition();
}
Vec3 Rigidbody::GetInertiaTensor() const { return m_body ? m_body->InertiaTensor() : Vec3(); }

bool Rigidbody::IsSleeping() const { return m_body && m_body->IsSleeping(); }
void Rigidbody::Sleep() {
    if (m_body) m_body->Sleep();
}
void Rigidbody::WakeUp() {
    if (m_body) m_body->WakeUp();
}

}  // namespace platform
