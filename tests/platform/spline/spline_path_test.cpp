/*
 * Checks that a spline component answers in world space, following its parent's movement and its
 * own scale.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/spline/spline_path.h"

using namespace platform;

TEST(SplinePath, AnswersInWorldSpaceAndFollowsItsObject) {
    World world;
    GameObject* level = world.CreateGameObject("Level");
    GameObject* track = world.CreateGameObject("Track", &level->GetTransform());
    auto* path = track->AddComponent<SplinePath>();
    path->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_NEAR(path->GetLength(), 20.0f, 1e-3f);

    // Moving and turning the parent carries the curve along; scaling stretches distances.
    level->GetTransform().SetPosition({5, 1, 0});
    // The yaw turns local +Z into world +X, so the track now runs from (5, 1, 0) to (25, 1, 0).
    level->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    Vec3 start = path->GetPositionAtDistance(0);
    EXPECT_NEAR(start.x, 5.0f, 1e-4f);
    EXPECT_NEAR(start.y, 1.0f, 1e-4f);
    Vec3 tangent = path->GetTangentAtDistance(3);
    EXPECT_NEAR(tangent.x, 1.0f, 1e-4f);
    track->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->GetLength(), 40.0f, 1e-2f);
    // Doubled, the track spans x = 5 to 45, so x = 25 lies 20 along it.
    EXPECT_NEAR(path->GetClosestDistance({25, 0, 3}), 20.0f, 1e-2f);
}
