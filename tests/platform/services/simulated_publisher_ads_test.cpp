/*
 * Drives the simulated ad publisher through its public calls and checks the exact order of the
 * statuses it reports. A test sets the outcome of a coming request, asks for a rewarded video or
 * an interstitial, then moves simulated time on with Update, which is where the statuses arrive.
 * The fixture's callbacks append them to vectors that are compared with the expected sequence, so
 * a missing, surplus or misplaced status fails the test.
 */
#include "platform/services/simulated_publisher_ads.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using RS = RewardedVideoStatus;
using IS = InterstitialStatus;

class SimulatedAdsTest : public ::testing::Test {
protected:
    void AskRewarded(const char* place = "Box") {
        ads.ShowRewardedVideo(RewardedVideoPlaces::All(place), [this](RS s) { rewarded.push_back(s); });
    }
    void AskInterstitial() {
        ads.ShowInterstitial(kInterstitialPlace, [this](IS s) { interstitial.push_back(s); });
    }
    // Feeds time in small steps, as frames would. The 1e-4 margin keeps a rounded sum just below
    // the target from adding one step too many: Run(1.0f) makes 20 updates of 0.05.
    void Run(float seconds, float step = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) ads.Update(step);
    }
    SimulatedPublisherAds ads;
    std::vector<RS> rewarded;
    std::vector<IS> interstitial;
};

TEST_F(SimulatedAdsTest, StatusSequencesOfRewardedVideos) {
    struct Case {
        const char* name;
        SimulatedAd ad;
        std::vector<RS> statuses;
    } cases[] = {
        {"watched",
         {AdFill::Filled, 0.2f, 1.0f, AdViewerChoice::WatchToEnd},
         {RS::Show, RS::Success, RS::Close}},
        {"closed early",
         {AdFill::Filled, 0.0f, 1.0f, AdViewerChoice::CloseEarly, 0.4f},
         {RS::Show, RS::Cancel, RS::Close}},
        {"unfilled", {AdFill::Unfilled, 0.5f}, {RS::NoReady}},
        {"no network", {AdFill::NoNetwork}, {RS::NoNet}},
        {"fails to show", {AdFill::FailToShow}, {RS::Fail}},
    };
    for (const Case& c : cases) {
        rewarded.clear();
        // Each request uses up one queued ad, so the five cases can share one publisher without an
        // outcome leaking into the next.
        ads.QueueRewarded(c.ad);
        AskRewarded();
        EXPECT_TRUE(rewarded.empty()) << c.name;  // never from inside the call
        // Three seconds outlast the longest case, 0.2 plus 1.0, so a surplus status would show up
        // as well as a missing one.
        Run(3.0f);
        EXPECT_EQ(rewarded, c.statuses) << c.name;
        EXPECT_FALSE(ads.Showing()) << c.name;
    }
    // Requests are recorded whatever their outcome, the unfilled and failed ones included.
    EXPECT_EQ(ads.RewardedRequests().size(), 5u);
    EXPECT_EQ(ads.RewardedRequests()[0], (RewardedVideoPlaces{"Box", "Box", "Box"}));
}

TEST_F(SimulatedAdsTest, TheRewardComesOnlyAfterTheWholeLength) {
    ads.QueueRewarded({AdFill::Filled, 0.0f, 1.0f, AdViewerChoice::WatchToEnd});
    AskRewarded("SkinUnlock");
    ads.Update(0.016f);
    ASSERT_EQ(rewarded, (std::vector<RS>{RS::Show}));
    ASSERT_TRUE(ads.Showing());
    EXPECT_EQ(ads.Showing()->place, "SkinUnlock");
    EXPECT_EQ(ads.Showing()->kind, SimulatedPublisherAds::BreakKind::Rewarded);
    // These 18 steps stay short of the 1.0 length, so Show is still alone; the three steps after
    // them pass it and bring Success and Close together.
    Run(0.9f);
    EXPECT_EQ(rewarded.size(), 1u);
    Run(0.15f);
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show, RS::Success, RS::Close}));
}

TEST_F(SimulatedAdsTest, ASecondRequestDuringABreakIsRefused) {
    ads.SetDefaultRewarded({AdFill::Filled, 0.0f, 1.0f});
    AskRewarded();
    std::vector<RS> second;
    ads.ShowRewardedVideo(RewardedVideoPlaces::All("gift"), [&](RS s) { second.push_back(s); });
    // No Update has run yet, so the first video is asked for but not on screen, and that already
    // blocks both kinds. Rewarded requests are refused with NoReady, interstitials with Fail.
    AskInterstitial();
    ads.Update(0.016f);
    EXPECT_EQ(second, (std::vector<RS>{RS::NoReady}));
    EXPECT_EQ(interstitial, (std::vector<IS>{IS::Fail}));
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show}));
}

