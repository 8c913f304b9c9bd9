/*
 * Exercises rewarded videos and interstitials at two levels. The first group sends requests
 * through the installed, decorated service, over either the stand-alone simulator or the simulated
 * publisher SDK, and follows callbacks, analytics events and notifications as frames are stepped.
 * The second group drives the shared manager logic directly through a scripted adapter, raising
 * the network's events by hand to fix their order. Timings are counted in frames of 1/60 s, so the
 * waits between requests decide whether a guard or cool-down is still running.
 */
#include <gtest/gtest.h>

#include "ads_world.h"
#include "framework/ads/abstract_ad_manager.h"
#include "framework/ads/publisher_ads_manager.h"
#include "framework/ads/tarsel_ads_simulator.h"
#include "platform/ui/text.h"

namespace skrivo::test {
namespace {

using platform::AdFill;
using platform::AdViewerChoice;
using platform::SimulatedAd;

class AdsServiceTest : public AdsWorld {};

// The two waits bracket the 0.3 s delay, which is 18 frames: after 15 nothing has been paid, and
// after 15 + 4 = 19 the reward is there.
TEST_F(AdsServiceTest, TheSimulatorsDefaultVideoPaysThreeTenthsOfASecondLater) {
    InstallAdsService(false);
    VideoOutcome outcome;
    Request(outcome);
    AdFrames(15);  // 0.25 s
    EXPECT_EQ(outcome.success, 0);
    AdFrames(4);
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(outcome.closed, 0);
    EXPECT_EQ(outcome.finished, 0) << "the simulator does not call onFinished";
    EXPECT_FALSE(proxy->IsUnderShowing);
}

TEST_F(AdsServiceTest, TheSimulatorsOtherCasesNeverPay) {
    InstallAdsService(false);
    auto config = container.Resolve<TarselAdsSimulationConfig>();
    // The config is changed after the install through the instance shared in the container, and
    // the running service follows it.
    config->m_rewardCase = AdsRewardCase::CloseReward;
    VideoOutcome closed;
    Request(closed);
    AdFrames(30);
    EXPECT_EQ(closed.closed, 1);
    EXPECT_EQ(closed.success, 0);

    config->m_rewardCase = AdsRewardCase::None;
    VideoOutcome none;
    Request(none);
    EXPECT_EQ(none.errors, std::vector<std::string>{"-1"});
    EXPECT_EQ(Notification(), nullptr) << "a video refused for a running one is no news to the player";
}

// Refusals for a running or just finished video send no analytics and no notification, which is
// why only the first and fourth requests appear in the event list.
TEST_F(AdsServiceTest, ASecondRequestWhileOneRunsOrJustAfterIsRefusedQuietly) {
    InstallAdsService();
    VideoOutcome first, second, third, fourth;
    Request(first);
    Request(second);
    EXPECT_EQ(second.errors, std::vector<std::string>{"-1"}) << "refused at once, in the same frame";
    // 40 frames are 0.67 s, so a break of 0.3 s ended about 0.37 s ago, still inside the 0.5 s
    // guard. The 31 frames after the third request bring that to about 0.88 s, and the fourth is
    // accepted.
    AdFrames(40);  // the default simulated break runs 0.3 s
    ASSERT_EQ(first.success, 1);
    Request(third);
    EXPECT_EQ(third.errors, std::vector<std::string>{"-1"}) << "within 0.5 s of the end";
    AdFrames(31);
    Request(fourth);
    EXPECT_TRUE(fourth.errors.empty());
    AdFrames(40);
    EXPECT_EQ(fourth.success, 1);
    EXPECT_EQ(Notification(), nullptr);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"ad_rewarded_start", "ad_rewarded_show",
                                                            "ad_rewarded_start", "ad_rewarded_show"}));
    EXPECT_EQ(analytics->events[0].Parameter("placement"), "gift");
}

TEST_F(AdsServiceTest, TheRewardComesOnlyForAVideoWatchedToItsEnd) {
    InstallAdsService();
    struct Case {
        SimulatedAd ad;
        int success;
        const char* lastEvent;
    } cases[] = {
        {{AdFill::Filled, 0.1f, 1.0f, AdViewerChoice::WatchToEnd}, 1, "ad_rewarded_show"},
        {{AdFill::Filled, 0.1f, 1.0f, AdViewerChoice::CloseEarly, 0.4f}, 0, "ad_rewarded_cancel"},
        {{AdFill::FailToShow, 0.1f}, 0, "ad_rewarded_fail"},
    };
    for (const Case& c : cases) {
        // The ad is queued before the request that is to use it, one for each pass of the loop.
        publisherAds->QueueRewarded(c.ad);
        VideoOutcome outcome;
        // Cleared before the request, so that the last event seen below cannot be left over from
        // the previous case.
        analytics->events.clear();
        Request(outcome, "level_revive");
        // 120 frames are 2 s, enough for the longest queued ad to load, play and close.
        AdFrames(120);
        EXPECT_EQ(outcome.success, c.success) << c.lastEvent;
        EXPECT_EQ(analytics->events.back().name, c.lastEvent);
        EXPECT_EQ(analytics->events.back().Parameter("placement"), "level_revive");
        AdFrames(40);  // past the repeat guard
    }
}

