// In a simulation the ads proxy keeps its pause between two videos in game seconds.
#include <gtest/gtest.h>

#include "app/simulate/ads_game_clock.h"
#include "framework/ads/ads_world.h"

namespace skrivo::test {
namespace {

class AdsGameClockTest : public AdsWorld {};

TEST_F(AdsGameClockTest, TwoVideosInARowAreBothShownOnceThePauseHasPassedInGameTime) {
    InstallAdsService();
    // A run many times faster than real time: hardly any real time passes between the videos.
    proxy->RealTime = [] { return 100.0; };
    ASSERT_TRUE(UseGameClockForAds(container, world));

    VideoOutcome first, tooSoon, second;
    Request(first);
    AdFrames(40);  // the simulated video runs 0.3 s
    ASSERT_EQ(first.success, 1);
    Request(tooSoon);
    EXPECT_EQ(tooSoon.errors, std::vector<std::string>{"-1"}) << "the pause still holds, in game time";
    AdFrames(static_cast<int>(TarselAdsProxy::kRepeatIntervalSeconds * 60.0f) + 2);
    Request(second);
    EXPECT_TRUE(second.errors.empty());
    AdFrames(40);
    EXPECT_EQ(second.success, 1) << "the second video is shown as it would be to a player";
    EXPECT_EQ(Notification(), nullptr);
}

}  // namespace
}  // namespace skrivo::test
