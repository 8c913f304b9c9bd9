// The runner in the real first level, driven by scripted touches: the stack, the refill after
// a loss, the failure when the last pencil goes, the camera following the front row, and coins
// counted into the level result.

#include "runner/player/player_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_flow/game_core_module.h"
#include "platform/camera_rig/virtual_camera.h"
#include "runner/camera/camera_manager.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

// The front row comes first, so {5, 1} means a full front row and one pencil behind. A row that
// has been emptied stays in the list as 0.
std::vector<int> Counts(const PlayerController& player) {
    std::vector<int> counts;
    for (const PencilsLayout* row : player.Layouts()) counts.push_back(row->CurrentItemsCount());
    return counts;
}

// `slot` is a place in the row, not the order of arrival: of the slots 0 to 4 the centre is 2, and
// they fill as 2, 1, 3, 0, 4.
Pencil* FrontPencil(PlayerController& player, int slot) {
    return player.Layouts().front()->ItemAt(slot);
}

class RunnerInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ShowLevel()) << game.State();
        player = game.Player();
    }
    Pencil* AddPencil(ColorType color) {
        return player->AddStartPen(color, game.Level()->PencilPrefab(), false);
    }

    RunnerWorld game{{"level_1_a"}};
    PlayerController* player = nullptr;
};

TEST_F(RunnerInLevel, PencilsFillTheFrontRowFromTheCentreOutwardAndThenANewRowBehindIt) {
    // The level's three start pencils: centre, left, right.
    ASSERT_EQ(Counts(*player), (std::vector<int>{3}));
    EXPECT_EQ(FrontPencil(*player, 2)->Color(), ColorType::Red);
    EXPECT_EQ(FrontPencil(*player, 1)->Color(), ColorType::Blue);
    EXPECT_EQ(FrontPencil(*player, 3)->Color(), ColorType::Yellow);
    Pencil* fourth = AddPencil(ColorType::Green);
    Pencil* fifth = AddPencil(ColorType::Pink);
    EXPECT_EQ(FrontPencil(*player, 0), fourth);
    EXPECT_EQ(FrontPencil(*player, 4), fifth);
    AddPencil(ColorType::Orange);
    ASSERT_EQ(Counts(*player), (std::vector<int>{5, 1}));
    const platform::Vec3 second = player->Layouts()[1]->GetTransform().GetLocalPosition();
    EXPECT_FLOAT_EQ(second.y, 0.3f);
    EXPECT_EQ(player->Layouts()[1]->GetGameObject()->GetName(), "layout_1");
    EXPECT_EQ(player->Pencils().at(ColorType::Orange).size(), 1u);
}

TEST_F(RunnerInLevel, PencilsCaughtOnTheTrackTakeTheFreeSlotsFromTheCentreOutward) {
    game.StartRun();
    // Straight ahead lie three green pencils; the three start pencils hold slots 2, 1 and 3.
    ASSERT_TRUE(game.StepUntil([&] { return player->PencilCount() == 6; }, 240)) << player->PencilCount();
    // The first two catches complete the front row at 0 and 4; the third finds it full and takes
    // the centre, slot 2, of a new row.
    EXPECT_EQ(FrontPencil(*player, 0)->Color(), ColorType::Green);
    EXPECT_EQ(FrontPencil(*player, 4)->Color(), ColorType::Green);
    ASSERT_EQ(Counts(*player), (std::vector<int>{5, 1}));
    EXPECT_EQ(player->Layouts()[1]->ItemAt(2)->Color(), ColorType::Green);
    game.Seconds(0.6f);  // each has flown into its slot
    EXPECT_EQ(FrontPencil(*player, 0)->CurrentState(), Pencil::State::PlayerActive) << "drawing";
    EXPECT_EQ(player->Layouts()[1]->ItemAt(2)->CurrentState(), Pencil::State::PlayerInactive);
    EXPECT_EQ(player->Pencils().at(ColorType::Green).size(), 3u);
}

TEST_F(RunnerInLevel, TheCameraWidensAsTheFrontRowFills) {
    platform::VirtualCamera* camera = CameraManager::Instance()->DefaultCamera();
    game.Seconds(0.5f);
    // The view is 40 plus 0.5 for each front pencil: 41.5 for three here. Below, with six carried,
    // 42.5 is expected and not 43, as the one in the second row does not count.
    EXPECT_NEAR(camera->GetFieldOfView(), 40.0f + 0.5f * 3, 0.01f);
    AddPencil(ColorType::Green);
    AddPencil(ColorType::Pink);
    AddPencil(ColorType::Orange);  // into the second row: the front row stays at five
    game.Seconds(0.5f);
    EXPECT_NEAR(camera->GetFieldOfView(), 40.0f + 0.5f * 5, 0.01f);
}

TEST_F(RunnerInLevel, LossesWithinTheWaitGiveOneRefillFromTheRowBehind) {
    for (ColorType c : {ColorType::Green, ColorType::Pink, ColorType::Orange, ColorType::Violet})
        AddPencil(c);
    ASSERT_EQ(Counts(*player), (std::vector<int>{5, 2}));
    // With the lying pencils gone the runner cannot catch one on the way, which would change the
    // counts.
    for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
    game.StartRun();
    ASSERT_TRUE(player->IsMoving());
    // Two front pencils hit an obstacle 0.5 s apart: the wait restarts, one refill follows.
    player->OnCollisionWithObstacle(*FrontPencil(*player, 0));
    game.Seconds(0.5f);
    player->OnCollisionWithObstacle(*FrontPencil(*player, 4));
    // It is now 1.4 s since the first loss and 0.9 s since the second; the next check comes at 1.7
    // s and 1.2 s. The refill must therefore fall between 0.9 and 1.2 s after the second loss. A
    // wait of that length counted from the first would have run out before this check.
    game.Seconds(0.9f);
    EXPECT_EQ(Counts(*player), (std::vector<int>{3, 2})) << "still waiting 1 s after the second loss";
    game.Seconds(0.3f);
    EXPECT_EQ(Counts(*player), (std::vector<int>{5, 0}));
    EXPECT_FALSE(player->IsRefillPending());
}

