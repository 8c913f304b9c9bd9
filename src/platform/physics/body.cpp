/*
 * Holds the state of one rigid body and derives its mass properties from its shapes. Forces are
 * only gathered here, by mode, for the world's next step, while setters change pose and velocity
 * at once, except that a kinematic body stores its move as a target. Centre of mass and inertia
 * are computed lazily: a change marks them dirty, and the next reader goes through
 * UpdateMassProperties. Frozen axes are enforced twice, by masking velocities as they are set and
 * by zeroing the inverse mass and inertia.
 */
#include "platform/physics/body.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape.h"

namespace platform {

using namespace physics_detail;

namespace {

Vec3 MaskLinear(Vec3 v, RigidbodyConstraints c) {
    if (HasConstraint(c, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasConstraint(c, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasConstraint(c, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}
Vec3 MaskAngular(Vec3 v, RigidbodyConstraints c) {
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationX)) v.x = 0;
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationY)) v.y = 0;
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)) v.z = 0;
    return v;
}

// Volume, centroid and inertia per unit mass (about the centroid) of a shape, in its body's space.
struct ShapeMass {
    float volume = 0;
    Vec3 centroid;
    Mat3 inertia = Mat3::Zero();
};

Mat3 Rotated(const Mat3& local, const Quat& q) {
    Mat3 r = Mat3::FromQuat(q);
    // R * I * R^T re-expresses a tensor given along the shape's own axes in the body's axes; the
    // transpose undoes the rotation.
    return r * local * r.Transposed();
}

ShapeMass MassOf(const PhysicsShape& s) {
    ShapeMass m;
    Vec3 scale = s.Scale();
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The centre uses the signed scale, so a mirrored shape has a mirrored centroid; sizes below
    // use the absolute scale.
    m.centroid = s.LocalPosition() + s.LocalRotation() * Vec3::Scale(s.Center(), scale);
    switch (s.Type()) {
        case ShapeType::Sphere: {
            // The largest axis scale keeps it a sphere: radius 0.5 at scale (1, 2, 3) gives 1.5.
            float r = s.Radius() * std::max({a.x, a.y, a.z});
            m.volume = 4.0f / 3.0f * kPi * r * r * r;
            float i = 0.4f * r * r;
            m.inertia = Mat3::Diagonal({i, i, i});
            break;
        }
        case ShapeType::Capsule: {
            int dir = s.Direction();
            // Only the two axes across the capsule scale its radius; the one along it scales its
            // height.
            float r = s.Radius() * (dir == 0 ? std::max(a.y, a.z) : (dir == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y)));
            // Height includes both caps: height 2 and radius 0.5 leave a cylinder of 1. A height
            // under two radii clamps to 0, which leaves a sphere.
            float h = std::max(s.Height() * a[dir] - 2 * r, 0.0f);  // cylinder length
            float vc = kPi * r * r * h, vs = 4.0f / 3.0f * kPi * r * r * r;
            m.volume = vc + vs;
            float mc = vc / m.volume, ms = vs / m.volume;
            float axial = mc * r * r * 0.5f + ms * 0.4f * r * r;
            // The last terms shift the half-spheres out to the cylinder's ends. With r = 0.5 and h
            // = 1 the mass fractions are 0.6 and 0.4, giving 0.115 along the axis and 0.3025
            // across it.
            float across = mc * (h * h / 12.0f + r * r / 4.0f) + ms * (0.4f * r * r + h * h / 4.0f + 0.375f * h * r);
            Vec3 d{across, across, across};
            d[dir] = axial;
            m.inertia = Rotated(Mat3::Diagonal(d), s.LocalRotation());
            break;
        }
        case ShapeType::Box:
        case ShapeType::Mesh: {
            // Meshes are weighed as their bounding box: close enough for shards and props.
            Vec3 size = Vec3::Scale(s.Size(), a);
            if (s.Type() == ShapeType::Mesh) {
                // Leaves the volume at 0, which makes UpdateMassProperties skip the shape.
                if (!s.HasMeshGeometry()) return m;
                Vec3 mn = s.Mesh()->BoundsMin(), mx = s.Mesh()->BoundsMax();
                size = Vec3::Scale(mx - mn, a);
                m.centroid = s.LocalPosition() + s.LocalRotation() * Vec3::Scale((mn + mx) * 0.5f, scale);
            }
            // A flat box or mesh still needs some volume to be weighed: 2 x 0 x 2 counts as 0.004.
            size = Vec3::Max(size, Vec3(1e-3f, 1e-3f, 1e-3f));
            m.volume = size.x * size.y * size.z;
            Vec3 q{size.x * size.x, size.y * size.y, size.z * size.z};
            m.inertia = Rotated(Mat3::Diagonal(Vec3{q.y + q.z, q.x + q.z, q.x + q.y} / 12.0f), s.LocalRotation());
            break;
        }
    }
    return m;
}
}  // namespace