TEST_F(AdsServiceTest, AVideoThatCannotBeHadShowsTheTryAgainNotification) {
    InstallAdsService();
    // The failure comes back from the SDK some frames after the request, with its own code
    // NOREADY. A request refused on the spot gets -1 instead, as the second one below does.
    publisherAds->QueueRewarded({AdFill::Unfilled, 0.2f});
    VideoOutcome outcome;
    Request(outcome, "customized_item");
    AdFrames(20);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"NOREADY"});
    EXPECT_EQ(outcome.success, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "Rewarded video could not be shown (NOREADY); no reward is paid"));
    ASSERT_EQ(analytics->events.back().name, "ad_rewarded_fail");
    EXPECT_EQ(analytics->events.back().Parameter("fail_reason"), "NOREADY");
    // The panel can be found before its text exists, so both are waited for before the text is
    // read.
    StepUntil([&] { return Notification() != nullptr && Notification()->MessageText() != nullptr; });
    EXPECT_EQ(Notification()->MessageText()->GetText(), "Error, try again");
    EXPECT_FLOAT_EQ(Notification()->Data()->LifeTime, 2.0f);

    // Asked again at once: not available, refused with the notification and its event.
    VideoOutcome again;
    Request(again, "customized_item");
    EXPECT_EQ(again.errors, std::vector<std::string>{"-1"});
    // Unlike a refusal for a running video, which has the same code -1, this one is recorded as a
    // failure with its reason.
    EXPECT_EQ(analytics->events.back().Parameter("fail_reason"), "RewardedVideo is not ready");
    // A few seconds on, the SDK is asked again.
    AdFrames(int(PublisherAdsManager::kRewardedRetrySeconds / kFrame) + 2);
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(AdsServiceTest, InterstitialsWaitOutTheCooldownAfterAnyBreak) {
    // The timeout is set before the install and differs from the default of 30, so the check below
    // shows that the configured value is the one in use.
    adConfig->SetJsonToConfig("interstitial_timeout", "12.5");
    InstallAdsService();
    ASSERT_FLOAT_EQ(adConfig->InterstitialTimeout(), 12.5f);
    // The first interstitial is shown without a wait: the cool-down begins with a break, not with
    // the install.
    EXPECT_TRUE(ads->ShowInterstitial("debug"));
    AdFrames(30);
    // The SDK is asked with its own name for the interstitial, not with the placement passed in.
    EXPECT_EQ(publisherAds->InterstitialRequests(), std::vector<std::string>{"IV"});
    EXPECT_FALSE(ads->ShowInterstitial()) << "cool-down after the interstitial closed";

    // 12.5 s are about 750 frames, so the first cool-down is over here and the refusal further
    // down can only come from the rewarded video.
    AdFrames(int(12.5f / kFrame) + 2);
    VideoOutcome outcome;
    Request(outcome);
    AdFrames(40);
    ASSERT_EQ(outcome.success, 1);
    EXPECT_FALSE(ads->ShowInterstitial()) << "cool-down after the rewarded video closed";
    AdFrames(int(12.0f / kFrame));
    // Cleared about 12.4 s after the video closed, just short of the 12.5 s. One second later the
    // old cool-down would be over, so the refusal there proves the restart; 12 s more make 13 s
    // since the clearing, and the interstitial is shown.
    ads->ClearInterstitialTimer();
    AdFrames(int(1.0f / kFrame));
    EXPECT_FALSE(ads->ShowInterstitial()) << "clearing the timer restarts the cool-down";
    AdFrames(int(12.0f / kFrame));
    EXPECT_TRUE(ads->ShowInterstitial());
}

TEST_F(AdsServiceTest, AWrongRemoteCooldownIsLoggedAndTheDefaultKept) {
    adConfig->SetJsonToConfig("interstitial_timeout", "-4");
    InstallAdsService();
    EXPECT_FLOAT_EQ(adConfig->InterstitialTimeout(), 30.0f);
    EXPECT_TRUE(
        log.ContainsSubstring(platform::LogLevel::Error, "m_interstitialTimeout -4 is not a duration"));
    // Exactly one error: the wrong value is reported once and the install logs no other.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

// An adapter whose network the test plays by hand.
class ScriptedNetwork final : public AbstractAdManager {
public:
    void HideBanner() override {}
    using AbstractAdManager::BannerAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdLoadFailedEvent;
    using AbstractAdManager::InterstitialAdReadyEvent;
    using AbstractAdManager::RewardedVideoAdClosedEvent;
    using AbstractAdManager::RewardedVideoAdOpenedEvent;
    using AbstractAdManager::RewardedVideoAdRewardedEvent;
    using AbstractAdManager::ShowInterstitial;
    // Counts the interstitial loads asked of the network, which is how the reload test sees each
    // retry.
    int loads = 0;
    // Answers the readiness question for both rewarded videos and interstitials.
    bool ready = true;

protected:
    // The show methods do nothing, so a video stays open until the test raises the opened,
    // rewarded and closed events itself.
    void ShowRewardedVideo() override {}
    // An override without arguments hides the base's overload that takes a placement; the using
    // declaration above keeps that one callable.
    void ShowInterstitial() override {}
    void ShowBanner() override {}
    void LoadInterstitial() override { ++loads; }
    void LoadBanner() override {}
    bool IsRewardedVideoReady() const override { return ready; }
    bool IsInterstitialReady() const override { return ready; }
    void OnInitialize() override {}
};

// Tests the adapter's shared logic without the proxy, so neither the repeat guard nor the
// notifications take part.
class AdManagerTest : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
        container.Bind<AbstractAdConfig>().FromInstance(adConfig);
        network = std::make_shared<ScriptedNetwork>();
        // Injection comes after the bindings, as the adapter takes its services from the
        // container.
        network->Inject(container);
        network->EventOnRewardedVideoAdRewardedEvent().Add([this] { ++rewardedEvents; });
    }
    std::shared_ptr<ScriptedNetwork> network;
    int rewardedEvents = 0;
};

