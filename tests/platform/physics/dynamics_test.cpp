/*
 * Steps small physics worlds and compares the bodies with values worked out by hand. Each test
 * builds its own PhysicsWorld, so no body or setting carries over from one test to the next. The
 * usual path is to set up bodies, queue forces or kinematic targets, call Step and then read the
 * state back, because queued input acts only during a step. Tests of a single force turn gravity
 * off to keep it out of the expected numbers, while the resting, sliding and stacking tests leave
 * it on.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "physics_test_util.h"

namespace platform {
namespace {

using test::AddBox;
using test::AddGround;
using test::AddSphere;
using test::StepFor;

// Expected values are written in terms of the world's own step, so they follow it if its length
// changes.
constexpr float dt = PhysicsWorld::kFixedStep;

TEST(DynamicsTest, OneImpulseAndOneTorqueOverAStep) {
    PhysicsWorld world;
    world.SetGravity({});
    // A unit cube of mass 2: inertia 2 * (1 + 1) / 12 = 1/3 about every axis.
    PhysicsBody* body = AddBox(world, {0, 5, 0}, {1, 1, 1});
    body->SetMass(2);
    body->SetDrag(0.5f);
    body->SetAngularDrag(0.25f);
    EXPECT_NEAR(body->InertiaTensor().y, 1.0f / 3.0f, 1e-6f);
    body->AddForce({3, 0, 0}, ForceMode::Impulse);
    body->AddTorque({0, 0.5f, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vec3());  // acts in the step, not at once
    world.Step();
    // v = f / m, then damped by (1 - dt * drag); the position moves by the damped velocity.
    const float v = 1.5f * (1 - dt * 0.5f);
    // The torque impulse 0.5 is divided by the inertia 1/3, giving 1.5 rad per second before the
    // angular damping.
    const float w = 0.5f * 3.0f * (1 - dt * 0.25f);
    EXPECT_NEAR(body->Velocity().x, v, 1e-6f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-6f);
    EXPECT_NEAR(body->AngularVelocity().y, w, 1e-5f);
    EXPECT_NEAR(body->Position().x, v * dt, 1e-6f);
    EXPECT_NEAR(Quat::Angle(Quat(), body->Rotation()), w * dt * kRad2Deg, 1e-3f);
    // Nothing more is added in the next step.
    world.Step();
    // Only the damping factor is applied a second time. If the queued impulse were kept after a
    // step, the speed would roughly double here.
    EXPECT_NEAR(body->Velocity().x, v * (1 - dt * 0.5f), 1e-6f);
}

TEST(DynamicsTest, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units along x on a body of mass 2
    };
    // Force and Impulse divide by the mass, while Force and Acceleration are spread over the step.
    // For 10 units on mass 2 this gives 5 * dt, 10 * dt, 5 and 10.
    for (Case c : {Case{ForceMode::Force, 10 / 2.0f * dt}, Case{ForceMode::Acceleration, 10 * dt},
                   Case{ForceMode::Impulse, 10 / 2.0f}, Case{ForceMode::VelocityChange, 10}}) {
        PhysicsWorld world;
        world.SetGravity({});
        PhysicsBody* body = AddSphere(world, {}, 0.5f);
        body->SetMass(2);
        body->AddForce({10, 0, 0}, c.mode);
        world.Step();
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    }
}

TEST(DynamicsTest, GravityForceAtPositionAndConstraints) {
    PhysicsWorld world;
    PhysicsBody* falling = AddSphere(world, {0, 10, 0}, 0.5f);
    world.Step();
    EXPECT_NEAR(falling->Velocity().y, -9.81f * dt, 1e-6f);

    world.SetGravity({});
    PhysicsBody* cube = AddBox(world, {5, 0, 0}, {1, 1, 1});
    // Without angular drag the spin after the step is the plain 0.5 * 6 = 3, with no damping
    // factor to allow for.
    cube->SetAngularDrag(0);
    // Pushing the top edge sideways both moves and turns the cube (about -z for a push along +x).
    cube->AddForceAtPosition({1, 0, 0}, {5, 0.5f, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_NEAR(cube->Velocity().x, 1, 1e-5f);
    EXPECT_NEAR(cube->AngularVelocity().z, -0.5f * 6, 1e-4f);  // r x F = (0, .5, 0) x (1, 0, 0); I = 1/6

    PhysicsBody* frozen = AddBox(world, {-5, 0, 0}, {1, 1, 1});
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    frozen->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    frozen->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    world.Step();
    EXPECT_NEAR(frozen->Velocity().x, 1, 1e-5f);
    // Frozen axes are compared exactly: the push along y and the torque must leave no trace at
    // all, not merely a small one, while x still takes its full share.
    EXPECT_EQ(frozen->Velocity().y, 0);
    EXPECT_EQ(frozen->AngularVelocity(), Vec3());
    EXPECT_EQ(frozen->Position().y, 0);
}

TEST(DynamicsTest, KinematicBodiesIgnoreForcesAndMoveByTarget) {
    PhysicsWorld world;
    PhysicsBody* body = AddBox(world, {0, 0, 0}, {1, 1, 1});
    body->SetKinematic(true);
    // Gravity is still on in this world, so the unchanged position below shows that neither it nor
    // the impulse moves a kinematic body.
    body->AddForce({100, 0, 0}, ForceMode::Impulse);
    world.Step();
    EXPECT_EQ(body->Position(), Vec3());
    body->MovePosition({1, 0, 0});
    EXPECT_EQ(body->Position(), Vec3());  // reaches it during the step
    world.Step();
    EXPECT_EQ(body->Position(), Vec3(1, 0, 0));
    // The velocity is the distance to the target over one step. With no new target, the following
    // step brings it back to zero.
    EXPECT_NEAR(body->Velocity().x, 1 / dt, 1e-3f);
    world.Step();
    EXPECT_EQ(body->Velocity(), Vec3());

    // Back to dynamic: it starts at rest, then falls.
    body->SetKinematic(false);
    EXPECT_EQ(body->Velocity(), Vec3());
    world.Step();
    EXPECT_LT(body->Velocity().y, 0);
}

TEST(DynamicsTest, MovingKinematicBodyPushesADynamicOne) {
    PhysicsWorld world;
    world.SetGravity({});
    PhysicsBody* pusher = AddBox(world, {0, 0, 0}, {1, 1, 1});
    pusher->SetKinematic(true);
    // The ball starts just touching the pusher: the box face is at 0.5 and the ball's near side at
    // 1.0 - 0.5.
    PhysicsBody* ball = AddSphere(world, {1.0f, 0, 0}, 0.5f);
    for (int i = 1; i <= 20; ++i) {
        pusher->MovePosition({0.05f * i, 0, 0});
        world.Step();
    }
    // Twenty moves of 0.05 end on the last target itself, so the comparison is exact and contact
    // with the ball must not hold the pusher back.
    EXPECT_EQ(pusher->Position().x, 1.0f);
    EXPECT_GT(ball->Position().x, 1.45f);  // kept ahead of the pusher's face at 1.5
    EXPECT_GT(ball->Velocity().x, 2.0f);
}

TEST(DynamicsTest, DroppedBoxComesToRestOnTheGround) {
    PhysicsWorld world;
    AddGround(world);
    PhysicsBody* box = AddBox(world, {0.3f, 3, -0.2f}, {1, 1, 1}, Quat::Euler(25, 40, 10));
    // Starts above any height the box can have, so the first step replaces it.
    float lowest = 100;
    for (int i = 0; i < 200; ++i) {
        world.Step();
        lowest = std::min(lowest, box->Position().y);
    }
    EXPECT_GT(lowest, 0.45f);  // never sank through the ground
    EXPECT_NEAR(box->Position().y, 0.5f, 0.01f);
    EXPECT_TRUE(box->IsSleeping());
    // Lying flat on a face: its up axis is one of the box's axes.
    Vec3 up = box->Rotation().Inverse() * Vec3::Up();
    // World up seen from the box has one component near 1 or -1 when a face is down, whichever
    // face it is. A value of 0.999 allows a tilt of about 2.6 degrees.
    float alignment = std::max({std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)});
    EXPECT_GT(alignment, 0.999f);
}

TEST(DynamicsTest, RestitutionBouncesAndFrictionSettles) {
    PhysicsWorld world;
    PhysicsShape* ground = AddGround(world);
    PhysicMaterial bouncy;
    bouncy.bounciness = 0.8f;
    ground->SetMaterial(bouncy);
    PhysicsBody* ball = AddSphere(world, {0, 3, 0}, 0.5f);
    bool bounced = false;
    float apex = 0;
    for (int i = 0; i < 80; ++i) {
        float before = ball->Velocity().y;
        world.Step();
        // The flip from falling to rising happens within one step. A drop of 2.5 lands at about 7
        // and leaves at about 0.4 * 7 = 2.8, which passes both limits.
        if (before < -5 && ball->Velocity().y > 1) bounced = true;
        // Heights count only after the bounce, otherwise the starting height of 3 would be the
        // apex. The expected climb is 0.16 * 2.5 = 0.4, so the apex is near 0.9.
        if (bounced) apex = std::max(apex, ball->Position().y);
    }
    EXPECT_TRUE(bounced);
    // Averaged bounciness 0.4 (0.8 with the default 0): the ball climbs to about 0.16 of its drop.
    EXPECT_GT(apex, 0.5f + 2.5f * 0.1f);
    EXPECT_LT(apex, 0.5f + 2.5f * 0.3f);

    // A sliding box stops by friction.
    PhysicsBody* slider = AddBox(world, {5, 0.5f, 0}, {1, 1, 1});
    slider->SetVelocity({3, 0, 0});
    // Friction needs about 3 / (0.6 * 9.81) = 0.5 seconds to stop the box, so two seconds leave
    // ample time.
    StepFor(world, 2);
    EXPECT_NEAR(slider->Velocity().Length(), 0, 1e-3f);
    float travelled = slider->Position().x - 5;
    EXPECT_NEAR(travelled, 9.0f / (2 * 0.6f * 9.81f), 0.15f);  // v^2 / (2 mu g)
}

TEST(DynamicsTest, StackAndPileFallAsleepAndWakeWhenHit) {
    PhysicsWorld world;
    AddGround(world);
    std::vector<PhysicsBody*> stack;
    // Each box sits 0.02 further along x than the one below, so the stack is slightly uneven yet
    // stays well supported.
    for (int i = 0; i < 4; ++i) stack.push_back(AddBox(world, {0.02f * i, 0.5f + i, 0}, {1, 1, 1}));
    // Thin shards dropped in a heap.
    MeshData shard;
    // Two copies of one triangle, 0.02 apart, make a very thin piece.
    shard.positions = {{0, 0, 0}, {0.4f, 0, 0}, {0.1f, 0.5f, 0}, {0, 0, 0.02f}, {0.4f, 0, 0.02f}, {0.1f, 0.5f, 0.02f}};
    auto mesh = TriangleMesh::Create(shard);
    std::vector<PhysicsBody*> shards;
    for (int k = 0; k < 6; ++k) {
        PhysicsBody* b = world.CreateBody({3 + 0.05f * k, 0.3f + 0.1f * k, 0}, Quat::Euler(90 + k * 3.f, k * 50.f, k * 2.f));
        world.CreateShape(b)->SetMesh(mesh, true);
        shards.push_back(b);
    }
    StepFor(world, 4);
    for (size_t i = 0; i < stack.size(); ++i) {
        EXPECT_TRUE(stack[i]->IsSleeping()) << i;
        EXPECT_NEAR(stack[i]->Position().y, 0.5f + i, 0.02f) << i;
    }
    for (PhysicsBody* b : shards) {
        EXPECT_TRUE(b->IsSleeping());
        EXPECT_GT(b->WorldCenterOfMass().y, 0.0f);
        EXPECT_LT(b->WorldCenterOfMass().y, 0.2f);
    }
    // A ball thrown at the stack wakes the whole stack, not only the box it hits.
    PhysicsBody* ball = AddSphere(world, {-3, 3.5f, 0}, 0.3f);
    // Without gravity the ball keeps to y = 3.5, the centre height of the top box, so it strikes
    // that box and not the lower ones.
    ball->SetUseGravity(false);
    ball->SetVelocity({10, 0, 0});
    bool allAwake = false;
    for (int i = 0; i < 30 && !allAwake; ++i) {
        world.Step();
        // All four boxes must be awake after the same step; having each been awake at some time is
        // not enough.
        allAwake = std::none_of(stack.begin(), stack.end(), [](PhysicsBody* b) { return b->IsSleeping(); });
    }
    EXPECT_TRUE(allAwake);
}

TEST(DynamicsTest, SameInputsGiveIdenticalResults) {
    auto run = [] {
        PhysicsWorld world;
        AddGround(world);
        std::vector<PhysicsBody*> bodies;
        for (int i = 0; i < 24; ++i) {
            // Bodies are spread over four columns and three rows while rising 0.6 each. Body 5,
            // for example, starts at (0.7, 4, 0.5), so they fall onto one another and exercise
            // many contacts.
            Vec3 p{(i % 4) * 0.7f, 1 + i * 0.6f, (i / 4 % 3) * 0.5f};
            Quat r = Quat::Euler(i * 17.0f, i * 31.0f, i * 7.0f);
            PhysicsBody* b = world.CreateBody(p, r);
            PhysicsShape* s = world.CreateShape(b);
            switch (i % 3) {
                case 0: s->SetBox({}, {0.5f, 0.3f, 0.8f}); break;
                case 1: s->SetSphere({}, 0.3f); break;
                default: s->SetCapsule({}, 0.1f, 0.8f, i % 2 ? 0 : 2); break;
            }
            b->AddTorque({0.1f * i, 0, 0.05f}, ForceMode::Impulse);
            bodies.push_back(b);
        }
        StepFor(world, 3);
        std::vector<float> state;
        for (PhysicsBody* b : bodies) {
            // Seven floats per body, position first and then rotation. A mismatch at index 38 is
            // body 5, rotation x.
            state.insert(state.end(), {b->Position().x, b->Position().y, b->Position().z, b->Rotation().x,
                                       b->Rotation().y, b->Rotation().z, b->Rotation().w});
        }
        return state;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is intended: a tolerance would hide small differences that grow over later
    // steps.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << i;
}

TEST(DynamicsTest, BadValuesAreRefusedWithAnError) {
    PhysicsWorld world;
    PhysicsBody* body = AddSphere(world, {}, 0.5f);
    // Created after the body, so the count below covers the three refused calls, one error for
    // each.
    LogCapture log;
    body->SetMass(0);
    body->SetMass(-3);
    EXPECT_EQ(body->Mass(), 1.0f);
    body->SetPose({std::nanf(""), 0, 0}, {});
    EXPECT_EQ(body->Position(), Vec3());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace platform
