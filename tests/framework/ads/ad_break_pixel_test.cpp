// The ad break drawn through the real GL renderer, offscreen.

#include <gtest/gtest.h>

#include "ads_world.h"
#include "framework/ads/ad_break_panel.h"
#include "framework/ads/ad_break_screen.h"
#include "framework/ads/ads_registration.h"
#include "framework/ads/screen_shot.h"
#include "platform/services/headless_audio.h"

namespace skrivo::test {
namespace {

class AdBreakPixelTest : public AdsWorld {
protected:
    void SetUp() override {
        std::string why;
        m_renderer = platform::OffscreenRenderer::Shared(&why);
        // The skip returns from SetUp at once, so neither the world nor the service is set up and
        // the test body does not run.
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        AdsWorld::SetUp();
        world.GetInput().SetScreenSize(ScreenShot::kWidth, ScreenShot::kHeight);
        ScreenShot::MakeBackdrop(world);
        RegisterAdsComponents(*registry);
        container.Bind<platform::SimulatedPublisherAds>().FromInstance(publisherAds);
        container.Bind<platform::IAudio>().FromInstance(std::make_shared<platform::HeadlessAudio>());
        InstallAdsService();
        CreateAdBreakScreen(world, container);
    }
    platform::OffscreenRenderer* m_renderer = nullptr;
};

TEST_F(AdBreakPixelTest, ARewardedBreakCoversTheWholeScreenWithItsCountdown) {
    VideoOutcome outcome;
    Request(outcome, "gift");
    // 40 frames take the break past its load, and about 132 more, 2.2 s at 60 frames a second, let
    // the countdown run part of the way.
    AdFrames(40 + int(2.2f / kFrame));
    ASSERT_NE(manager->TryGetPanel<AdBreakPanel>(AdBreakPanel::kPanelKey), nullptr);
    auto image = ScreenShot::Render(*m_renderer, world, "ad_break");
    ASSERT_NE(image, nullptr);
    const platform::Color32 corner = ScreenShot::At(*image, 20, 20);
    EXPECT_LT(corner.r, 40) << "the game is covered";
    EXPECT_LT(corner.b, 60);
    // Points are given in reference units: (200, 1090) is read at pixel (100, 545) of the 540 x
    // 960 picture.
    const platform::Color32 card = ScreenShot::At(*image, 200, 960 + 130);
    EXPECT_GT(card.r, 200) << "the sponsor's coral card";
    EXPECT_LT(card.b, 140);
    // 60 units right of x = 90 gives the point (150, 204), read at pixel (75, 102). The bar must
    // have grown past it by now for the colour to match.
    const platform::Color32 progress = ScreenShot::At(*image, 540 - 450 + 60, 190 + 14);
    EXPECT_GT(progress.r, 200) << "the progress bar has filled a little";
    EXPECT_GT(progress.g, 150);
}

}  // namespace
}  // namespace skrivo::test
