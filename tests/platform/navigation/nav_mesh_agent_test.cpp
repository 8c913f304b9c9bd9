/*
 * Walks one agent across a floor grid inside a stepped World and checks where its object stands.
 * The agent reads the shared NavGrid as its surface, so SetSurface and Warp come before the first
 * destination. After that, stepping the world moves the object, and the test reads back its
 * transform and the agent's remaining distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/scene/world.h"

using namespace platform;

TEST(NavMeshAgent, WalksItsObjectRoundAnObstacleFrameByFrame) {
    World world;
    auto floor = std::make_shared<NavGrid>(Vec2{0, 0}, 10, 10, 1.0f, 0.5f);
    floor->BlockRect({0, 5.0f}, {7.9f, 5.9f});
    GameObject* visitor = world.CreateGameObject("Visitor");
    auto* agent = visitor->AddComponent<NavMeshAgent>();
    agent->SetSurface(floor);
    agent->SetStoppingDistance(0.2f);
    ASSERT_TRUE(agent->Warp({1.5f, 3, 1.5f}));
    EXPECT_EQ(visitor->GetTransform().GetPosition(), (Vec3{1.5f, 0.5f, 1.5f}));  // stands on the floor

    ASSERT_TRUE(agent->SetDestination({1.5f, 0, 8.5f}));
    EXPECT_TRUE(agent->IsPathPending());
    world.Step(1.0f / 60.0f);  // the first frame starts the component
    int frames = 0;
    bool arrived = false;
    for (; frames < 60 * 20 && !arrived; ++frames) {
        world.Step(1.0f / 60.0f);
        const Vec3 p = visitor->GetTransform().GetPosition();
        // BlockRect closed the cells under x 0 to 8 and z 5 to 6, so a position strictly inside
        // that strip means the wall was crossed.
        EXPECT_FALSE(p.z > 5.0f && p.z < 6.0f && p.x < 8.0f) << "walked through the wall at frame " << frames;
        arrived = !agent->IsPathPending() && std::isfinite(agent->GetRemainingDistance()) &&
                  agent->GetPathStatus() == NavPathStatus::Complete && agent->GetRemainingDistance() <= 0.2f;
    }
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(Vec3::Distance(visitor->GetTransform().GetPosition(), {1.5f, 0.5f, 8.5f}), 0.2f, 1e-3f);

    // Stopping holds the object; another destination moves it again.
    agent->ResetPath();
    agent->SetStopped(true);
    ASSERT_TRUE(agent->SetDestination({8.5f, 0, 8.5f}));
    world.StepFrames(30, 1.0f / 60.0f);
    // The walk may have ended up to 0.2 to the side of x = 1.5, hence the wider tolerance.
    EXPECT_NEAR(visitor->GetTransform().GetPosition().x, 1.5f, 0.25f);
    agent->SetStopped(false);
    world.StepFrames(60 * 5, 1.0f / 60.0f);
    EXPECT_NEAR(agent->GetRemainingDistance(), 0.2f, 1e-3f);

    // Moved by other code, the agent walks on from where it was put.
    visitor->GetTransform().SetPosition({5.5f, 0.5f, 8.5f});
    ASSERT_TRUE(agent->SetDestination({8.5f, 0, 8.5f}));
    world.Step(1.0f / 60.0f);
    // From x = 5.5 to 8.5 is 3.0, so the path starts at the transform's new place.
    EXPECT_NEAR(agent->GetPath().Length(), 3.0f, 1e-3f);
}
