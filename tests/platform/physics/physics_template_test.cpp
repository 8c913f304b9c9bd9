/*
 * Builds game objects from JSON templates and checks that the values reach the physics components
 * and the shapes and bodies behind them. A registry maps the "type" strings to component classes,
 * Template::Parse reads the text, and TemplateInstantiator creates the objects in a world. The
 * registry has to be filled before instantiation, since the type names are looked up there. One
 * test covers the built-in colliders and the rigidbody, the other an enum field of a custom
 * component.
 */
#include <gtest/gtest.h>

#include "platform/core/container.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

TEST(PhysicsTemplateTest, CollidersAndBodiesComeFromData) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    auto cup = Template::Parse(R"({"objects": [
        {"id": "cup", "name": "Cup", "layer": 7, "position": [0, 3, 0], "components": [
          {"type": "Rigidbody", "m_mass": 3, "m_isKinematic": true, "m_angularDrag": 0.5, "m_constraints": 112},
          {"type": "CapsuleCollider", "m_radius": 0.25, "m_height": 1.5, "m_direction": 2, "m_center": [0, 0.5, 0],
           "m_material": {"bounciness": 0.5, "bounceCombine": "Maximum"}}]},
        {"id": "volume", "name": "Volume", "parent": "cup", "position": [0, 0, 2], "components": [
          {"type": "BoxCollider", "m_isTrigger": true, "m_size": [2, 1, 2]}]},
        {"id": "ball", "name": "Ball", "parent": "cup", "components": [
          {"type": "SphereCollider", "m_radius": 0.1}, {"type": "MeshCollider", "m_convex": true}]}
      ]})",
                               "cup.json");
    ASSERT_TRUE(cup);
    World world;
    Container container;
    TemplateInstantiator instantiator(registry);
    GameObject* root = instantiator.Instantiate(*cup, world, container);
    ASSERT_NE(root, nullptr);
    auto* body = root->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMass(), 3);
    EXPECT_TRUE(body->IsKinematic());
    // The number 112 in the data must read back as the named constant.
    EXPECT_EQ(body->GetConstraints(), RigidbodyConstraints::FreezeRotation);
    ASSERT_NE(body->Body(), nullptr);
    EXPECT_EQ(body->Body()->Mass(), 3);
    EXPECT_EQ(body->Body()->AngularDrag(), 0.5f);

    auto* capsule = root->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->GetDirection(), 2);
    EXPECT_EQ(capsule->GetCenter(), Vec3(0, 0.5f, 0));
    EXPECT_EQ(capsule->GetMaterial().bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(capsule->Shape()->Height(), 1.5f);  // the data reached the physics shape
    EXPECT_EQ(capsule->Shape()->Layer(), 7);
    // The collider sits on the same object as the body, so it attaches to that one.
    EXPECT_EQ(capsule->GetAttachedRigidbody(), body);

    auto* volume = world.Find("Cup/Volume")->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->Shape()->IsTrigger());
    // The bounds are in world space: the parent's (0, 3, 0) plus the local (0, 0, 2). The extents
    // are half of the size [2, 1, 2].
    EXPECT_EQ(volume->GetBounds().center, Vec3(0, 3, 2));
    EXPECT_EQ(volume->GetBounds().extents, Vec3(1, 0.5f, 1));
    EXPECT_TRUE(world.Find("Cup/Ball")->GetComponent<MeshCollider>()->IsConvex());

    // A ray down onto the capsule's upper side: centre 0.5 above the root, radius 0.25.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {{0, 10, 0}, {0, -1, 0}}, hit));
    EXPECT_EQ(hit.collider, capsule);
    // 3 + 0.5 + 0.25 = 3.75. Direction 2 lays the capsule flat, so its top is one radius above the
    // centre; standing upright it would reach 3.5 + 0.75 = 4.25.
    EXPECT_NEAR(hit.point.y, 3.75f, 1e-4f);
}

// A game component that keeps a ForceMode in its data, as the falling obstacles do.
class Pusher : public Component {
public:
    // Ties the JSON key to the member; the enum value is written in the data by its name.
    static void Describe(FieldList<Pusher>& fields) { fields.Add("forceMode", &Pusher::forceMode); }
    ForceMode forceMode = ForceMode::Force;
};

TEST(PhysicsTemplateTest, ForceModeFieldsReadTheirNames) {
    ComponentRegistry registry;
    registry.Register<Pusher>("Pusher");
    auto source = Template::Parse(R"({"objects": [{"name": "Cup", "components": [
        {"type": "Pusher", "forceMode": "VelocityChange"}]}]})",
                                  "pusher.json");
    ASSERT_TRUE(source);
    World world;
    Container container;
    GameObject* root = TemplateInstantiator(registry).Instantiate(*source, world, container);
    ASSERT_NE(root, nullptr);
    // The member starts as Force, so VelocityChange can have come from the data alone.
    EXPECT_EQ(root->GetComponent<Pusher>()->forceMode, ForceMode::VelocityChange);
}

}  // namespace
}  // namespace platform
