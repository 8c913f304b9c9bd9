// The level's camera rig in the real game scene: switching to the colouring camera blends the
// weights over the blend time, and an unknown camera name changes nothing.

#include "runner/camera/camera_manager.h"

#include <gtest/gtest.h>

#include "platform/camera_rig/virtual_camera.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

TEST(CameraManager, SwitchingToColouringBlendsTheWeightsAndMakesItCurrentOnlyAtTheEnd) {
    RunnerWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    platform::VirtualCamera* runner = cameras->GetCamera("runner");
    platform::VirtualCamera* coloring = cameras->GetCamera("coloring");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(coloring, nullptr);
    ASSERT_EQ(cameras->CurrentVirtualCamera(), runner);
    platform::MixingCamera& mixing = *cameras->Mixing();

    cameras->SetCurrentCamera("coloring", 1.0f);
    for (int step = 0; step < 4; ++step) {
        game.Seconds(0.2f);
        const float a = mixing.GetWeight(runner), b = mixing.GetWeight(coloring);
        EXPECT_NEAR(a + b, 1.0f, 1e-4f);
        EXPECT_GT(b, 0.0f);
        EXPECT_LT(b, 1.0f);
        EXPECT_EQ(cameras->CurrentVirtualCamera(), runner) << "not before the blend ends";
    }
    game.Seconds(0.3f);
    EXPECT_FLOAT_EQ(mixing.GetWeight(runner), 0.0f);
    EXPECT_FLOAT_EQ(mixing.GetWeight(coloring), 1.0f);
    EXPECT_EQ(cameras->CurrentVirtualCamera(), coloring);

    game.log.Clear();
    cameras->SetCurrentCamera("no such camera", 0.5f);
    EXPECT_TRUE(
        game.log.Contains(platform::LogLevel::Error, "There are no camera with name 'no such camera'!"));
    EXPECT_EQ(cameras->CurrentVirtualCamera(), coloring);
}

}  // namespace
}  // namespace skrivo
