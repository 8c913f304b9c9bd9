#include <gtest/gtest.h>

#include <string>

#include "physics_test_util.h"

namespace platform {
namespace {

using test::AddBox;
using test::AddGround;
using test::AddSphere;

// "TriggerEnter 1-2" lines for the events of the last step, in order.
std::vector<std::string> Describe(const PhysicsWorld& world) {
    static const char* kNames[] = {"TriggerEnter", "TriggerStay", "TriggerExit",
                                   "CollisionEnter", "CollisionStay", "CollisionExit"};
    std::vector<std::string> out;
    for (const ContactEvent& e : world.Events()) {
        if (e.cancelled) continue;
        out.push_back(std::string(kNames[static_cast<int>(e.type)]) + " " + std::to_string(e.idA) + "-" +
                      std::to_string(e.idB));
    }
    return out;
}

using Lines = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetGravity({});
        volume = world.CreateShape();  // id 1
        volume->SetBox({}, {2, 2, 2});
        volume->SetTrigger(true);
        volume->SetLayer(Layers::Obstacle);
        pencil = world.CreateBody({-3, 0, 0});
        pencilShape = world.CreateShape(pencil);  // id 2
        pencilShape->SetCapsule({}, 0.1f, 1, 0);
        pencilShape->SetLayer(Layers::Pencil);
        pencil->SetKinematic(true);
    }
    // Moves the pencil to x and steps once.
    Lines MoveTo(float x) {
        pencil->MovePosition({x, 0, 0});
        world.Step();
        return Describe(world);
    }

    PhysicsWorld world;
    PhysicsShape* volume = nullptr;
    PhysicsBody* pencil = nullptr;
    PhysicsShape* pencilShape = nullptr;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExit) {
    EXPECT_EQ(MoveTo(-2.0f), Lines{});
    // Contacts are found from where the bodies stand at the start of the step.
    EXPECT_EQ(MoveTo(-1.0f), Lines{});
    EXPECT_EQ(MoveTo(0.0f), Lines{"TriggerEnter 1-2"});
    EXPECT_EQ(MoveTo(0.0f), Lines{"TriggerStay 1-2"});
    // Standing still (nothing moves, so the pair is not even looked at again) still reports.
    for (int i = 0; i < 5; ++i) {
        world.Step();
        EXPECT_EQ(Describe(world), Lines{"TriggerStay 1-2"}) << i;
    }
    EXPECT_EQ(MoveTo(2.0f), Lines{"TriggerStay 1-2"});
    EXPECT_EQ(MoveTo(3.0f), Lines{"TriggerExit 1-2"});
    EXPECT_EQ(MoveTo(4.0f), Lines{});
}

TEST_F(TriggerTest, NeedsABodyOnOneSide) {
    // Two fixed shapes never report, whatever they are.
    PhysicsShape* fixed = world.CreateShape();
    fixed->SetSphere({}, 0.5f);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{});
    // A dynamic body counts as well as a kinematic one; a trigger on the body side too.
    pencil->SetPose({}, {});
    pencilShape->SetTrigger(true);
    pencil->SetKinematic(false);
    world.Step();
    EXPECT_EQ(Describe(world), (Lines{"TriggerEnter 1-2", "TriggerEnter 2-3"}));
}

TEST_F(TriggerTest, LayerMatrixAndIgnoredPairsFilterContacts) {
    pencil->SetPose({}, {});
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerEnter 1-2"});
    world.IgnoreLayerCollision(Layers::Pencil, Layers::Obstacle);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerExit 1-2"});
    world.Step();
    EXPECT_EQ(Describe(world), Lines{});
    world.IgnoreLayerCollision(Layers::Pencil, Layers::Obstacle, false);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerEnter 1-2"});

    world.IgnoreCollision(volume, pencilShape);
    EXPECT_TRUE(world.GetIgnoreCollision(pencilShape, volume));
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerExit 1-2"});
    // Other pairs of the same shapes are untouched.
    PhysicsShape* second = world.CreateShape();  // id 3
    second->SetBox({}, {1, 1, 1});
    second->SetTrigger(true);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerEnter 2-3"});
    world.IgnoreCollision(volume, pencilShape, false);
    world.Step();
    EXPECT_EQ(Describe(world), (Lines{"TriggerEnter 1-2", "TriggerStay 2-3"}));
}