TEST_F(AdManagerTest, RewardedBeforeClosedPaysAtClosedAndAfterClosedAtRewarded) {
    // Both orders run on the same adapter, so the second pass also shows that nothing of the first
    // video is carried over. The counter is reset by hand because its handler is added once, in
    // SetUp.
    for (bool rewardedFirst : {true, false}) {
        VideoOutcome outcome;
        rewardedEvents = 0;
        network->TryShowRewardedVideo([&] { ++outcome.closed; }, [&] { ++outcome.finished; },
                                      [&] { ++outcome.success; }, nullptr, "gift");
        network->RewardedVideoAdOpenedEvent();
        if (rewardedFirst) {
            network->RewardedVideoAdRewardedEvent();
            EXPECT_EQ(outcome.finished, 1);
            EXPECT_EQ(outcome.success, 0) << "paid only once it is closed";
            network->RewardedVideoAdClosedEvent();
        } else {
            // Closing without a reward so far pays nothing yet; the reward may still arrive late,
            // and then it pays at once.
            network->RewardedVideoAdClosedEvent();
            EXPECT_EQ(outcome.success, 0);
            network->RewardedVideoAdRewardedEvent();
        }
        EXPECT_EQ(outcome.success, 1);
        EXPECT_EQ(outcome.closed, 1);
        // One video raises the event once, whichever order the network chose.
        EXPECT_EQ(rewardedEvents, 1);
        EXPECT_EQ(analytics->events.back().name, "ad_rewarded_show");
    }
}

TEST_F(AdManagerTest, NotReadyAndSkipSwitchesAnswerAtOnce) {
    network->ready = false;
    VideoOutcome refused;
    network->TryShowRewardedVideo(
        nullptr, nullptr, [&] { ++refused.success; },
        [&](const std::string& code) { refused.errors.push_back(code); }, "gift");
    EXPECT_EQ(refused.errors, std::vector<std::string>{"-1"});
    EXPECT_EQ(analytics->events.back().Parameter("fail_reason"), "RewardedVideo is not ready");
    EXPECT_FALSE(network->ShowInterstitial("debug"));
    EXPECT_EQ(analytics->events.back().name, "ad_interstitial_fail");

    // The network is still not ready here, so the skip switch must be looked at before readiness.
    // The callbacks run inside the call, and success comes before finished, the reverse of a video
    // that is really played.
    network->SetIsSkipRewardedVideo(true);
    std::vector<std::string> order;
    network->TryShowRewardedVideo([&] { order.push_back("closed"); }, [&] { order.push_back("finished"); },
                                  [&] { order.push_back("success"); }, nullptr, "");
    EXPECT_EQ(order, (std::vector<std::string>{"success", "finished", "closed"}));
}

TEST_F(AdManagerTest, AFailedInterstitialIsReloadedUntilTheLimit) {
    // With a limit of 2, the first two failures each lead to one more load and the third leads to
    // none.
    adConfig->m_interstitialReloadMaxAttempts = 2;
    network->InterstitialAdLoadFailedEvent();
    // The reload is delayed, not immediate: 5 s are about 300 frames, and two more cover the
    // rounding.
    AdFrames(int(5.0f / kFrame) + 2);
    EXPECT_EQ(network->loads, 1);
    EXPECT_EQ(network->InterstitialReloadAttempts(), 1);
    network->InterstitialAdLoadFailedEvent();
    AdFrames(int(5.0f / kFrame) + 2);
    EXPECT_EQ(network->loads, 2);
    network->InterstitialAdLoadFailedEvent();
    AdFrames(int(5.0f / kFrame) + 2);
    EXPECT_EQ(network->loads, 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Max interstitial reload attempts reached"));
    // A successful load sets the count back to 0, so later failures have the full number of
    // attempts again.
    network->InterstitialAdReadyEvent();
    EXPECT_EQ(network->InterstitialReloadAttempts(), 0);
}

}  // namespace
}  // namespace skrivo::test
