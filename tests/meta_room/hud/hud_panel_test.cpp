// The HUD through a level in the real game: shown with its play button when the level starts,
// the run started by tapping that button where hit-testing finds it, the key parts and the
// colouring phase followed as the level and the colouring report them, hidden at level end.

#include <gtest/gtest.h>

#include "meta_room/hud/hud_panel.h"
#include "meta_room/hud/settings_panel.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "runner/game_data/game_data.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using testing::RunnerWorld;

class HudPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ShowLevel());
        ASSERT_TRUE(game.StepUntil([this] { return game.Hud() != nullptr; })) << "the HUD is shown";
    }

    void Report(SecondPhaseStateType state, int32_t reward = 0) {
        HudPanelData data = *game.Level()->HudData();
        data.SecondPhaseState = state;
        data.ColoringReward = reward;
        game.Level()->UpdateHud(data);
        game.Step();
    }

    // Taps the element's centre when hit-testing there finds it; false otherwise.
    bool Tap(platform::GameObject* element) {
        const platform::Vec2 point =
            element->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        if (platform::UiSystem::Of(game.World()).RaycastTop(point) != element) return false;
        game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        game.Step();
        game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        game.Step();
        return true;
    }
    SettingsPanel* ShownSettings() {
        auto* settings = game.World().FindObjectOfType<SettingsPanel>();
        return settings != nullptr && settings->State() == UIPanel::PanelState::Show ? settings : nullptr;
    }

    RunnerWorld game{{"level_1_a"}};
};

TEST_F(HudPanelTest, AtLevelStartItOffersPlayAndTheRunnerWaits) {
    HudPanel* hud = game.Hud();
    EXPECT_TRUE(hud->IsPlayButtonShown());
    EXPECT_FALSE(hud->IsTapHintShown());
    EXPECT_FALSE(hud->IsRewardShown());
    EXPECT_EQ(hud->LevelText()->GetText(), "Level 1");
    EXPECT_EQ(hud->Level(), game.Level());
    ASSERT_TRUE(game.PlayButtonPoint().has_value()) << "hit-testing at the button finds the button";
    // Waiting for the button: a touch elsewhere does not start the run.
    game.Touch(platform::TouchPhase::Began, RunnerWorld::ScreenWidth * 0.5f);
    game.Frames(10);
    game.Touch(platform::TouchPhase::Ended, RunnerWorld::ScreenWidth * 0.5f);
    game.Step();
    EXPECT_FALSE(game.Player()->IsMoving());
}

TEST_F(HudPanelTest, TappingPlayStartsTheRunAndTheButtonGoes) {
    const platform::Vec2 point = *game.PlayButtonPoint();
    game.StartRun();
    EXPECT_TRUE(game.Player()->IsMoving());
    HudPanel* hud = game.Hud();
    ASSERT_NE(hud, nullptr) << "the HUD stays for the run";
    EXPECT_FALSE(hud->IsPlayButtonShown());
    EXPECT_FALSE(game.PlayButtonPoint().has_value());
    // A second tap where the button was does nothing more.
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
    game.Step();
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
    game.Step();
    EXPECT_TRUE(game.Player()->IsMoving());
}

TEST_F(HudPanelTest, KeyPartsShowAsTheyAreCollected) {
    HudPanel* hud = game.Hud();
    GameData& data = game.Resolve<GameDataModel>()->Data();
    EXPECT_EQ(hud->ShownKeyParts(), data.KeyPartsCount.Value());
    data.KeyPartsCount.SetValue(2);
    EXPECT_EQ(hud->ShownKeyParts(), 2);
    data.KeyPartsCount.SetValue(0);
    EXPECT_EQ(hud->ShownKeyParts(), 0);
}

TEST_F(HudPanelTest, TheColouringPhaseShowsTheHintThenTheRewardAndLevelEndHidesTheHud) {
    game.StartRun();
    struct Step {
        SecondPhaseStateType state;
        bool hint;
        bool reward;
    };
    const Step steps[] = {{SecondPhaseStateType::Active, true, false},
                          {SecondPhaseStateType::Completing, false, true},
                          {SecondPhaseStateType::Changing, false, true},
                          {SecondPhaseStateType::Active, true, false}};
    for (const Step& step : steps) {
        Report(step.state, 40);
        HudPanel* hud = game.Hud();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->IsTapHintShown(), step.hint) << static_cast<int>(step.state);
        EXPECT_EQ(hud->IsRewardShown(), step.reward) << static_cast<int>(step.state);
        EXPECT_FALSE(hud->IsPlayButtonShown());
    }
    Report(SecondPhaseStateType::Completing, 40);
    EXPECT_EQ(game.Hud()->RewardText()->GetText(), "+40");

    SkrivoLevelInfo* level = game.Level();
    level->FinishColoring();
    if (!level->IsLevelCompleted() && level->PencilCase() != nullptr)
        level->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(level->IsLevelCompleted());
    HudPanel* hud = game.World().FindObjectOfType<HudPanel>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->State(), UIPanel::PanelState::Hiding) << "level end hides the HUD";
    // The result screen comes between the levels: the player takes the coins.
    platform::GameObject* collect = nullptr;
    ASSERT_TRUE(game.StepUntil([&] {
        for (const char* name : {"NoThanksButton", "ContinueButton"}) {
            platform::GameObject* button = game.World().Find(name);
            if (button != nullptr && button->IsActiveInHierarchy()) collect = button;
        }
        return collect != nullptr;
    }));
    game.Seconds(0.5f);
    ASSERT_TRUE(Tap(collect)) << "the result panel's button is reachable";
    // From the second level on the upgrade panel comes first and the HUD after it starts the
    // run at once (instant start): the play button never appears.
    bool buttonSeen = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            buttonSeen = buttonSeen || game.PlayButtonPoint().has_value();
            return game.TimesEntered("SubLevelStartState") == 2 && game.Player() != nullptr &&
                   game.Player()->IsMoving();
        },
        600))
        << "the next level's run starts by itself";
    EXPECT_FALSE(buttonSeen);
    HudPanel* next = game.World().FindObjectOfType<HudPanel>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Level(), game.Level());
    EXPECT_FALSE(next->IsPlayButtonShown());
}

TEST_F(HudPanelTest, SettingsOpenedFromTheHudPauseTheRunAndCloseToResumeIt) {
    game.StartRun();
    ASSERT_TRUE(Tap(game.Hud()->SettingsButton()->GetGameObject()));
    ASSERT_TRUE(game.StepUntil([this] { return ShownSettings() != nullptr; }, 120));
    EXPECT_TRUE(game.Player()->IsPaused());

    SettingsPanel* settings = ShownSettings();
    ASSERT_TRUE(settings->AudioToggle()->IsOn());
    ASSERT_TRUE(Tap(settings->AudioToggle()->GetGameObject()));
    EXPECT_FALSE(settings->AudioToggle()->IsOn());

    ASSERT_TRUE(Tap(settings->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.StepUntil(
        [this] { return game.World().FindObjectOfType<SettingsPanel>(true) == nullptr; }, 120));
    EXPECT_FALSE(game.Player()->IsPaused());
    EXPECT_TRUE(game.Player()->IsMoving());
}

}  // namespace
}  // namespace skrivo
