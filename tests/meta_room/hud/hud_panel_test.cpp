// The HUD through a level in the real game: shown with its play button when the level starts,
// the run started by tapping that button where hit-testing finds it, key parts flying into
// their icons, the colouring phase followed as the level and the colouring report it (the tap
// hint, the tutorial hand after a moment without touches, the completion effect), hidden at
// level end; and the settings opened from it: switches kept in the preferences, the level
// paused while they are open.

#include <gtest/gtest.h>

#include "colouring/pencil_case_panel.h"
#include "framework/audio/audio_manager.h"
#include "meta_room/hud/hud_panel.h"
#include "meta_room/hud/hud_world.h"
#include "meta_room/hud/settings_panel.h"
#include "meta_room/tutorial/tutorial_widget.h"
#include "meta_room/upgrades/upgrade_params_panel.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/haptics/vibrate_manager.h"
#include "ui/ui_manager.h"

namespace skrivo {
namespace {

using testing::HudWorld;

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
        data.CollectedKeyPart = {};
        game.Level()->UpdateHud(data);
        game.Step();
    }

    // What a key item on the track does when a pencil touches it: one more part, a whole key
    // at the last part, then the level sends the item to the HUD.
    platform::GameObject* CollectKeyPart() {
        GameData& data = game.Resolve<GameDataModel>()->Data();
        const int32_t maxParts = game.Resolve<CommonGameConfig>()->maxKeyParts;
        data.KeyPartsCount.SetValue(data.KeyPartsCount.Value() + 1);
        if (data.KeyPartsCount.Value() == maxParts) {
            data.KeysCount += 1;
            data.KeyPartsCount.SetValue(0);
        }
        platform::GameObject* item = game.World().CreateGameObject("KeyPart");
        item->GetTransform().SetPosition(game.Player()->GetTransform().GetPosition() +
                                         platform::Vec3{0, 1, 6});
        game.Level()->OnKeyPartCollected(item);
        return item;
    }

    HudWorld game{{"level_1_a"}};
};

TEST_F(HudPanelTest, AtLevelStartItOffersPlayAndTheRunnerWaits) {
    HudPanel* hud = game.Hud();
    EXPECT_TRUE(hud->IsPlayButtonShown());
    EXPECT_FALSE(hud->IsTapHintShown());
    EXPECT_FALSE(hud->IsRewardShown());
    EXPECT_FALSE(hud->IsKeyCollectedBackgroundShown());
    EXPECT_FALSE(hud->IsMoreGamesShown()) << "the more-games button belongs to one channel only";
    EXPECT_EQ(hud->LevelText()->GetText(), "Level 1");
    EXPECT_EQ(hud->Level(), game.Level());
    ASSERT_TRUE(game.PlayButtonPoint().has_value()) << "hit-testing at the button finds the button";
    // Waiting for the button: a touch elsewhere does not start the run.
    game.Touch(platform::TouchPhase::Began, HudWorld::ScreenWidth * 0.5f);
    game.Frames(10);
    game.Touch(platform::TouchPhase::Ended, HudWorld::ScreenWidth * 0.5f);
    game.Step();
    EXPECT_FALSE(game.Player()->IsMoving());
}

TEST_F(HudPanelTest, TappingPlayStartsTheRunReportsTheStageAndTheButtonGoes) {
    const platform::Vec2 point = *game.PlayButtonPoint();
    game.StartRun();
    EXPECT_TRUE(game.Player()->IsMoving());
    HudPanel* hud = game.Hud();
    ASSERT_NE(hud, nullptr) << "the HUD stays for the run";
    EXPECT_FALSE(hud->IsPlayButtonShown());
    EXPECT_FALSE(game.PlayButtonPoint().has_value());
    const auto& events = game.Resolve<platform::SimulatedPublisherAds>()->DesignEvents();
    platform::DesignEvent stage;
    stage.sort = "Stage";
    stage.type = "enter";
    stage.position = "1";
    EXPECT_EQ(std::count(events.begin(), events.end(), stage), 1);
    // A second tap where the button was does nothing more.
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
    game.Step();
    game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
    game.Step();
    EXPECT_TRUE(game.Player()->IsMoving());
    EXPECT_EQ(std::count(events.begin(), events.end(), stage), 1);
}

