// The cadence of the two ways of colouring: the gun's trigger while the finger is held, and
// the tapping controller's repeated throws while it is held.
#include <gtest/gtest.h>

#include "colouring/colouring_components.h"
#include "colouring/colouring_world.h"
#include "colouring/pencil_gun_shooting_trigger.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"

namespace skrivo {
namespace {

using testing::ColouringWorld;

TEST(ShootingTrigger, FiresOnTheFirstFrameDownThenOncePerIntervalWhileHeld) {
    platform::World world;
    auto* trigger = world.CreateGameObject("Trigger")->AddComponent<PencilGunShootingTrigger>();
    platform::ComponentRegistry registry;
    RegisterColouringComponents(registry);
    ASSERT_TRUE(registry.SetField(*trigger, "m_shootingFrequency", "0.12"));
    int shots = 0;
    trigger->EventTimeToShoot += platform::Delegate<void()>::WithKey({}, [&shots] { ++shots; });
    world.Step(1.0f / 60.0f);
    world.GetInput().FeedTouch(0, platform::TouchPhase::Began, {10, 10});
    world.StepFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(shots, 0) << "inactive: no shots";

    trigger->IsActive(true);
    shots = 0;
    // Held for 30 frames at 0.12 s intervals: frames 0, 8, 16 and 24 fire.
    world.StepFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(shots, 4);
    // Lifting and pressing again at once does not restart the interval.
    world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, {10, 10});
    world.Step(1.0f / 60.0f);
    world.GetInput().FeedTouch(0, platform::TouchPhase::Began, {10, 10});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(shots, 4);
    trigger->IsActive(false);
    world.StepFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(shots, 4);
}

TEST(TappingCadence, HoldingHalfASecondThrowsOnePencilAndLongerHoldsRepeat) {
    ColouringWorld game;
    ASSERT_TRUE(game.ReachColouring());
    ColoringPart* walls = game.Part("Walls");
    platform::Camera* camera = game.TapCamera();
    const platform::Vec3 screen = camera->WorldToScreenPoint(walls->PointsPositions()[0]->GetPosition());
    const int before = game.Player()->PencilCount();
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    game.Frames(30);  // 0.5 s: not longer than the hold delay
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    game.Frames(30);
    EXPECT_EQ(game.Player()->PencilCount(), before - 1);

    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    game.Frames(60);  // 1 s: one at once, then one every tenth of a second after the first half
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    game.Frames(30);
    const int thrown = before - 1 - game.Player()->PencilCount();
    EXPECT_GE(thrown, 4);
    EXPECT_LE(thrown, 6);
}

}  // namespace
}  // namespace skrivo
