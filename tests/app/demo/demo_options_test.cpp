// The demonstration's page of the development console drives the scene built headless.

#include "app/demo/demo_options.h"

#include <gtest/gtest.h>

#include "app/demo/demo_controller.h"
#include "app/demo/demo_pencil.h"
#include "app/demo/demo_scene.h"
#include "platform/scene/world.h"
#include "platform/services/debug_console.h"

namespace skrivo {
namespace {

constexpr float OptionsFrame = 1.0f / 60.0f;

// Builds the scene from the real assets and registers its options with a console, so tests can
// change a value from either side and compare the two.
class DemoOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetInput().SetScreenSize(540, 960);
        scene = DemoScene::Build(world, "assets");
        ASSERT_NE(scene, nullptr);
        world.StepFrames(5, OptionsFrame);
        console.Add(std::make_shared<DemoOptions>(world, scene->Controller()));
    }
    DemoController& Controller() { return scene->Controller(); }

    platform::World world;
    std::unique_ptr<DemoScene> scene;
    platform::DebugConsole console;
};

TEST_F(DemoOptionsTest, LookFollowsTheConsoleAndThePlayersButton) {
    ASSERT_GE(Controller().LookCount(), 2);
    const platform::DebugOption* look = console.Find(DemoOptionsCategory, "Look");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Choices().size(), static_cast<size_t>(Controller().LookCount()));
    EXPECT_EQ(console.DisplayedValue(*look), Controller().LookLabel(0));

    EXPECT_TRUE(console.SetText(DemoOptionsCategory, "Look", Controller().LookLabel(1)));
    EXPECT_EQ(Controller().CurrentLook(), 1);
    EXPECT_EQ(Controller().ButtonLabel(), Controller().LookLabel(1));

    // The in-game button changes the look behind the console's back; the console shows it.
    Controller().NextLook();
    EXPECT_EQ(console.DisplayedValue(*look), Controller().LookLabel(2));
    EXPECT_TRUE(console.Press(DemoOptionsCategory, "NextLook"));
    // Look 1 was set by text, the button moved to 2 and this press makes it 3, which wraps by the
    // count: with three looks that is 0, with four it is 3.
    EXPECT_EQ(Controller().CurrentLook(), 3 % Controller().LookCount());
}

TEST_F(DemoOptionsTest, TimeScaleAndPencilSpeedChangeHowFastPencilsRun) {
    auto pencils = Controller().Pencils();
    ASSERT_FALSE(pencils.empty());
    // Along the track over ten frames, measured again when the pencil started a new run.
    auto travelled = [&] {
        DemoPencil* pencil = pencils.front();
        // A pencil that starts a new run jumps back along z, which would make the difference
        // meaningless, so such a measurement is thrown away and repeated. The loop ends with the
        // first ten frames that stay within one lap.
        for (;;) {
            const int laps = pencil->Laps();
            const float before = pencil->GetTransform().GetLocalPosition().z;
            world.StepFrames(10, OptionsFrame);
            if (pencil->Laps() == laps) return pencil->GetTransform().GetLocalPosition().z - before;
        }
    };
    const float normal = travelled();
    ASSERT_GT(normal, 0.0f);

    EXPECT_TRUE(console.Set(DemoOptionsCategory, "PencilSpeed", 2 * pencils.front()->GetSpeed()));
    // One setting drives every pencil, not just the one being measured.
    for (DemoPencil* pencil : pencils) EXPECT_FLOAT_EQ(pencil->GetSpeed(), pencils.front()->GetSpeed());
    EXPECT_NEAR(travelled(), 2 * normal, 0.05f * normal);

    EXPECT_TRUE(console.Set(DemoOptionsCategory, "TimeScale", 0.5f));
    // The doubled speed is still set, so half the time scale brings the distance back to normal: 2
    // * 0.5 = 1.
    EXPECT_NEAR(travelled(), normal, 0.05f * normal);
    EXPECT_TRUE(console.Set(DemoOptionsCategory, "TimeScale", 0.0f));
    // With time stopped the frames still step, but the pencil stays exactly where it was.
    EXPECT_FLOAT_EQ(travelled(), 0.0f);

    // Out-of-range values are held to what the scene can show.
    EXPECT_TRUE(console.Set(DemoOptionsCategory, "PencilSpeed", -5.0f));
    // A negative speed becomes zero, so pencils never run backwards.
    EXPECT_FLOAT_EQ(pencils.front()->GetSpeed(), 0.0f);
    EXPECT_TRUE(console.Set(DemoOptionsCategory, "TimeScale", 100.0f));
    EXPECT_LE(world.GetTime().TimeScale(), 4.0f);
}

TEST_F(DemoOptionsTest, OptionsOutliveTheSceneHarmlessly) {
    world.Destroy(&scene->Root());
    // Stepping lets the destruction take effect before the scene object itself is released; the
    // console still holds the options after that.
    world.StepFrames(2, OptionsFrame);
    scene.reset();
    EXPECT_TRUE(console.Press(DemoOptionsCategory, "NextLook"));
    EXPECT_TRUE(console.Set(DemoOptionsCategory, "PencilSpeed", 5.0f));
    // The 5 just set was accepted but has no pencil to apply to, so the displayed speed reads
    // zero.
    EXPECT_EQ(console.DisplayedValue(*console.Find(DemoOptionsCategory, "PencilSpeed")), "0");
}

}  // namespace
}  // namespace skrivo