TEST_F(HudPanelTest, TheCoinCounterCountsWhatTheLevelHasEarnedAsItComes) {
    game.Resolve<User>()->SetCoinsCount(300);
    game.StartRun();
    HudPanel* hud = game.Hud();
    game.Step();
    EXPECT_EQ(hud->CoinsText()->GetText(), "0") << "nothing earned yet; the wallet is not counted";
    game.Level()->OnCoinCollected(5);
    game.Level()->OnCoinCollected(5);
    game.Step();
    EXPECT_EQ(hud->CoinsText()->GetText(), "10");
}

TEST_F(HudPanelTest, ACollectedKeyPartFliesIntoItsIconAndTheLastPartShowsTheWholeKey) {
    game.StartRun();
    HudPanel* hud = game.Hud();
    ASSERT_EQ(hud->ShownKeyParts(), 0);
    platform::GameObject* item = CollectKeyPart();
    const platform::Ref<platform::GameObject> flying(item);
    const platform::Vec3 start = item->GetTransform().GetPosition();
    game.Seconds(0.4f);
    ASSERT_TRUE(flying) << "half-way through its flight";
    EXPECT_EQ(hud->FlyingKeyParts(), 1);
    EXPECT_EQ(hud->ShownKeyParts(), 0) << "the icon waits for the part";
    EXPECT_LT(flying->GetTransform().GetLocalScale().x, 0.75f) << "it shrinks on its way";
    EXPECT_GT((flying->GetTransform().GetPosition() - start).Length(), 0.1f) << "it moves";
    game.Seconds(0.6f);
    EXPECT_FALSE(flying) << "the part is gone when it arrives";
    EXPECT_EQ(hud->FlyingKeyParts(), 0);
    EXPECT_EQ(hud->ShownKeyParts(), 1);
    EXPECT_TRUE(hud->KeyViewParts()[0]->IsActiveSelf());
    game.Seconds(0.4f);
    EXPECT_NEAR(hud->KeyViewParts()[0]->GetTransform().GetLocalScale().x, 1.0f, 1e-3f)
        << "the icon has grown";

    CollectKeyPart();
    CollectKeyPart();  // the third of three: a whole key, the part count back at 0
    game.Seconds(1.2f);
    EXPECT_EQ(game.Resolve<GameDataModel>()->Data().KeysCount, 1);
    EXPECT_TRUE(hud->KeyViewParts().back()->IsActiveSelf()) << "the last icon shows the completed key";
    EXPECT_TRUE(hud->IsKeyCollectedBackgroundShown());
}

TEST_F(HudPanelTest, TheColouringPhaseShowsTheHintTheHandAndTheRewardAndLevelEndHidesTheHud) {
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
    // Colouring waits for taps; a player who does nothing is shown the gesture.
    TutorialWidget* tutorial = game.Hud()->Tutorial();
    ASSERT_NE(tutorial, nullptr);
    game.Seconds(3.5f);
    EXPECT_TRUE(tutorial->IsShownState());
    EXPECT_EQ(tutorial->CurrentHandType(), TutorialHandType::Tap);
    ASSERT_NE(tutorial->HandsContainer().Hand(TutorialHandType::Tap), nullptr);
    EXPECT_TRUE(tutorial->HandsContainer().Hand(TutorialHandType::Tap)->IsActiveSelf());

    Report(SecondPhaseStateType::Completing, 40);
    EXPECT_EQ(game.Hud()->RewardText()->GetText(), "40");
    game.Seconds(0.5f);
    EXPECT_FALSE(tutorial->IsUpdating()) << "the hand leaves while the picture is celebrated";

    SkrivoLevelInfo* level = game.Level();
    level->FinishColoring();
    if (!level->IsLevelCompleted() && level->PencilCase() != nullptr)
        level->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(level->IsLevelCompleted());
    // The hide waits in the manager's queue behind the pencil case's offer, shown first.
    HudPanel* hud = game.World().FindObjectOfType<HudPanel>(true);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(game.StepUntil([&] { return hud->State() == UIPanel::PanelState::Hiding; }, 60))
        << "level end hides the HUD";
    // The pencil case's offer, answered, goes too (its "NoThanksButton" must not be taken for
    // the result panel's).
    EXPECT_TRUE(
        game.StepUntil([&] { return game.World().FindObjectOfType<PencilCasePanel>() == nullptr; }, 120));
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
    ASSERT_TRUE(game.Tap(collect)) << "the result panel's button is reachable";

    // From the second level on the upgrade panel comes first; its play button opens the HUD,
    // which starts the run at once (instant start): the HUD's play button never appears.
    bool buttonSeen = false;
    UpgradeParamsPanel* upgrades = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            buttonSeen = buttonSeen || game.PlayButtonPoint().has_value();
            upgrades = game.ShownPanel<UpgradeParamsPanel>();
            return upgrades != nullptr;
        },
        900))
        << "the next level opens with the upgrade panel";
    EXPECT_EQ(game.TimesEntered("SubLevelStartState"), 2);
    game.Frames(30);
    EXPECT_FALSE(game.Player()->IsMoving()) << "the runner waits while the player looks at the upgrades";
    ASSERT_TRUE(game.Tap(upgrades->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.StepUntil(
        [&] {
            buttonSeen = buttonSeen || game.PlayButtonPoint().has_value();
            return game.Player() != nullptr && game.Player()->IsMoving();
        },
        300));
    EXPECT_FALSE(buttonSeen);
    HudPanel* next = game.World().FindObjectOfType<HudPanel>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Level(), game.Level());
    EXPECT_FALSE(next->IsPlayButtonShown());
    EXPECT_TRUE(game.WaitUntilGone<UpgradeParamsPanel>());
}

