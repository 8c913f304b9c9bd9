// Serialised fields and template registration of the physics components.
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/templates/component_registry.h"

namespace platform {

// The unnamed argument only selects the overload by its type. Names and values are paired
// explicitly because the values have gaps: the fourth entry is Acceleration, whose value is 5, so
// the table must not be indexed by value.
std::span<const std::pair<std::string_view, ForceMode>> EnumEntries(ForceMode) {
    static constexpr std::pair<std::string_view, ForceMode> kNames[] = {{"Force", ForceMode::Force},
                                                                         {"Impulse", ForceMode::Impulse},
                                                                         {"VelocityChange", ForceMode::VelocityChange},
                                                                         {"Acceleration", ForceMode::Acceleration}};
    // The table is static, so the span stays valid after the return.
    return kNames;
}

std::span<const std::pair<std::string_view, PhysicMaterialCombine>> EnumEntries(PhysicMaterialCombine) {
    static constexpr std::pair<std::string_view, PhysicMaterialCombine> kNames[] = {
        {"Average", PhysicMaterialCombine::Average},
        {"Minimum", PhysicMaterialCombine::Minimum},
        {"Multiply", PhysicMaterialCombine::Multiply},
        {"Maximum", PhysicMaterialCombine::Maximum}};
    return kNames;
}

// The strings are keys of their own, separate from the C++ names: renaming a member leaves them as
// they are, while editing a string changes the key.
void PhysicMaterial::Describe(FieldList<PhysicMaterial>& fields) {
    fields.Add("dynamicFriction", &PhysicMaterial::dynamicFriction);
    fields.Add("staticFriction", &PhysicMaterial::staticFriction);
    fields.Add("bounciness", &PhysicMaterial::bounciness);
    fields.Add("frictionCombine", &PhysicMaterial::frictionCombine);
    fields.Add("bounceCombine", &PhysicMaterial::bounceCombine);
}

// Both values may be written straight into the component: PhysicsSystem::SyncCollider hands them
// to the shape on its next pass.
void Collider::Describe(FieldList<Collider>& fields) {
    fields.Add("m_isTrigger", &Collider::m_isTrigger);
    fields.Add("m_material", &Collider::m_material);
}

void SphereCollider::Describe(FieldList<SphereCollider>& fields) {
    // Brings in the Collider fields, which the calls below do not repeat; the other three collider
    // types do the same.
    fields.Inherit<Collider>();
    fields.Add("m_center", &SphereCollider::m_center);
    fields.Add("m_radius", &SphereCollider::m_radius);
}

void BoxCollider::Describe(FieldList<BoxCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("m_center", &BoxCollider::m_center);
    fields.Add("m_size", &BoxCollider::m_size);
}

void CapsuleCollider::Describe(FieldList<CapsuleCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("m_center", &CapsuleCollider::m_center);
    fields.Add("m_radius", &CapsuleCollider::m_radius);
    fields.Add("m_height", &CapsuleCollider::m_height);
    fields.Add("m_direction", &CapsuleCollider::m_direction);
}

void MeshCollider::Describe(FieldList<MeshCollider>& fields) {
    fields.Inherit<Collider>();
    fields.Add("m_convex", &MeshCollider::m_convex);
}

// Lists settings and no motion state, so velocities are not part of it. SyncBody calls
// ApplySettings on each pass, whether or not the transform has moved.
void Rigidbody::Describe(FieldList<Rigidbody>& fields) {
    fields.Add("m_mass", &Rigidbody::m_mass);
    fields.Add("m_drag", &Rigidbody::m_drag);
    fields.Add("m_angularDrag", &Rigidbody::m_angularDrag);
    fields.Add("m_useGravity", &Rigidbody::m_useGravity);
    fields.Add("m_isKinematic", &Rigidbody::m_isKinematic);
    fields.Add("m_constraints", &Rigidbody::m_constraints);
}

// The base class Collider is not registered, only the four concrete shapes and the body.
// PhysicMaterial is left out too: it is a plain value held in m_material.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace platform