TEST_F(RunnerInLevel, FrontPencilsWearOnlyWhileRunningAndBreakAfterTheirDrawingTime) {
    for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
    const float drawing = FrontPencil(*player, 2)->DrawingTime();
    // The steps below take 0.65 s off this time, so it has to be longer than that for the first
    // check to fall before the break.
    ASSERT_GT(drawing, 1.0f);
    game.Seconds(2.0f);  // waiting at the start wears nothing
    game.StartRun();
    game.Seconds(0.5f);
    game.Level()->SetPause(true);
    game.Seconds(2.0f);  // nor does a pause
    game.Level()->SetPause(false);
    // Brings the running time to 0.15 s short of the drawing time, and the 0.3 s below to 0.15 s
    // past it. With a drawing time of 10 s the checks fall at 9.85 and 10.15 s; the wait at the
    // start and the pause add nothing.
    game.Seconds(drawing - 0.5f - 0.15f);
    EXPECT_EQ(Counts(*player), (std::vector<int>{3}));
    EXPECT_EQ(FrontPencil(*player, 2)->CurrentState(), Pencil::State::PlayerActive);
    game.Seconds(0.3f);
    EXPECT_EQ(player->PencilCount(), 0) << "worn out after " << drawing << " s of running";
    EXPECT_TRUE(game.Level()->IsLevelCompleted()) << "and the level has failed";
}

TEST_F(RunnerInLevel, AnObstacleBeforeTheStartRemovesNothing) {
    player->OnCollisionWithObstacle(*FrontPencil(*player, 2));
    EXPECT_EQ(Counts(*player), (std::vector<int>{3}));
}

TEST_F(RunnerInLevel, CoinsCountIntoTheResultAndTheLastPencilLostFailsTheLevelExactlyOnce) {
    auto result = game.Resolve<GameCoreDataModel>()->Result;
    game.StartRun();
    // Straight ahead: the three coins in the middle of the track (5 each).
    ASSERT_TRUE(game.StepUntil([&] { return player->GetTransform().GetPosition().z > 13.5f; }));
    EXPECT_EQ(result->SoftMoneyProfit, 15);
    std::vector<Pencil*> carried;
    // The pencils of all rows are gathered first, as each loss below changes the rows that would
    // otherwise be walked.
    for (PencilsLayout* row : player->Layouts()) row->GetItems(carried);
    ASSERT_GT(carried.size(), 1u);
    // The condition stops one short of the end: of four pencils it removes 0, 1 and 2, leaving the
    // last for the check that the level is still open.
    for (size_t i = 0; i + 1 < carried.size(); ++i) player->OnCollisionWithObstacle(*carried[i]);
    EXPECT_FALSE(game.Level()->IsLevelCompleted()) << "one pencil is left";
    player->OnCollisionWithObstacle(*carried.back());
    EXPECT_TRUE(player->IsFinished());
    // Completed means ended, by a loss as well; IsWin tells the two apart.
    EXPECT_TRUE(game.Level()->IsLevelCompleted());
    EXPECT_FALSE(result->IsWin);
    EXPECT_EQ(result->SoftMoneyProfit, 0) << "a failed level pays no coins";
    // Reports the loss a second time by hand. The level must answer with the logged error, and the
    // fail state must still be entered once.
    game.Level()->OnHasNoPencils();
    EXPECT_TRUE(game.log.Contains(platform::LogLevel::Error, SkrivoLevelInfo::kLevelAgainError));
    EXPECT_TRUE(game.StepUntil([&] { return game.State() == "PencilLevelFailState"; }));
    EXPECT_EQ(game.TimesEntered("PencilLevelFailState"), 1);
}

TEST(RunnerInSubLevels, TheCoinsOfAnEarlierSubLevelArePaidWithTheLevel) {
    // The fixture's world has a single level, so this test makes its own with two sub-levels.
    RunnerWorld game{{"level_1_a", "level_2_a"}};
    ASSERT_TRUE(game.ShowLevel()) << game.State();
    auto result = game.Resolve<GameCoreDataModel>()->Result;
    SkrivoLevelInfo* first = game.Level();
    game.StartRun();
    ASSERT_TRUE(game.StepUntil([&] { return game.Player()->GetTransform().GetPosition().z > 13.5f; }));
    ASSERT_EQ(result->SoftMoneyProfit, 15);
    // The first sub-level ends as a picture without a pencil case would.
    first->FinishColoring();
    first->OnPlayerDismissAdditionalPencils();
    // The start state is entered once for each sub-level, so a count of 2 marks the second. The
    // level and the player are awaited too, as the run that follows needs both.
    ASSERT_TRUE(game.StepUntil([&] {
        return game.TimesEntered("SubLevelStartState") == 2 && game.Level() != nullptr && game.Player() != nullptr;
    }));
    EXPECT_EQ(result->SoftMoneyProfit, 15) << "the second sub-level carries them on";
    game.StartRun();
    ASSERT_TRUE(game.StepUntil([&] { return result->SoftMoneyProfit > 15; }, 1200)) << "its own coins add to them";
}

}  // namespace
}  // namespace skrivo
