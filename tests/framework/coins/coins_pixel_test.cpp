// The coins flying into the counter, drawn through the real GL renderer, offscreen.

#include <gtest/gtest.h>

#include "coins_world.h"
#include "framework/ads/screen_shot.h"
#include "platform/ui/text.h"

namespace skrivo::test {
namespace {

class CoinsPixelTest : public CoinsWorld {
protected:
    // The renderer is asked for first, because GTEST_SKIP returns from here: without a context the
    // world is not built and the test body does not run.
    void SetUp() override {
        std::string why;
        m_renderer = platform::OffscreenRenderer::Shared(&why);
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        CoinsWorld::SetUp();
        // The input's screen matches the picture's size, so screen positions can be read as
        // pixels.
        world.GetInput().SetScreenSize(ScreenShot::kWidth, ScreenShot::kHeight);
        ScreenShot::MakeBackdrop(world);
    }
    platform::OffscreenRenderer* m_renderer = nullptr;
};

// Low blue is what separates gold from white: 255, 200, 60 passes, while 255, 255, 255 fails.
bool Golden(platform::Color32 c) {
    return c.r > 220 && c.g > 140 && c.b < 120;
}

TEST_F(CoinsPixelTest, CoinsBurstOutAndFlyToTheCounterWhichCountsUp) {
    CoinsPanel* panel = ShowCoinsPanel();
    platform::GameObject* source = world.CreateGameObject("RewardButton");
    // The middle of the lower half of the screen, in screen pixels.
    source->GetTransform().SetPosition({ScreenShot::kWidth * 0.5f, ScreenShot::kHeight * 0.36f, 0.0f});
    Announce(source, 35.0, nullptr);
    user->SetCoinsCount(155.0);
    // The pictures are taken about 0.3, 1.05, 1.75 and 2.75 s after the announcement, each wait
    // being cut to whole frames.
    Frame(int(0.3f / kFrame));
    auto burst = ScreenShot::Render(*m_renderer, world, "coins_burst");
    Frame(int(0.75f / kFrame));
    auto flying = ScreenShot::Render(*m_renderer, world, "coins_fly_in");
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(flying, nullptr);
    int golden = 0;
    for (int y = 0; y < ScreenShot::kHeight; y += 4) {
        // Sampling every fourth pixel both ways reads one in sixteen, so 60 hits stand for roughly
        // 960 golden pixels.
        for (int x = 0; x < ScreenShot::kWidth; x += 4) golden += Golden(burst->GetPixel32(x, y)) ? 1 : 0;
    }
    EXPECT_GT(golden, 60) << "coins in the air around the source";
    Frame(int(0.7f / kFrame));
    auto arriving = ScreenShot::Render(*m_renderer, world, "coins_arriving");
    EXPECT_GT(panel->ShowedCoins(), 120.0) << "the first coins have landed";
    EXPECT_LT(panel->ShowedCoins(), 155.0);
    Frame(int(1.0f / kFrame));
    auto landed = ScreenShot::Render(*m_renderer, world, "coins_landed");
    EXPECT_EQ(panel->CoinsValue()->GetText(), "155");
    ASSERT_NE(landed, nullptr);
    // The sums come to 696 and 1820, a point that must lie on the coin's golden part.
    EXPECT_TRUE(Golden(ScreenShot::At(*landed, 1080 - 36 - 380 + 10 + 22, 1920 - 40 - 60)))
        << "the counter's coin";
}

}  // namespace
}  // namespace skrivo::test
