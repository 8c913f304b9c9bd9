// The game-core debug options over the flow's real services: test ads and the test event reach
// their services, the level number and its id are announced when they change, and the fake win
// builds its result from the accuracy and runs the ordinary level-complete path.

#include "game_flow/debug/debug_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ads/ads_interface.h"
#include "game_flow/flow_world.h"
#include "platform/services/debug_console.h"

namespace skrivo {
namespace {

// Records what the options asked of the ads service.
class RecordingAds final : public IAds {
public:
    platform::Event<bool>& EventOnRewardedVideoAvailabilityChanged() override { return m_availability; }
    // Seven of the events share one object, which is enough because this class raises none of
    // them.
    platform::Event<>& EventOnRewardedVideoAdShowFailed() override { return m_event; }
    platform::Event<>& EventOnRewardedVideoAdStartedEvent() override { return m_event; }
    platform::Event<>& EventOnRewardedVideoAdRewardedEvent() override { return m_event; }
    platform::Event<>& EventOnRewardedVideoAdClickedEvent() override { return m_event; }
    platform::Event<>& EventOnInterstitialAdClickedEvent() override { return m_event; }
    platform::Event<>& EventOnInterstitialAdClosedEvent() override { return m_event; }
    platform::Event<>& EventOnBannerAdClickedEvent() override { return m_event; }
    bool IsSkipRewardedVideo() const override { return false; }
    void SetIsSkipRewardedVideo(bool) override {}
    // Ads are reported as available and not skipped, so an option that asks first still goes on to
    // the recorded calls.
    bool IsRewardedVideoAvailable() const override { return true; }
    bool IsSkipInterstitial() const override { return false; }
    void SetIsSkipInterstitial(bool) override {}
    bool IsInterstitialAvailable() const override { return true; }
    // The callbacks are dropped without being called, so neither a reward nor an error follows.
    // The placement goes into the recorded text, and an empty one leaves empty parentheses.
    void TryShowRewardedVideo(AdCallback, AdCallback, AdCallback, AdErrorCallback,
                              const std::string& placement) override {
        calls.push_back("TryShowRewardedVideo(" + placement + ")");
    }
    bool ShowInterstitial(const std::string& placement) override {
        calls.push_back("ShowInterstitial(" + placement + ")");
        return false;
    }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ClearInterstitialTimer() override { calls.push_back("ClearInterstitialTimer"); }
    void OnShareAdsDataValueSet(AnalyticsStatus) override {}

    std::vector<std::string> calls;

private:
    platform::Event<bool> m_availability;
    platform::Event<> m_event;
};

class DebugGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording service is bound before InitDebug receives the container, so the options
        // can find it there. The level index is set before the listener is attached, which keeps
        // that setup step out of the names heard.
        flow.container.Bind<IAds>().FromInstance(ads);
        debug = DebugGame::InitDebug(flow.container, console, flow.world.GetScheduler());
        flow.user->Data().CurrentLevelIndex.SetValue(0);
        heard.clear();
        debug->PropertyChanged += platform::Delegate<void(std::string_view)>(
            [this](std::string_view name) { heard.emplace_back(name); });
    }

    // Declared first and therefore destroyed last among the members, so the container and
    // scheduler given to InitDebug outlast the fixture's other members.
    testing::FlowWorld flow;
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    platform::DebugConsole console;
    std::shared_ptr<DebugGame> debug;
    std::vector<std::string> heard;
};

TEST_F(DebugGameTest, AdsButtonsAndTheTestEventReachTheirServices) {
    for (const char* name :
         {"ShowRewardedVideo", "DisplayBanner", "HideBanner", "ShowInterstitial", "ClearInterstitialTimer"}) {
        EXPECT_TRUE(console.Press("Ads", name)) << name;
    }
    // Comparing the whole list checks the order of the calls and also that no button made an extra
    // one.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"TryShowRewardedVideo()", "DisplayBanner", "HideBanner",
                                                    "ShowInterstitial()", "ClearInterstitialTimer"}));
    ASSERT_TRUE(console.Press("Analytics", "TestEvent"));
    EXPECT_EQ(flow.analytics->Count("test_event"), 1);
}

