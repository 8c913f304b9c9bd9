/*
 * Plays rewarded ad breaks from request to close over the simulated publisher SDK, once watched to
 * the end and once closed early, and compares what the player sees with what the game is told. The
 * fixture installs the ads service before it creates the screen, then mutes the music so that
 * restoring the player's switch can be told from plain unmuting. Time moves only through the
 * stepped frames, and the panel is looked up afresh on each use because it goes away after the
 * break.
 */
#include <gtest/gtest.h>

#include "ads_world.h"
#include "framework/ads/ad_break_panel.h"
#include "framework/ads/ad_break_screen.h"
#include "framework/ads/ads_registration.h"
#include "platform/services/headless_audio.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace skrivo::test {
namespace {

class AdBreakScreenTest : public AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        RegisterAdsComponents(*registry);
        container.Bind<platform::SimulatedPublisherAds>().FromInstance(publisherAds);
        container.Bind<platform::IAudio>().FromInstance(audio);
        InstallAdsService();
        screen = CreateAdBreakScreen(world, container);
        audio->SetMusicMuted(true);  // the player's own switch, kept across the break
    }
    AdBreakPanel* Panel() const { return manager->TryGetPanel<AdBreakPanel>(AdBreakPanel::kPanelKey); }

    std::shared_ptr<platform::HeadlessAudio> audio = std::make_shared<platform::HeadlessAudio>();
    AdBreakScreen* screen = nullptr;
};

TEST_F(AdBreakScreenTest, ABreakCoversTheGamePausesAndMutesItAndPaysOnlyWhenWatched) {
    VideoOutcome outcome;
    Request(outcome, "gift");
    AdFrames(40);  // past the load
    ASSERT_TRUE(screen->IsBreakOnScreen());
    ASSERT_NE(Panel(), nullptr);
    // The countdown below still reaches its end while the time scale is zero, so the break must
    // not be timed by scaled game time.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(audio->SoundsMuted());
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_EQ(Panel()->Countdown()->GetText(), "Reward in 5");

    // The five extra frames make up for the fraction lost when the division is cut to a whole
    // number.
    AdFrames(int(AdBreakScreen::kRewardedSeconds / kFrame) + 5);
    EXPECT_TRUE(screen->IsBreakOnScreen()) << "the break waits for the player to close it";
    EXPECT_EQ(Panel()->Countdown()->GetText(), "Reward earned!");
    EXPECT_EQ(outcome.success, 0);

    Panel()->CloseButton()->Press();
    AdFrames(3);
    EXPECT_EQ(outcome.success, 1);
    EXPECT_FALSE(screen->IsBreakOnScreen());
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(audio->SoundsMuted());
    EXPECT_TRUE(audio->MusicMuted()) << "the player's music switch is as it was";
    // The break counts as over before its panel has gone, so the removal is waited for separately.
    StepUntil([&] { return Panel() == nullptr; });
}

TEST_F(AdBreakScreenTest, ClosingEarlyForfeitsTheReward) {
    VideoOutcome outcome;
    Request(outcome, "level_revive");
    AdFrames(40 + int(2.0f / kFrame));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->Hint()->GetText(), "Watch to the end to get your reward");
    // A real tap on the close button, through the interface's hit-testing.
    const platform::Rect close =
        Panel()->CloseButton()->GetComponent<platform::RectTransform>()->GetScreenRect();
    const platform::Vec2 at{close.x + close.width / 2, close.y + close.height / 2};
    // Press and release go to the same point, the middle of the button, with a frame between them
    // so that the interface sees each one.
    world.GetInput().FeedTouch(0, platform::TouchPhase::Began, at);
    AdFrames(1);
    world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, at);
    AdFrames(3);
    EXPECT_EQ(outcome.success, 0);
    EXPECT_EQ(outcome.closed, 1);
    EXPECT_EQ(analytics->events.back().name, "ad_rewarded_cancel");
    EXPECT_FALSE(screen->IsBreakOnScreen());
}

}  // namespace
}  // namespace skrivo::test