// The tap hint belongs to colouring that takes taps: it goes when colouring stops (the pencil
// case offer, the level end), and a late colouring report cannot bring it back over the room.
TEST_F(HudPanelTest, TheTapHintGoesWhenColouringStopsAndNeverOutlivesTheLevel) {
    // A short run to the finish: the level hands its pencils to colouring.
    for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
    game.Player()->GetTransform().SetPosition({0.0f, 0.0f, 44.0f});
    game.StartRun();
    SkrivoLevelInfo* level = game.Level();
    ASSERT_TRUE(game.StepUntil([&] { return level->IsColoring(); }, 300));
    game.Step();
    ASSERT_NE(game.Hud(), nullptr);
    ASSERT_TRUE(game.Hud()->IsTapHintShown());
    level->FinishColoring();
    game.Step();
    HudPanel* hud = game.World().FindObjectOfType<HudPanel>();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->IsTapHintShown()) << "colouring takes no taps while the pencil case is offered";
    if (!level->IsLevelCompleted() && level->PencilCase() != nullptr) level->OnPlayerDismissAdditionalPencils();
    ASSERT_TRUE(level->IsLevelCompleted());
    // The colouring's last report may come while the level goes away.
    HudPanelData late = *level->HudData();
    late.SecondPhaseState = SecondPhaseStateType::Active;
    level->UpdateHud(late);
    game.Step();
    if (HudPanel* going = game.World().FindObjectOfType<HudPanel>()) {
        EXPECT_FALSE(going->IsTapHintShown()) << "the level is over";
    }
    ASSERT_TRUE(game.StepUntil([&] { return game.World().FindObjectOfType<HudPanel>() == nullptr; }, 300))
        << "level end hides the HUD";
}

// The colouring hint says how this level's colouring takes the finger.
TEST(HudColouringHint, SaysTapForTheTappingModeAndHoldForThePencilGun) {
    const struct {
        std::string remote;
        std::string hint;
    } cases[] = {{"", "Tap to colour!"}, {R"("pencil_gun_enabled": true)", "Hold and aim!"}};
    for (const auto& c : cases) {
        HudWorld game({"level_1_a"}, c.remote);
        ASSERT_TRUE(game.ShowLevel());
        for (Pencil* lying : game.TrackPencils()) game.World().Destroy(lying->GetGameObject());
        game.Player()->GetTransform().SetPosition({0.0f, 0.0f, 44.0f});
        game.StartRun();
        ASSERT_TRUE(game.StepUntil([&] { return game.Hud() != nullptr && game.Hud()->IsTapHintShown(); }, 900))
            << c.hint;
        ASSERT_NE(game.Hud()->TapHintText(), nullptr);
        EXPECT_EQ(game.Hud()->TapHintText()->GetText(), c.hint);
    }
}