TEST_F(DebugGameTest, TheLevelNumberIsTheIndexPlusOneAndIsAnnouncedWithItsIdOnTheNextFrame) {
    flow.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"LevelNumber", "LevelId"}))
        << "the first frame announces both";
    heard.clear();
    flow.Frames(2);
    EXPECT_TRUE(heard.empty()) << "nothing changed";

    // The shown number is the stored index plus one, so setting 3 stores index 2 at once, without
    // a frame. The announcement is a separate step that waits for the next frame.
    ASSERT_TRUE(console.Set("Game", "LevelNumber", 3));
    EXPECT_EQ(flow.user->Data().CurrentLevelIndex.Value(), 2);
    // Cleared after the set, so the next comparison covers just what the frame announces.
    heard.clear();
    flow.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"LevelNumber", "LevelId"}));
    EXPECT_EQ(debug->LevelId(), flow.config->GetLevelsConfig().GetLevelConfig(2).LevelId);

    ASSERT_TRUE(console.Set("Game", "LevelNumber", 1));
    EXPECT_EQ(flow.user->Data().CurrentLevelIndex.Value(), 0);
    EXPECT_TRUE(console.Find("Game", "LevelId")->IsReadOnly());
}

TEST_F(DebugGameTest, TheFakeWinTakesItsStarsAndCoinsFromTheAccuracy) {
    struct Case {
        float accuracy;
        int stars;
        int coins;
    };
    // Stars are the accuracy divided by 20 and rounded up, and coins are the accuracy times 100.
    // For 41.5 the division gives 2.075, so 3 stars, and the coins are 4150. Exactly 20 gives 1
    // star, which shows that a whole quotient is not pushed up to the next star.
    for (const Case& c :
         {Case{0.0f, 0, 0}, Case{100.0f, 5, 10000}, Case{41.5f, 3, 4150}, Case{20.0f, 1, 2000}}) {
        auto result = debug->FakeWinResult(c.accuracy);
        EXPECT_TRUE(result->IsWin);
        EXPECT_EQ(result->StarsCount, c.stars) << c.accuracy;
        EXPECT_EQ(result->SoftMoneyProfit, c.coins) << c.accuracy;
        EXPECT_EQ(result->AllStarsCount, 5);
        EXPECT_FLOAT_EQ(result->MaxAccuracy, 100.0f);
        // The position is checked as a range because the test does not rely on one fixed value; 1
        // and 2 are both accepted.
        EXPECT_GE(result->LeaderboardPosition, 1);
        EXPECT_LE(result->LeaderboardPosition, 2);
    }
}

TEST_F(DebugGameTest, CompleteLevelReplacesTheResultAndCompletesTheLevel) {
    flow.user->Data().CurrentLevelIndex.SetValue(4);
    // A marker in the old result: if the option reused that object's arguments, the emptiness
    // check below would find it.
    flow.gameCore->Result->OtherArgs["level_info"] = 1;
    int completed = 0;
    flow.hub->OnLevelCompleteEvent() += platform::Delegate<void()>([&completed] { ++completed; });
    ASSERT_TRUE(console.Press("Game", "CompleteLevel"));
    EXPECT_EQ(completed, 1);
    // Taken after the press, since the press replaces the result and a reference obtained earlier
    // could still refer to the old one.
    const ResultScreenShowArgs& result = *flow.gameCore->Result;
    EXPECT_TRUE(result.IsWin);
    EXPECT_TRUE(result.OtherArgs.empty()) << "the level's own result is dropped";
    EXPECT_EQ(result.CompletedLevelIndex, 4);
    // The accuracy behind the button is not chosen by the test, so the expected stars are worked
    // out from the accuracy stored in the result. An accuracy of 60.1 would give 3.005 and so 4
    // stars.
    EXPECT_EQ(result.StarsCount, static_cast<int>(std::ceil(result.CurrentAccuracy / 20.0f)));

    int failed = 0, restarted = 0;
    // These listeners are attached after the completed level, so each counter covers the two
    // presses below and must end at exactly one.
    flow.hub->OnLevelFailEvent() += platform::Delegate<void()>([&failed] { ++failed; });
    flow.hub->OnLevelRestartEvent() += platform::Delegate<void()>([&restarted] { ++restarted; });
    EXPECT_TRUE(console.Press("Game", "FailLevel"));
    EXPECT_TRUE(console.Press("Game", "RestartLevel"));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(restarted, 1);
}

}  // namespace
}  // namespace skrivo
