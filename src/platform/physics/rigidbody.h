#pragma once
// Puts an object under the physics: dynamic bodies fall, bounce and are pushed by forces and
// contacts, and their transform follows; kinematic bodies are moved by their owner (transform,
// MovePosition, MoveRotation) and push dynamic ones aside. Colliders on the object and below
// it (down to the next Rigidbody) make up its shape. Disabling the component takes the body out
// of the simulation; its colliders then stay fixed where they are.

#include <cstdint>

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

namespace platform {

class Collider;
class PhysicsBody;
class PhysicsSystem;
template <typename T>
class FieldList;

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_isKinematic; }
    // Switching either way stops the body.
    void SetKinematic(bool kinematic);
    // Without it the body's colliders take part in nothing but ray casts.
    bool DetectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool detect);
    RigidbodyConstraints GetConstraints() const { return static_cast<RigidbodyConstraints>(m_constraints); }
    void SetConstraints(RigidbodyConstraints constraints);
    float GetMaxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    Vec3 GetVelocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second.
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // The body's pose; setting it moves the transform too.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(Quat rotation);
    // For kinematic bodies: reach the pose during the next physics step, pushing what is in the
    // way. Dynamic bodies are simply put there.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Act during the next physics step. Impulse: velocity += force / mass; VelocityChange:
    // velocity += force; Force and Acceleration act over the step. Ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Impulse: angular velocity += inverse inertia * torque.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    Vec3 GetCenterOfMass() const;
    Vec3 GetWorldCenterOfMass() const;
    Vec3 GetInertiaTensor() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // The physics world's body while the component is enabled on an active object.
    PhysicsBody* Body() const { return m_body; }

    static void Describe(FieldList<Rigidbody>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class Collider;

    void ApplySettings();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_detectCollisions = true;
    uint32_t m_constraints = 0;
    float m_maxAngularVelocity = 7.0f;

    PhysicsBody* m_body = nullptr;
    PhysicsSystem* m_system = nullptr;
    uint32_t m_transformVersion = 0;  // the transform as the physics last left it
};

}  // namespace platform
