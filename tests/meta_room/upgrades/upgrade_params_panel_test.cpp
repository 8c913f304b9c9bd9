// The upgrade panel in the real game, from level 2 on: its tiles show the level and either the
// coin price of the next level, a rewarded video (too few coins) or the max-level badge;
// buying with coins charges the price of the level before the purchase, a video upgrades only
// when it was watched to its end, and the runner takes an extra start pencil at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/analytics/analytics.h"
#include "meta_room/hud/hud_panel.h"
#include "meta_room/hud/hud_world.h"
#include "meta_room/hud/settings_panel.h"
#include "meta_room/upgrades/upgrade_param_button.h"
#include "meta_room/upgrades/upgrade_params_panel.h"
#include "platform/core/json.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/player/player_controller.h"
#include "ui/ui_manager.h"

namespace skrivo {
namespace {

using testing::HudWorld;

// Every event on its way to the game's analytics, as "name (parameters)".
class RecordingAnalytics final : public IAnalytics {
public:
    // Wraps the analytics that was bound before and passes each call on to it, so the game behaves
    // as it would without the recorder.
    explicit RecordingAnalytics(std::shared_ptr<IAnalytics> inner) : m_inner(std::move(inner)) {}
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_inner->ParametersFiller(); }
    void CustomEvent(std::string_view eventName, OptionalParameters parameters, AnalyticsType type,
                     bool trackDefaultParams) override {
        // The parameters are copied into the event here, because the call to the inner analytics
        // below moves them away.
        AnalyticsEvent event{std::string(eventName), parameters.value_or(AnalyticsParameters{})};
        if (eventName == "game_upgrade_item") upgrades.push_back(event.ToString());
        m_inner->CustomEvent(eventName, std::move(parameters), type, trackDefaultParams);
    }
    void CustomEvent(const AnalyticsEvent& event, AnalyticsType type, bool trackDefaultParams) override {
        // Goes through the overload above, so an event sent in either form is recorded once and in
        // the same text.
        CustomEvent(event.Name(), event.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override {
        m_inner->OnShareAnalyticsDataValueSet(status);
    }

    // Static because the container builds the recorder itself and the tests hold no pointer to it.
    // It outlives a single test, so SetUp has to empty it.
    static inline std::vector<std::string> upgrades;

private:
    std::shared_ptr<IAnalytics> m_inner;
};

class UpgradePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingAnalytics::upgrades.clear();
        // The order matters: the container must exist before it can be decorated, and the
        // decoration comes before the wait for the panel, so that what is resolved while the panel
        // opens already gets the recorder.
        ASSERT_TRUE(game.StepUntil([&] { return game.boot->ProjectContainer() != nullptr; }));
        game.Container().Decorate<IAnalytics>().With<RecordingAnalytics>();
        panel = game.WaitForPanel<UpgradeParamsPanel>();
        ASSERT_NE(panel, nullptr) << "level 2 opens with the upgrade panel";
        ASSERT_EQ(panel->Buttons().size(), 3u);
        ads = game.Resolve<platform::SimulatedPublisherAds>();
        config = game.Resolve<UpgradeParamsConfig>();
    }

    UpgradeParamButton* Tile(UpgradeParamType type) {
        for (UpgradeParamButton* tile : panel->Buttons())
            if (tile->Type() == type) return tile;
        return nullptr;
    }
    // A reference into the live model: tests write levels through it directly, and such a write
    // does not refresh the tiles by itself.
    GameData& Data() { return game.Resolve<GameDataModel>()->Data(); }
    std::shared_ptr<User> TheUser() { return game.Resolve<User>(); }
    // Coins changed behind the panel's back: the tiles look again (and are laid out on the
    // next frame).
    void SetCoins(double coins) {
        TheUser()->SetCoinsCount(coins);
        panel->OnUpgraded();
        game.Step();
    }
    platform::Json Saved(std::string_view key) {
        // Reads the text stored in the preferences, not the live model, so a check on it shows
        // that a change was really written out.
        return platform::Json::parse(game.preferences->GetString(key), nullptr, false);
    }
    // The price stored at a level is what it costs to leave that level: the one at 0 pays for the
    // step from "Level 1" to "Level 2".
    int32_t PriceAt(UpgradeParamType type, int32_t level) { return config->Get(type, level).price; }
    long Impressions(const std::string& place) {
        platform::DesignEvent impression;
        impression.sort = "Ad";
        impression.type = "impression";
        impression.position = place;
        const auto& events = ads->DesignEvents();
        // Events are compared whole, so one that differs from this in any compared field is not
        // counted. The count runs over the entire session, which is why callers compare it before
        // and after.
        return std::count(events.begin(), events.end(), impression);
    }
    // Taps the tile's video button and lets the break run its course.
    bool WatchVideo(UpgradeParamButton* tile, platform::AdViewerChoice choice) {
        // The outcome is queued before the tap, so that it is already waiting when the button asks
        // for a video.
        ads->QueueRewarded({platform::AdFill::Filled, 0.0f, 0.3f, choice, 0.1f});
        if (!game.Tap(tile->BuyForAdsButton()->GetGameObject())) return false;
        game.Seconds(1.0f);
        return true;
    }