TEST_F(TriggerTest, DisablingOrDestroyingInsideEndsTheContactAtOnce) {
    pencil->SetPose({}, {});
    world.Step();
    ASSERT_EQ(Describe(world), Lines{"TriggerEnter 1-2"});
    pencilShape->SetEnabled(false);
    // The exit is there before the next step, and the enter of this step reads as void.
    EXPECT_EQ(Describe(world), Lines{"TriggerExit 1-2"});
    world.Step();
    EXPECT_EQ(Describe(world), Lines{});
    pencilShape->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"TriggerEnter 1-2"});

    world.DestroyShape(volume);
    ASSERT_EQ(world.Events().size(), 2u);
    const ContactEvent& exit = world.Events().back();
    EXPECT_EQ(exit.type, ContactEventType::TriggerExit);
    EXPECT_EQ(exit.a, nullptr);  // the destroyed side reads as null
    EXPECT_EQ(exit.b, pencilShape);
    EXPECT_EQ(exit.idA, 1u);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{});
}

TEST(CollisionEventsTest, LandingReportsPointsNormalAndRelativeVelocity) {
    PhysicsWorld world;
    AddGround(world);                                   // shape 1
    PhysicsBody* box = AddBox(world, {0, 2, 0}, {1, 1, 1});  // shape 2
    int enters = 0, stays = 0;
    for (int i = 0; i < 100; ++i) {
        float speed = box->Velocity().y;
        world.Step();
        for (const ContactEvent& e : world.Events()) {
            ASSERT_EQ(e.idA, 1u);
            if (e.type == ContactEventType::CollisionEnter) {
                ++enters;
                std::span<const ContactPointData> points = world.Points(e);
                ASSERT_EQ(points.size(), 4u);  // the four corners of the bottom face
                for (const ContactPointData& p : points) {
                    EXPECT_NEAR(p.normal.y, 1, 1e-5f);  // from the ground (a) to the box (b)
                    EXPECT_NEAR(std::fabs(p.point.x), 0.5f, 1e-3f);
                    EXPECT_NEAR(p.point.y, 0, 0.02f);
                    EXPECT_LT(p.separation, world.ContactOffset());
                }
                EXPECT_NEAR(e.relativeVelocity.y, speed - 9.81f * PhysicsWorld::kFixedStep, 1e-3f);
                EXPECT_GT(e.impulse.y, 0);
            } else {
                EXPECT_EQ(e.type, ContactEventType::CollisionStay);
                ++stays;
            }
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_GT(stays, 60);  // every step from landing on, asleep or not
    EXPECT_TRUE(box->IsSleeping());
    box->SetPose({0, 3, 0}, {});
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"CollisionExit 1-2"});
}

TEST(CollisionEventsTest, NeedADynamicBody) {
    PhysicsWorld world;
    world.SetGravity({});
    AddGround(world);                                              // shape 1
    PhysicsBody* kinematic = AddBox(world, {0, 0.4f, 0}, {1, 1, 1});  // shape 2, sunk into the ground
    kinematic->SetKinematic(true);
    world.Step();
    EXPECT_EQ(Describe(world), Lines{});  // kinematic against fixed: nothing
    AddSphere(world, {0, 1.2f, 0}, 0.3f);  // shape 3, resting on the kinematic box
    world.Step();
    EXPECT_EQ(Describe(world), Lines{"CollisionEnter 2-3"});
}

TEST(CollisionEventsTest, AnIgnoredPairFallsThroughWhileOthersLand) {
    PhysicsWorld world;
    PhysicsShape* ground = AddGround(world);
    PhysicsBody* ghost = world.CreateBody({0, 1, 0});
    PhysicsShape* ghostShape = world.CreateShape(ghost);
    ghostShape->SetBox({}, {1, 1, 1});
    PhysicsBody* solid = AddBox(world, {3, 1, 0}, {1, 1, 1});
    world.IgnoreCollision(ground, ghostShape);
    world.IgnoreCollision(ground, ground);  // a shape with itself: nothing to ignore
    EXPECT_FALSE(world.GetIgnoreCollision(ground, ground));
    test::StepFor(world, 1);
    EXPECT_LT(ghost->Position().y, -1);
    EXPECT_NEAR(solid->Position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace platform
