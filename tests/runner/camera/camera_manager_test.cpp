// The level's camera rig in the real game scene: switching to the colouring camera blends the
// weights over the blend time, an unknown camera name changes nothing, and the next level
// starts on the runner camera again.

#include "runner/camera/camera_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/render/camera.h"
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

TEST(CameraManager, TheNextSubLevelStartsOnTheRunnerCameraAfterTheColouringView) {
    RunnerWorld game({"level_2_a", "level_2_b"});
    ASSERT_TRUE(game.ShowLevel());
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    platform::VirtualCamera* runner = cameras->GetCamera("runner");
    platform::VirtualCamera* coloring = cameras->GetCamera("coloring");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(coloring, nullptr);

    // The finish: the level blends to the colouring view, colouring ends, the level completes.
    SkrivoLevelInfo* first = game.Level();
    cameras->SetCurrentCamera("coloring", 1.0f);
    game.Seconds(1.2f);
    ASSERT_EQ(cameras->CurrentVirtualCamera(), coloring);
    first->FinishColoring();
    if (!first->IsLevelCompleted() && first->PencilCase() != nullptr) first->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(first->IsLevelCompleted());

    ASSERT_TRUE(game.StepUntil([&] {
        return game.Player() != nullptr && game.Level()->GetGameObject()->GetName() == "level_2_b";
    })) << "flow: " << game.State();
    cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    runner = cameras->GetCamera("runner");
    coloring = cameras->GetCamera("coloring");
    EXPECT_EQ(cameras->CurrentVirtualCamera(), runner);
    EXPECT_FLOAT_EQ(cameras->Mixing()->GetWeight(runner), 1.0f);
    EXPECT_FLOAT_EQ(cameras->Mixing()->GetWeight(coloring), 0.0f);

    // What the player sees is the runner camera behind the new runner, not the last picture.
    game.Frames(2);
    const platform::Vec3 seen = cameras->GetRealCamera()->GetTransform().GetPosition();
    const platform::Vec3 wanted = runner->GetPose().position;
    EXPECT_NEAR(seen.x, wanted.x, 0.05f);
    EXPECT_NEAR(seen.y, wanted.y, 0.05f);
    EXPECT_NEAR(seen.z, wanted.z, 0.05f);
    const platform::Vec3 start = game.Player()->GetTransform().GetPosition();
    EXPECT_LT(std::fabs(seen.z - start.z), 15.0f) << "the camera stands near the runner's start";
}

}  // namespace
}  // namespace skrivo
