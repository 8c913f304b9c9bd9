/*
 * Checks an agent that walks over a grid in fixed time steps. A surface and a position on it come
 * first, then SetDestination records a request, and the next Step finds the path and starts to
 * move. The tests follow the agent round a wall, through stopping and resuming, and towards a goal
 * it cannot reach. WalkUntilArrived drives the longer walks and checks the agent's cell after each
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/nav_agent_motor.h"

using namespace platform;

namespace {

std::shared_ptr<NavGrid> RoomWithWall() {
    auto grid = std::make_shared<NavGrid>(Vec2{0, 0}, 10, 10, 1.0f);
    // Blocks cells 0 to 7 in row 5, leaving columns 8 and 9 as the way round. The upper corner
    // stays below 8 and 6 so that it does not touch the next cells.
    grid->BlockRect({0, 5.0f}, {7.9f, 5.9f});
    return grid;
}

// Steps at 60 frames a second until the agent stands still or the time runs out.
int WalkUntilArrived(NavAgentMotor& agent, const NavGrid& grid, float seconds) {
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60); ++frames) {
        agent.Step(1.0f / 60.0f);
        int x = 0, z = 0;
        // Checked after each step and not just at the end, so cutting across a corner of the wall
        // is caught.
        EXPECT_TRUE(grid.WorldToCell(agent.Position(), x, z) && grid.IsWalkable(x, z)) << "frame " << frames;
        if (!agent.PathPending() && agent.RemainingDistance() <= agent.Settings().stoppingDistance) break;
    }
    // A full count, such as 1200 for 20 seconds, means the time ran out before arrival.
    return frames;
}

}  // namespace

TEST(NavAgentMotor, WalksRoundTheWallToTheGoal) {
    auto grid = RoomWithWall();
    NavAgentMotor agent;
    agent.SetSurface(grid);
    ASSERT_TRUE(agent.Warp({1.5f, 0, 1.5f}));

    ASSERT_TRUE(agent.SetDestination({1.5f, 0, 8.5f}));
    // The request is only recorded at this point. Until a Step finds the path its length is
    // unknown, so the remaining distance is infinite.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    agent.Step(1.0f / 60.0f);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    const float pathLength = agent.Path().Length();

    int frames = WalkUntilArrived(agent, *grid, 20.0f);
    EXPECT_LT(frames, 20 * 60);
    // Exactly zero: the agent must land on the goal, not creep towards it.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_LT(Vec3::Distance(agent.Position(), {1.5f, 0, 8.5f}), 1e-4f);
    // At 3.5 units a second with a short speed-up and braking phase.
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, pathLength / 3.5f, 1.0f);
    // It faces the way it walked on the last leg, from the wall's end back west.
    const auto& corners = agent.Path().corners;
    Vec3 lastLeg = (corners[corners.size() - 1] - corners[corners.size() - 2]).Normalized();
    EXPECT_GT(Vec3::Dot(agent.Rotation() * Vec3::Forward(), lastLeg), 0.99f);

    // One more step after arrival shows that it rests at zero speed while the finished path stays
    // available.
    agent.Step(1.0f / 60.0f);
    EXPECT_EQ(agent.Velocity(), Vec3{});
    EXPECT_TRUE(agent.HasPath());
}

TEST(NavAgentMotor, StoppingDistanceStopAndResume) {
    auto grid = std::make_shared<NavGrid>(Vec2{0, 0}, 20, 4, 1.0f);
    NavAgentMotor agent;
    agent.SetSurface(grid);
    agent.Settings().stoppingDistance = 0.2f;
    ASSERT_TRUE(agent.Warp({0.5f, 0, 2}));
    ASSERT_TRUE(agent.SetDestination({15.5f, 0, 2}));

    for (int i = 0; i < 60; ++i) agent.Step(1.0f / 60.0f);
    const Vec3 held = agent.Position();
    // It starts at x 0.5, so after one second it has covered more than one unit.
    EXPECT_GT(held.x, 1.5f);
    agent.SetStopped(true);
    for (int i = 0; i < 60; ++i) agent.Step(1.0f / 60.0f);
    EXPECT_EQ(agent.Position(), held);
    EXPECT_EQ(agent.Velocity(), Vec3{});

    // Stopping keeps the path, so the walk goes on without a new SetDestination.
    agent.SetStopped(false);
    WalkUntilArrived(agent, *grid, 20.0f);
    EXPECT_NEAR(agent.RemainingDistance(), 0.2f, 1e-4f);
    // The goal at 15.5 less the stopping distance of 0.2 gives 15.3.
    EXPECT_NEAR(agent.Position().x, 15.3f, 1e-4f);

    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
}

TEST(NavAgentMotor, PartialAndRefusedRequests) {
    auto grid = std::make_shared<NavGrid>(Vec2{0, 0}, 10, 10, 1.0f);
    // The two strips meet at cell (6, 6) and, with the grid's edges, shut off the corner that
    // holds the goal.
    grid->BlockRect({6.0f, 6.0f}, {9.9f, 6.9f});
    grid->BlockRect({6.0f, 6.0f}, {6.9f, 9.9f});
    NavAgentMotor agent;

    // No surface, or standing nowhere near it: nothing can be asked.
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    agent.SetSurface(grid);
    // SetPosition accepts a place off the grid. Warp refuses one and leaves the agent where it
    // was.
    agent.SetPosition({-30, 0, -30});
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_EQ(agent.Position(), (Vec3{-30, 0, -30}));

    ASSERT_TRUE(agent.Warp({1.5f, 0, 1.5f}));
    ASSERT_TRUE(agent.SetDestination({8.5f, 0, 8.5f}));
    WalkUntilArrived(agent, *grid, 20.0f);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    // The distance is counted to the end of the partial path. The goal itself is still 2.5 away,
    // the gap from 8.5 to the near side of the wall at 6.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_NEAR(Vec3::Distance(agent.Position(), {8.5f, 0, 8.5f}), 2.5f, 0.01f);
}