    // Declared first and so destroyed last: the shared pointers below are released while the world
    // still exists.
    HudWorld game{{"level_1_a"}, HudWorld::SaveAtLevel(2)};
    UpgradeParamsPanel* panel = nullptr;
    std::shared_ptr<platform::SimulatedPublisherAds> ads;
    std::shared_ptr<UpgradeParamsConfig> config;
};

TEST_F(UpgradePanelTest, TheRunnerWaitsAndEveryTileShowsItsLevelAndWhatTheNextCosts) {
    EXPECT_FALSE(game.Player()->IsMoving());
    // Five seconds without input, to show that the HUD waits for the panel and not merely for time
    // to pass.
    game.Seconds(5.0f);
    EXPECT_EQ(game.World().FindObjectOfType<HudPanel>(true), nullptr)
        << "the HUD comes when the panel closes";
    const UpgradeParamType types[] = {UpgradeParamType::StartCount, UpgradeParamType::GrindingTime,
                                      UpgradeParamType::ColoringChance};
    const char* places[] = {"Count", "Strength", "Paint"};
    // Types and places are matched by index, so the two arrays must keep the same order.
    for (size_t i = 0; i < 3; ++i) {
        UpgradeParamButton* tile = Tile(types[i]);
        ASSERT_NE(tile, nullptr);
        const int32_t price = PriceAt(types[i], 0);
        SCOPED_TRACE(places[i]);
        // Exactly the price: the coin button.
        SetCoins(price);
        EXPECT_EQ(tile->LevelLabel()->GetText(), "Level 1");
        EXPECT_TRUE(tile->IsBuyForCurrencyShown());
        EXPECT_FALSE(tile->IsBuyForAdsShown());
        EXPECT_FALSE(tile->IsMaxLevelShown());
        EXPECT_EQ(tile->CurrencyLabel()->GetText(), std::to_string(price));
        // One coin short: the video, reported as an ad impression at the tile's place.
        const long before = Impressions(places[i]);
        // The tile was just showing its coin button, so losing one coin is a real switch to the
        // video and adds exactly one impression. Impressions from earlier switches are already in
        // the count taken before.
        SetCoins(price - 1);
        EXPECT_FALSE(tile->IsBuyForCurrencyShown());
        EXPECT_TRUE(tile->IsBuyForAdsShown());
        EXPECT_EQ(Impressions(places[i]), before + 1);
    }
}

TEST_F(UpgradePanelTest, BuyingWithCoinsChargesThePriceOfTheLevelBeforeAndTheRunnerTakesItsPencilAtOnce) {
    UpgradeParamButton* tile = Tile(UpgradeParamType::StartCount);
    const int32_t first = PriceAt(UpgradeParamType::StartCount, 0);
    const int32_t second = PriceAt(UpgradeParamType::StartCount, 1);
    // The rest of the test needs rising prices: if the second level cost no more than the first, a
    // wrong charge could go unnoticed.
    ASSERT_LT(first, second);
    // Seven coins more than the price, so that a correct purchase leaves exactly 7 and charging
    // the second price instead would show.
    SetCoins(first + 7);
    const int pencils = game.Player()->PencilCount();
    ASSERT_TRUE(game.Tap(tile->BuyForCurrencyButton()->GetGameObject()));
    EXPECT_EQ(TheUser()->CoinsCount(), 7.0);
    EXPECT_EQ(Data().StartPencilsLevel.Value(), 1);
    EXPECT_EQ(tile->LevelLabel()->GetText(), "Level 2");
    EXPECT_TRUE(tile->IsBuyForAdsShown()) << "7 coins do not buy the next level";
    EXPECT_EQ(game.Player()->PencilCount(), pencils + 1) << "the waiting runner got its start pencil";
    // Saved at once, the coins and the level both.
    EXPECT_EQ(Saved(GameDataModel::kFullClassName)["StartPencilsLevel"]["Value"], 1);
    EXPECT_NE(game.preferences->GetString(User::kFullClassName).find("7"), std::string::npos);
    // The event carries the level as the player sees it, counted from 1: the stored level is now
    // 1, so it reports "2". The whole list is compared, so a second event for the same purchase
    // would fail too.
    EXPECT_EQ(
        RecordingAnalytics::upgrades,
        (std::vector<std::string>{"game_upgrade_item (\"item_name\": \"count\", \"upgrade_level\": \"2\", "
                                  "\"is_rewarded\": \"false\", \"coins_minus\": \"" +
                                  std::to_string(first) + "\")"}));
    // The other tiles looked again: 7 coins buy none of them.
    EXPECT_TRUE(Tile(UpgradeParamType::GrindingTime)->IsBuyForAdsShown());
    EXPECT_TRUE(Tile(UpgradeParamType::ColoringChance)->IsBuyForAdsShown());
}

TEST_F(UpgradePanelTest, WithTooFewCoinsTheCoinButtonCannotBeTappedAndNothingIsBought) {
    UpgradeParamButton* tile = Tile(UpgradeParamType::GrindingTime);
    // One coin below the price is the closest case in which the purchase must still be refused.
    SetCoins(PriceAt(UpgradeParamType::GrindingTime, 0) - 1);
    EXPECT_FALSE(game.Tap(tile->BuyForCurrencyButton()->GetGameObject())) << "the coin button is not there";
    // A few frames, so that a purchase or a video request started late would still be caught by
    // the checks below.
    game.Frames(5);
    EXPECT_EQ(TheUser()->CoinsCount(), PriceAt(UpgradeParamType::GrindingTime, 0) - 1);
    EXPECT_EQ(Data().GrindingTimeLevel, 0);
    EXPECT_TRUE(ads->RewardedRequests().empty());
}

TEST_F(UpgradePanelTest, AVideoUpgradesOnlyWhenWatchedToItsEnd) {
    UpgradeParamButton* tile = Tile(UpgradeParamType::ColoringChance);
    SetCoins(0);
    ASSERT_TRUE(tile->IsBuyForAdsShown());

    // The three attempts run from failure to success on the same tile. Since the level starts at 0
    // and must still be 0 after the first two, the final 1 can come only from the video watched to
    // its end.
    ASSERT_TRUE(WatchVideo(tile, platform::AdViewerChoice::CloseEarly));
    EXPECT_EQ(Data().ColoringChanceLevel, 0) << "a video closed early grants nothing";
    // Stops the test here if the request was not made, since the next line indexes the list.
    ASSERT_EQ(ads->RewardedRequests().size(), 1u);
    EXPECT_EQ(ads->RewardedRequests()[0], platform::RewardedVideoPlaces::All("Paint"));

    // Queued by hand, because WatchVideo only queues videos that are filled.
    ads->QueueRewarded({platform::AdFill::NoNetwork, 0.0f, 0.3f, platform::AdViewerChoice::WatchToEnd, 0.1f});
    ASSERT_TRUE(game.Tap(tile->BuyForAdsButton()->GetGameObject()));
    game.Seconds(1.0f);
    EXPECT_EQ(Data().ColoringChanceLevel, 0) << "no network, no video, nothing";

    // Checked before the successful video, so the single event expected afterwards cannot stem
    // from a failed attempt.
    EXPECT_TRUE(RecordingAnalytics::upgrades.empty());
    ASSERT_TRUE(WatchVideo(tile, platform::AdViewerChoice::WatchToEnd));
    EXPECT_EQ(Data().ColoringChanceLevel, 1);
    EXPECT_EQ(
        RecordingAnalytics::upgrades,
        (std::vector<std::string>{"game_upgrade_item (\"item_name\": \"paint\", \"upgrade_level\": \"2\", "
                                  "\"is_rewarded\": \"true\", \"coins_minus\": \"0\")"}));
    EXPECT_EQ(TheUser()->CoinsCount(), 0.0) << "a video costs no coins";
    EXPECT_EQ(tile->LevelLabel()->GetText(), "Level 2");
    EXPECT_EQ(Saved(GameDataModel::kFullClassName)["ColoringChanceLevel"], 1);
}

TEST_F(UpgradePanelTest, AVideoWatchedToItsEndPaysEvenWhenThePanelWentMeanwhile) {
    UpgradeParamButton* tile = Tile(UpgradeParamType::GrindingTime);
    SetCoins(0);
    ads->QueueRewarded({platform::AdFill::Filled, 0.2f, 0.5f, platform::AdViewerChoice::WatchToEnd, 0.1f});
    ASSERT_TRUE(game.Tap(tile->BuyForAdsButton()->GetGameObject()));
    // The panel closes after the video was requested but before its reward is due. From here on
    // the tile may be gone with the panel, so the result is read from the game data alone.
    panel->OnCloseClick();
    ASSERT_TRUE(game.WaitUntilGone<UpgradeParamsPanel>());
    game.Seconds(1.0f);
    EXPECT_EQ(Data().GrindingTimeLevel, 1);
}

TEST_F(UpgradePanelTest, TheLastLevelShowsTheMaxBadgeAndNoButton) {
    UpgradeParamButton* tile = Tile(UpgradeParamType::GrindingTime);
    const auto& tables = config->Parameters();
    const auto table = std::find_if(tables.begin(), tables.end(), [](const ParamsList& list) {
        return list.Type == UpgradeParamType::GrindingTime;
    });
    ASSERT_NE(table, tables.end());
    // The index of the last level, not the number of levels: a table of 10 entries gives 9, which
    // the tile shows as "Level 10".
    const auto last = static_cast<int32_t>(table->List.size()) - 1;
    // Starts one level below the end, so that one real purchase reaches it. SetCoins then makes
    // the tile look at the changed level, and its amount has to cover the price or the tap below
    // fails.
    Data().GrindingTimeLevel = last - 1;
    SetCoins(1e6);
    ASSERT_TRUE(game.Tap(tile->BuyForCurrencyButton()->GetGameObject()));
    EXPECT_EQ(Data().GrindingTimeLevel, last);
    EXPECT_TRUE(tile->IsMaxLevelShown());
    EXPECT_FALSE(tile->IsBuyForCurrencyShown());
    EXPECT_FALSE(tile->IsBuyForAdsShown());
    EXPECT_EQ(tile->LevelLabel()->GetText(), "Level " + std::to_string(last + 1));
}

TEST_F(UpgradePanelTest, SettingsFromThePanelPauseTheLevelAndPlayOpensTheHudOnce) {
    ASSERT_TRUE(game.Tap(panel->SettingsButton()->GetGameObject()));
    SettingsPanel* settings = game.WaitForPanel<SettingsPanel>(120);
    ASSERT_NE(settings, nullptr);
    // Opening the settings must pause the level although the run has not started, and closing them
    // must lift that pause again, or the runner could not set off later.
    EXPECT_TRUE(game.Player()->IsPaused());
    ASSERT_TRUE(game.Tap(settings->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.WaitUntilGone<SettingsPanel>());
    EXPECT_FALSE(game.Player()->IsPaused());

    panel->OnCloseClick();
    panel->OnCloseClick();  // a second tap while it goes
    ASSERT_TRUE(game.StepUntil([&] { return game.Player()->IsMoving(); }, 300));
    EXPECT_TRUE(game.WaitUntilGone<UpgradeParamsPanel>());
    // Both close calls have been handled by now. A second HUD would mean that the repeated click
    // ran the close callback again.
    EXPECT_EQ(game.World().FindObjectsOfType<HudPanel>(true).size(), 1u);
}

TEST_F(UpgradePanelTest, TheRunStartsOnlyOnceThePanelHasLeftWithItsAnimation) {
    ASSERT_TRUE(game.Tap(panel->CloseButton()->GetGameObject()));
    // Turns false once the panel is destroyed, which the plain pointer cannot tell.
    const platform::Ref<UpgradeParamsPanel> leaving(panel);
    int frame = 0;
    int goneAt = -1;
    for (; !game.Player()->IsMoving() && frame < 300; ++frame) {
        // Notes the first frame on which the panel is found gone, looking before each step. If it
        // vanished in the very step that sets the runner moving, the loop would end with goneAt
        // still -1 and the check below would fail, so the panel has to go at least one step
        // earlier.
        if (!leaving && goneAt < 0) goneAt = frame;
        game.Step();
    }
    ASSERT_TRUE(game.Player()->IsMoving());
    EXPECT_FALSE(leaving) << "no upgrade panel on the first frame of the run";
    // Above 2 means the panel was still there at the checks of frames 0, 1 and 2.
    EXPECT_GT(goneAt, 2) << "the panel leaves with its own animation, not in one frame";
    EXPECT_EQ(game.World().FindObjectOfType<UpgradeParamsPanel>(true), nullptr);
}

TEST_F(UpgradePanelTest, AKeyPartCaughtWhileThePanelIsOpenFliesIntoTheHudWhenItComes) {
    GameData& data = Data();
    // The count is raised before the level hears of the part, so the HUD that comes later has to
    // end up showing the new total.
    data.KeyPartsCount.SetValue(data.KeyPartsCount.Value() + 1);
    platform::GameObject* item = game.World().CreateGameObject("KeyPart");
    game.Level()->OnKeyPartCollected(item);
    game.Seconds(1.0f);
    EXPECT_EQ(game.World().FindObjectOfType<HudPanel>(true), nullptr) << "no HUD under the upgrade panel";
    const platform::Ref<platform::GameObject> flying(item);
    EXPECT_TRUE(flying) << "the part waits for the HUD";

    ASSERT_TRUE(game.Tap(panel->CloseButton()->GetGameObject()));
    ASSERT_TRUE(game.StepUntil([&] { return game.Player()->IsMoving(); }, 300));
    HudPanel* hud = game.World().FindObjectOfType<HudPanel>();
    ASSERT_NE(hud, nullptr);
    game.Seconds(1.5f);
    EXPECT_FALSE(flying) << "it flew into its icon";
    EXPECT_EQ(hud->ShownKeyParts(), data.KeyPartsCount.Value());
}

TEST(UpgradePanelChannels, OnChannel1007TheMoreGamesButtonOpensThePublishersPage) {
    HudWorld game({"level_1_a"}, HudWorld::SaveAtLevel(2));
    auto sdk = std::make_shared<platform::SimulatedChannelSdk>("1007");
    ASSERT_TRUE(game.StepUntil([&] { return game.boot->ProjectContainer() != nullptr; }));
    // The channel has to be bound before the panel opens. The fixture's SetUp waits for the panel
    // first, which is why this test builds its own world.
    game.Container().Bind<platform::IChannelSdk>().FromInstance(sdk);
    UpgradeParamsPanel* panel = game.WaitForPanel<UpgradeParamsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsMoreGamesShown());
    EXPECT_TRUE(sdk->BannerVisible());
    panel->OpenMoreGame();
    EXPECT_EQ(sdk->Calls().back(), "OpenMoreGames");
}

TEST(UpgradePanelLevels, TheFirstLevelGoesStraightToTheHud) {
    // No save is passed in, so the game starts at its first level.
    HudWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    ASSERT_TRUE(game.StepUntil([&] { return game.Hud() != nullptr; }));
    EXPECT_EQ(game.World().FindObjectOfType<UpgradeParamsPanel>(true), nullptr);
    EXPECT_TRUE(game.Hud()->IsPlayButtonShown());

    // Shown without its record, its play button still takes it away (with one error).
    game.Resolve<UIManager>()->ShowPanel(UpgradeParamsPanel::kPanelKey);
    UpgradeParamsPanel* panel = game.WaitForPanel<UpgradeParamsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.Tap(panel->CloseButton()->GetGameObject()));
    // The missing callback must not keep the panel on screen: the error is logged and the panel
    // still goes.
    EXPECT_TRUE(game.WaitUntilGone<UpgradeParamsPanel>());
    EXPECT_TRUE(game.log.ContainsSubstring(platform::LogLevel::Error, "has no close callback"));
}

}  // namespace
}  // namespace skrivo
