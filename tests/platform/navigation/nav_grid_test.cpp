#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/nav_grid.h"

using namespace platform;

namespace {

// A 10 x 10 room of 1-unit cells with a wall along z = 5 from x = 0 to x = 8: the way from
// the south to the north side runs round the wall's east end.
NavGrid WalledRoom() {
    NavGrid grid({0, 0}, 10, 10, 1.0f);
    grid.BlockRect({0, 5.0f}, {7.9f, 5.9f});
    return grid;
}

void ExpectWalkable(const NavGrid& grid, const NavPath& path) {
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_TRUE(grid.HasLineOfSight(path.corners[i - 1], path.corners[i])) << "leg " << i;
    }
}

}  // namespace

TEST(NavGrid, PathGoesRoundAnObstacleInStraightRuns) {
    NavGrid grid = WalledRoom();
    EXPECT_FALSE(grid.HasLineOfSight({1.5f, 0, 1.5f}, {1.5f, 0, 8.5f}));

    NavPath path = grid.FindPath({1.5f, 0, 1.5f}, {1.5f, 0, 8.5f});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_EQ(path.corners.front(), (Vec3{1.5f, 0, 1.5f}));
    EXPECT_EQ(path.corners.back(), (Vec3{1.5f, 0, 8.5f}));
    ExpectWalkable(grid, path);
    // Round the wall's end at x = 8, through the centres of the cells beside it: shorter than
    // the staircase of cells (about 18.5), longer than the tight line round the corner.
    EXPECT_LT(path.Length(), 17.5f);
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(6.5f * 6.5f + 3.5f * 3.5f));
    EXPECT_LE(path.corners.size(), 5u);

    // In open floor the path is a single straight leg.
    NavPath open = grid.FindPath({0.5f, 0, 0.5f}, {9.5f, 0, 3.5f});
    ASSERT_EQ(open.status, NavPathStatus::Complete);
    EXPECT_EQ(open.corners.size(), 2u);
}

TEST(NavGrid, UnreachableAndOffFloorRequests) {
    NavGrid grid({0, 0}, 10, 10, 1.0f);
    // A closed box of walls round the north-east corner room.
    grid.BlockRect({6.0f, 6.0f}, {9.9f, 6.9f});
    grid.BlockRect({6.0f, 6.0f}, {6.9f, 9.9f});

    NavPath boxed = grid.FindPath({1.5f, 0, 1.5f}, {8.5f, 0, 8.5f});
    EXPECT_EQ(boxed.status, NavPathStatus::Partial);
    ASSERT_FALSE(boxed.corners.empty());
    // It ends at the reachable spot nearest to the goal: against the middle of a box wall,
    // 2.5 from the goal.
    EXPECT_NEAR(Vec3::Distance(boxed.corners.back(), {8.5f, 0, 8.5f}), 2.5f, 0.01f);
    ExpectWalkable(grid, boxed);

    // Far outside the floor: partial, towards it.
    NavPath outside = grid.FindPath({1.5f, 0, 1.5f}, {30, 0, 1.5f});
    EXPECT_EQ(outside.status, NavPathStatus::Partial);
    EXPECT_NEAR(outside.corners.back().x, 10.0f, 0.01f);

    // Just off the floor's edge (within the snap distance): moved onto it and complete.
    NavPath edge = grid.FindPath({1.5f, 0, 1.5f}, {10.5f, 0, 1.5f});
    EXPECT_EQ(edge.status, NavPathStatus::Complete);

    // A start nowhere near the floor gives no path.
    NavPath lost = grid.FindPath({-20, 0, -20}, {1.5f, 0, 1.5f});
    EXPECT_EQ(lost.status, NavPathStatus::Invalid);
    EXPECT_TRUE(lost.corners.empty());
    EXPECT_EQ(NavGrid{}.FindPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
    EXPECT_EQ(grid.FindPath({1.5f, 0, 1.5f}, {NAN, 0, 0}).status, NavPathStatus::Partial);
}

TEST(NavGrid, NoCuttingThroughBlockedCorners) {
    NavGrid grid({0, 0}, 4, 4, 1.0f);
    grid.SetWalkable(1, 2, false);
    grid.SetWalkable(2, 1, false);
    // The diagonal from cell (1, 1) to (2, 2) squeezes between two blocked cells.
    EXPECT_FALSE(grid.HasLineOfSight({1.5f, 0, 1.5f}, {2.5f, 0, 2.5f}));
    NavPath path = grid.FindPath({1.5f, 0, 1.5f}, {2.5f, 0, 2.5f});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.Length(), 2.0f);
    ExpectWalkable(grid, path);
}

TEST(NavGrid, PolygonFloorWithHoleAndErosion) {
    // A 6 x 6 floor with a 2 x 2 pillar in the middle.
    NavGrid grid = NavGrid::FromPolygon({{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
                                        0.5f, 1.0f);
    EXPECT_EQ(grid.Width(), 12);
    EXPECT_EQ(grid.Depth(), 12);
    int x = 0, z = 0;
    ASSERT_TRUE(grid.WorldToCell({3, 0, 3}, x, z));
    EXPECT_FALSE(grid.IsWalkable(x, z));
    ASSERT_TRUE(grid.WorldToCell({1, 0, 3}, x, z));
    EXPECT_TRUE(grid.IsWalkable(x, z));

    NavPath path = grid.FindPath({1, 0, 3}, {5, 0, 3});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_EQ(path.corners.back(), (Vec3{5, 1, 3}));  // on the floor's plane
    ExpectWalkable(grid, path);

    // Keeping 0.6 clear of walls closes the half-unit gaps near the edges but not the floor.
    grid.Erode(0.6f);
    ASSERT_TRUE(grid.WorldToCell({0.25f, 0, 3}, x, z));
    EXPECT_FALSE(grid.IsWalkable(x, z));
    ASSERT_TRUE(grid.WorldToCell({1.25f, 0, 3}, x, z));
    EXPECT_TRUE(grid.IsWalkable(x, z));
    ASSERT_TRUE(grid.WorldToCell({1.75f, 0, 3}, x, z));
    EXPECT_FALSE(grid.IsWalkable(x, z));
    EXPECT_EQ(grid.FindPath({1.25f, 0, 3}, {4.75f, 0, 3}).status, NavPathStatus::Complete);
}
