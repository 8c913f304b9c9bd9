#pragma once
// A rigid body in a PhysicsWorld: dynamic (moved by gravity, forces and contacts) or kinematic
// (moved only by its owner, pushing dynamic bodies out of its way). Its shapes give it its
// centre of mass and inertia; the mass itself is set by hand.

#include <cstdint>
#include <vector>

#include "platform/physics/mat3.h"
#include "platform/physics/physics_types.h"

namespace platform {

class PhysicsShape;
class PhysicsWorld;

class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    uint32_t Id() const { return m_id; }

    // Pose of the body's transform (not of its centre of mass).
    Vec3 Position() const { return m_position; }
    Quat Rotation() const { return m_rotation; }
    // Teleports: no velocity comes from it.
    void SetPose(Vec3 position, Quat rotation);
    // Moves a kinematic body to the pose by the end of the next step, with the velocity that
    // takes it there, so that it pushes what lies in its way. On a dynamic body: a teleport.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    Vec3 Velocity() const { return m_velocity; }
    void SetVelocity(Vec3 velocity);
    // Radians per second, world axes.
    Vec3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vec3 velocity);
    // Velocity of a world point fixed to the body.
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = std::max(0.0f, drag); }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = std::max(0.0f, drag); }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_isKinematic; }
    // Either way the body stops: velocities are cleared and pending forces dropped.
    void SetKinematic(bool kinematic);
    bool DetectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool detect);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    float MaxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float value) { m_maxAngularVelocity = std::max(0.0f, value); }
    float MaxDepenetrationVelocity() const { return m_maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float value) { m_maxDepenetrationVelocity = std::max(0.0f, value); }

    // Forces are gathered and act in the next step; kinematic bodies ignore them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // Centre of mass in the body's space and in the world.
    Vec3 CenterOfMass() const;
    Vec3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor in the body's space.
    Vec3 InertiaTensor() const;

    // Kinetic energy divided by the mass: what the sleep threshold is compared with.
    float KineticEnergyPerMass() const;
    bool IsSleeping() const { return m_sleeping; }
    void Sleep();
    void WakeUp();

    void* UserData() const { return m_userData; }
    void SetUserData(void* data) { m_userData = data; }

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;
    PhysicsBody(PhysicsWorld* world, uint32_t id) : m_world(world), m_id(id) {}
    void MassChanged() { m_massDirty = true; }
    void UpdateMassProperties() const;
    void MarkShapesMoved();
    physics_detail::Mat3 InverseInertiaWorld() const;
    Vec3 InverseMassAxes() const;  // zero on frozen axes

    PhysicsWorld* m_world;
    uint32_t m_id;
    std::vector<PhysicsShape*> m_shapes;
    Vec3 m_position;
    Quat m_rotation;
    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_detectCollisions = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    float m_maxAngularVelocity = 7.0f;
    float m_maxDepenetrationVelocity = 10.0f;
    // Gathered until the next step.
    Vec3 m_force, m_torque;
    Vec3 m_acceleration, m_angularAcceleration;
    Vec3 m_deltaVelocity, m_deltaAngularVelocity;
    // Kinematic targets.
    bool m_hasTargetPosition = false, m_hasTargetRotation = false;
    Vec3 m_targetPosition;
    Quat m_targetRotation;
    // Derived from the shapes.
    mutable bool m_massDirty = true;
    mutable Vec3 m_localCenterOfMass;
    mutable physics_detail::Mat3 m_localInertia;
    mutable physics_detail::Mat3 m_localInverseInertia;
    int m_solverIndex = -1;  // this step's slot in the solver's body table
    bool m_sleeping = false;
    float m_sleepTimer = 0;
    void* m_userData = nullptr;
};

}  // namespace platform