void PhysicsBody::SetPose(Vec3 position, Quat rotation) {
    if (!position.IsFinite()) {
        Log::Error("Physics body {0}: ignored a position that is not a finite number.", m_id);
        return;
    }
    m_position = position;
    m_rotation = rotation.Normalized();
    // Drops a kinematic move still waiting, so that it cannot pull the body away from the new
    // pose.
    m_hasTargetPosition = m_hasTargetRotation = false;
    MarkShapesMoved();
    WakeUp();
}

void PhysicsBody::MovePosition(Vec3 position) {
    if (!position.IsFinite()) {
        Log::Error("Physics body {0}: ignored a position that is not a finite number.", m_id);
        return;
    }
    if (!m_isKinematic) {
        m_position = position;
        MarkShapesMoved();
        WakeUp();
        return;
    }
    m_targetPosition = position;
    m_hasTargetPosition = true;
    WakeUp();
}

void PhysicsBody::MoveRotation(Quat rotation) {
    if (!m_isKinematic) {
        m_rotation = rotation.Normalized();
        MarkShapesMoved();
        WakeUp();
        return;
    }
    m_targetRotation = rotation.Normalized();
    m_hasTargetRotation = true;
    WakeUp();
}

void PhysicsBody::SetVelocity(Vec3 velocity) {
    if (!velocity.IsFinite()) return;
    m_velocity = MaskLinear(velocity, m_constraints);
    // Tests the requested velocity, not the masked one, so a request along a frozen axis still
    // wakes the body, while setting zero does not.
    if (velocity.SqrLength() > 0) WakeUp();
}

void PhysicsBody::SetAngularVelocity(Vec3 velocity) {
    if (!velocity.IsFinite()) return;
    m_angularVelocity = MaskAngular(velocity, m_constraints);
    if (velocity.SqrLength() > 0) WakeUp();
}

Vec3 PhysicsBody::GetPointVelocity(Vec3 worldPoint) const {
    // The lever arm starts at the centre of mass, not at the transform's position. Spinning at (0,
    // 0, 2), a point 1 along +X from the centre gains (0, 2, 0).
    return m_velocity + Vec3::Cross(m_angularVelocity, worldPoint - WorldCenterOfMass());
}

void PhysicsBody::SetMass(float mass) {
    // Written as !(mass > 0) so that NaN is refused too.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("Physics body {0}: mass {1} must be a positive number; keeping {2}.", m_id, mass, m_mass);
        return;
    }
    m_mass = mass;
    // The stored inertia is already multiplied by the mass, so it has to be rebuilt.
    m_massDirty = true;
}

void PhysicsBody::SetUseGravity(bool use) {
    m_useGravity = use;
    WakeUp();
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    m_world->PairFilterChanged();
    m_velocity = m_angularVelocity = Vec3();
    // Forces gathered in one mode must not act after the switch to the other.
    m_force = m_torque = m_acceleration = m_angularAcceleration = Vec3();
    m_deltaVelocity = m_deltaAngularVelocity = Vec3();
    m_hasTargetPosition = m_hasTargetRotation = false;
    MarkShapesMoved();
    WakeUp();
}

void PhysicsBody::SetDetectCollisions(bool detect) {
    if (m_detectCollisions == detect) return;
    m_detectCollisions = detect;
    if (!detect) m_world->EndPairsOfBody(this);
    MarkShapesMoved();
    WakeUp();
}

void PhysicsBody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    // Motion already under way on a newly frozen axis ends here, not only later requests.
    m_velocity = MaskLinear(m_velocity, constraints);
    m_angularVelocity = MaskAngular(m_angularVelocity, constraints);
}

void PhysicsBody::AddForce(Vec3 force, ForceMode mode) {
    if (m_isKinematic || !force.IsFinite()) return;
    switch (mode) {
        case ForceMode::Force: m_force += force; break;
        case ForceMode::Acceleration: m_acceleration += force; break;
        // An impulse is divided by the mass at the time of the call: 10 on a mass of 2 adds 5, and
        // a later SetMass does not alter it.
        case ForceMode::Impulse: m_deltaVelocity += force / m_mass; break;
        case ForceMode::VelocityChange: m_deltaVelocity += force; break;
    }
    WakeUp();
}

void PhysicsBody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(m_rotation * force, mode); }

void PhysicsBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (m_isKinematic || !torque.IsFinite()) return;
    switch (mode) {
        case ForceMode::Force: m_torque += torque; break;
        case ForceMode::Acceleration: m_angularAcceleration += torque; break;
        // Uses the inertia at the present rotation; the result has no part along a frozen axis.
        case ForceMode::Impulse: m_deltaAngularVelocity += InverseInertiaWorld() * torque; break;
        case ForceMode::VelocityChange: m_deltaAngularVelocity += torque; break;
    }
    WakeUp();
}