TEST_F(HudPanelTest, SettingsOpenedFromTheHudPauseTheRunAndCloseToResumeIt) {
    game.StartRun();
    ASSERT_TRUE(game.Tap(game.Hud()->SettingsButton()->GetGameObject()));
    SettingsPanel* settings = game.WaitForPanel<SettingsPanel>(120);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(game.Player()->IsPaused());
    EXPECT_FALSE(settings->IsHelpShown()) << "the help belongs to two channels only";

    ASSERT_TRUE(game.Tap(settings->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.WaitUntilGone<SettingsPanel>());
    EXPECT_FALSE(game.Player()->IsPaused());
    EXPECT_TRUE(game.Player()->IsMoving());
}

TEST_F(HudPanelTest, SettingsWithoutALevelPauseNothing) {
    game.StartRun();
    // As the meta panel opens them: no level controller.
    game.Resolve<UIManager>()->ShowPanel(SettingsPanel::kPanelKey, std::make_shared<SettingsPanelData>());
    ASSERT_NE(game.WaitForPanel<SettingsPanel>(120), nullptr);
    EXPECT_FALSE(game.Player()->IsPaused());
    EXPECT_TRUE(game.Player()->IsMoving());
}

// On the channel "1007" the HUD offers more games, and the settings show the help and put the
// big native advertisement in the banner's place while they are open.
TEST(HudChannels, OnChannel1007MoreGamesAndHelpShowAndTheBigNativeTakesTheBannersPlace) {
    HudWorld game({"level_1_a"});
    auto sdk = std::make_shared<platform::SimulatedChannelSdk>("1007", true);
    // The channel SDK is the publisher's: bound as soon as the project container stands.
    ASSERT_TRUE(game.StepUntil([&] { return game.boot->ProjectContainer() != nullptr; }));
    game.Container().Bind<platform::IChannelSdk>().FromInstance(sdk);
    ASSERT_TRUE(game.ShowLevel());
    ASSERT_TRUE(game.StepUntil([&] { return game.Hud() != nullptr; }));
    HudPanel* hud = game.Hud();
    EXPECT_TRUE(hud->IsMoreGamesShown());
    EXPECT_TRUE(sdk->BannerVisible());
    sdk->ClearCalls();

    ASSERT_TRUE(game.Tap(hud->SettingsButton()->GetGameObject()));
    SettingsPanel* settings = game.WaitForPanel<SettingsPanel>(120);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsHelpShown());
    EXPECT_FALSE(sdk->BannerVisible());
    EXPECT_TRUE(sdk->BigNativeVisible());
    ASSERT_TRUE(game.Tap(settings->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.WaitUntilGone<SettingsPanel>());
    EXPECT_EQ(sdk->Calls(),
              (std::vector<std::string>{"HideBanner", "ShowBigNative", "HideBigNative", "ShowBanner(0)"}));
    EXPECT_TRUE(sdk->BannerVisible());
}

// Switching sound and vibration off in the settings keeps them off in the next run of the game.
TEST(SettingsPanelSwitches, AreKeptInThePreferencesForTheNextRun) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    {
        HudWorld game({"level_1_a"}, save);
        ASSERT_TRUE(game.ShowLevel());
        ASSERT_TRUE(game.StepUntil([&] { return game.Hud() != nullptr; }));
        ASSERT_TRUE(game.Tap(game.Hud()->SettingsButton()->GetGameObject()));
        SettingsPanel* settings = game.WaitForPanel<SettingsPanel>(120);
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(settings->AudioToggle()->IsOn());
        ASSERT_TRUE(settings->VibroToggle()->IsOn());
        ASSERT_TRUE(game.Tap(settings->AudioToggle()->GetGameObject()));
        ASSERT_TRUE(game.Tap(settings->VibroToggle()->GetGameObject()));
        EXPECT_FALSE(settings->AudioToggle()->IsOn());
        EXPECT_FALSE(settings->VibroToggle()->IsOn());
        auto audio = game.Resolve<IAudioManager>();
        EXPECT_FALSE(audio->IsMusicActive());
        EXPECT_FALSE(audio->IsSoundActive()) << "one switch for music and sounds";
        EXPECT_FALSE(VibrateManager::Instance()->IsVibroEnabled());
        ASSERT_TRUE(game.Tap(settings->CloseButton()->GetGameObject()));
        ASSERT_TRUE(game.WaitUntilGone<SettingsPanel>());
    }
    EXPECT_EQ(save->GetInt("AudioManager_IsSoundActive", -1), 0);
    EXPECT_EQ(save->GetInt("AudioManager_IsMusicActive", -1), 0);
    EXPECT_EQ(save->GetInt("IsVibroEnabled", -1), 0);

    HudWorld again({"level_1_a"}, save);
    ASSERT_TRUE(again.ShowLevel());
    ASSERT_TRUE(again.StepUntil([&] { return again.Hud() != nullptr; }));
    ASSERT_TRUE(again.Tap(again.Hud()->SettingsButton()->GetGameObject()));
    SettingsPanel* settings = again.WaitForPanel<SettingsPanel>(120);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->AudioToggle()->IsOn());
    EXPECT_FALSE(settings->VibroToggle()->IsOn());
    EXPECT_FALSE(again.Resolve<IAudioManager>()->IsSoundActive());
}

}  // namespace
}  // namespace skrivo