TEST_F(SimulatedAdsTest, ThePlayerClosesTheBreakOnScreen) {
    SimulatedAd waiting{AdFill::Filled, 0.0f, 1.0f, AdViewerChoice::WaitForPlayer};
    ads.QueueRewarded(waiting);
    ads.QueueRewarded(waiting);
    AskRewarded();
    Run(0.5f);
    // Closing at 0.5 of 1.0 seconds forfeits the reward. The call itself reports nothing; Cancel
    // and Close follow at the next Update.
    ads.PlayerClose();
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show}));
    ads.Update(0.016f);
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show, RS::Cancel, RS::Close}));

    rewarded.clear();
    AskRewarded();
    Run(5.0f);  // waits for the player however long it takes
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show}));
    // The 1.0 length has long passed, so the same call now ends in Success instead of Cancel.
    ads.PlayerClose();
    ads.Update(0.016f);
    EXPECT_EQ(rewarded, (std::vector<RS>{RS::Show, RS::Success, RS::Close}));
}

TEST_F(SimulatedAdsTest, InterstitialSequences) {
    // Nothing is queued here, so the publisher's default interstitial answers.
    AskInterstitial();
    Run(1.0f);
    EXPECT_EQ(interstitial, (std::vector<IS>{IS::Show, IS::Close}));
    EXPECT_EQ(ads.InterstitialRequests(), (std::vector<std::string>{"IV"}));

    interstitial.clear();
    ads.QueueInterstitial({AdFill::Unfilled});
    AskInterstitial();
    Run(1.0f);
    EXPECT_EQ(interstitial, (std::vector<IS>{IS::Fail}));

    interstitial.clear();
    // Closed at 0.2 of its 5.0 seconds, an interstitial still reports a plain Close, without the
    // Cancel a rewarded video would give.
    ads.QueueInterstitial({AdFill::Filled, 0.0f, 5.0f, AdViewerChoice::CloseEarly, 0.2f});
    AskInterstitial();
    Run(1.0f);
    EXPECT_EQ(interstitial, (std::vector<IS>{IS::Show, IS::Close}));

    ads.ShowInterstitial("IV", nullptr);  // an ignored status is fine
    Run(1.0f);
    EXPECT_EQ(ads.InterstitialStartLevel(), 3);
    ads.SetInterstitialStartLevel(5);
    EXPECT_EQ(ads.InterstitialStartLevel(), 5);
}

TEST_F(SimulatedAdsTest, ACallbackMayAskForTheNextBreak) {
    ads.SetDefaultRewarded({AdFill::Filled, 0.0f, 0.1f});
    int breaks = 0;
    // The lambda passes itself on, so it needs a named std::function captured by reference, and
    // that variable must outlive the Run below.
    std::function<void(RS)> again = [&](RS s) {
        // Only Close counts a break: the first makes it 1 and asks again, the second makes it 2
        // and stops the chain.
        if (s == RS::Close && ++breaks < 2) ads.ShowRewardedVideo(RewardedVideoPlaces::All("Box"), again);
    };
    ads.ShowRewardedVideo(RewardedVideoPlaces::All("Box"), again);
    Run(1.0f);
    EXPECT_EQ(breaks, 2);
    EXPECT_EQ(ads.RewardedRequests().size(), 2u);
}

TEST_F(SimulatedAdsTest, DesignEventsAreRecordedAndOnlyFirstOnesOnce) {
    ads.LogDesignEvent({"Ad", "impression", "Box"});
    ads.LogDesignEvent({"Ad", "impression", "Box"});
    ads.LogDesignEvent({"Stage", "enter", "4", kWenlowSdkLogType, true});
    ads.LogDesignEvent({"Stage", "enter", "4", kWenlowSdkLogType, true});
    // Both plain events are kept, while the pair flagged true leaves one entry: 2 + 1 = 3, with
    // the stage event at index 2.
    ASSERT_EQ(ads.DesignEvents().size(), 3u);
    EXPECT_EQ(ads.DesignEvents()[0].logType, 32);
    EXPECT_EQ(ads.DesignEvents()[2].position, "4");
    EXPECT_STREQ(ToString(RS::NoReady), "NOREADY");
    EXPECT_STREQ(ToString(IS::Close), "CLOSE");
}

}  // namespace
}  // namespace platform
