/*
 * Drives the simulated channel SDK and the recording store review, and checks the state and the
 * calls they remember. The SDK's call list is compared as a whole, so order and argument text
 * matter as well as presence.
 */
#include "platform/services/channel_sdk.h"

#include <gtest/gtest.h>

#include "platform/services/store_review.h"

namespace platform {
namespace {

TEST(ChannelSdkTest, RecordsCallsInOrderAndKeepsWhatIsOnScreen) {
    SimulatedChannelSdk sdk(std::string(kChannel1007), true);
    EXPECT_EQ(sdk.ChannelName(), "1007");
    sdk.ShowBanner(kBannerDefault);
    EXPECT_TRUE(sdk.BannerVisible());
    sdk.HideBanner();
    sdk.ShowBigNative();
    EXPECT_TRUE(sdk.BigNativeVisible());
    sdk.HideBigNative();
    sdk.OpenMoreGames();
    EXPECT_FALSE(sdk.BannerVisible());
    EXPECT_FALSE(sdk.BigNativeVisible());
    EXPECT_EQ(sdk.Calls(), (std::vector<std::string>{"ShowBanner(0)", "HideBanner", "ShowBigNative",
                                                     "HideBigNative", "OpenMoreGames"}));

    // Big native ads are off by default, and a show request then leaves nothing visible.
    SimulatedChannelSdk plain;
    EXPECT_EQ(plain.ChannelName(), "");
    EXPECT_FALSE(plain.IsBigNativeEnabled());
    plain.ShowBigNative();
    EXPECT_FALSE(plain.BigNativeVisible());
}

TEST(StoreReviewTest, CompletesAtOnce) {
    RecordingStoreReview review;
    bool done = false;
    review.RequestReview([&] { done = true; });
    // A null callback is accepted and still counts as a request.
    review.RequestReview(nullptr);
    EXPECT_TRUE(done);
    EXPECT_EQ(review.RequestCount(), 2);
}

}  // namespace
}  // namespace platform