void PhysicsBody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(m_rotation * torque, mode); }

void PhysicsBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if (m_isKinematic) return;
    AddForce(force, mode);
    // A force whose line passes through the centre of mass gives no torque. In the Acceleration
    // and VelocityChange modes the cross product counts directly as an angular change, without
    // regard to inertia.
    AddTorque(Vec3::Cross(worldPoint - WorldCenterOfMass(), force), mode);
}

Vec3 PhysicsBody::CenterOfMass() const {
    UpdateMassProperties();
    return m_localCenterOfMass;
}

Vec3 PhysicsBody::WorldCenterOfMass() const { return m_position + m_rotation * CenterOfMass(); }

Vec3 PhysicsBody::InertiaTensor() const {
    UpdateMassProperties();
    // Off-diagonal terms are left out here, though InverseInertiaWorld works with the full tensor.
    return {m_localInertia.c0.x, m_localInertia.c1.y, m_localInertia.c2.z};
}

float PhysicsBody::KineticEnergyPerMass() const {
    UpdateMassProperties();
    // The inertia is kept in the body's space, so the spin is turned into it first.
    Vec3 w = m_rotation.Inverse() * m_angularVelocity;
    return 0.5f * (m_velocity.SqrLength() + Vec3::Dot(w, m_localInertia * w) / m_mass);
}

void PhysicsBody::Sleep() {
    if (m_isKinematic) return;
    m_sleeping = true;
    m_velocity = m_angularVelocity = Vec3();
}

void PhysicsBody::WakeUp() {
    m_sleeping = false;
    m_sleepTimer = 0;
}

void PhysicsBody::UpdateMassProperties() const {
    // Const getters end up here and may rewrite the mutable cache, so they are not pure reads.
    if (!m_massDirty) return;
    m_massDirty = false;
    std::vector<ShapeMass> parts;
    float volume = 0;
    Vec3 weighted;
    for (const PhysicsShape* s : m_shapes) {
        if (!s->Enabled() || s->IsTrigger()) continue;
        ShapeMass m = MassOf(*s);
        if (m.volume <= 0) continue;
        parts.push_back(m);
        volume += m.volume;
        weighted += m.centroid * m.volume;
    }
    if (volume <= 0) {
        // Nothing solid: weigh the body as a unit cube around its origin.
        m_localCenterOfMass = Vec3();
        // A unit cube has (1 + 1) / 12 = 1/6 of its mass as inertia about each axis.
        m_localInertia = Mat3::Diagonal(Vec3(1, 1, 1) * (m_mass / 6.0f));
    } else {
        m_localCenterOfMass = weighted / volume;
        Mat3 total = Mat3::Zero();
        for (const ShapeMass& m : parts) {
            // Mass is shared out by volume, as if the density were uniform: a mass of 6 over
            // volumes 1 and 2 gives 2 and 4.
            float share = m_mass * m.volume / volume;
            // PointInertia adds the cost of each part's distance from the common centre, which
            // must therefore be known before this loop.
            total = total + m.inertia * share + PointInertia(share, m.centroid - m_localCenterOfMass);
        }
        m_localInertia = total;
    }
    m_localInverseInertia = m_localInertia.Inverse();
}

void PhysicsBody::MarkShapesMoved() {
    for (PhysicsShape* s : m_shapes) s->MarkMoved();
}

Mat3 PhysicsBody::InverseInertiaWorld() const {
    UpdateMassProperties();
    // A zero inverse acts as infinite inertia: no torque can turn a kinematic body.
    if (m_isKinematic) return Mat3::Zero();
    Mat3 r = Mat3::FromQuat(m_rotation);
    Mat3 inv = r * m_localInverseInertia * r.Transposed();
    for (int axis = 0; axis < 3; ++axis) {
        RigidbodyConstraints flag = axis == 0   ? RigidbodyConstraints::FreezeRotationX
                                    : axis == 1 ? RigidbodyConstraints::FreezeRotationY
                                                : RigidbodyConstraints::FreezeRotationZ;
        if (!HasConstraint(m_constraints, flag)) continue;
        Vec3* cols[3] = {&inv.c0, &inv.c1, &inv.c2};
        *cols[axis] = Vec3();
        // Clearing the row as well as the column keeps the matrix symmetric: torque about the
        // frozen axis has no effect, and torque about the others causes no spin around it.
        for (Vec3* c : cols) (*c)[axis] = 0;
    }
    return inv;
}

Vec3 PhysicsBody::InverseMassAxes() const {
    if (m_isKinematic) return {};
    // One value per axis, so a frozen axis behaves as infinitely heavy while the others keep 1 /
    // mass.
    return MaskLinear(Vec3(1, 1, 1) / m_mass, m_constraints);
}

}  // namespace platform
