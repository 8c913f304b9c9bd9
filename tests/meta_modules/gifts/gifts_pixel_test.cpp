// The gifts panel in the real game, drawn offscreen: the closed box with its open button, the
// box opened on a red skin with the epic offer, and a coin gift with its conversion offer.
// With SKRIVO_PANEL_SHOTS=<folder> the frames are written there (docs/gifts.png is made from them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gifts_world.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"

namespace skrivo {
namespace {

using testing::GiftsWorld;

class GiftsPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_renderer = platform::OffscreenRenderer::Shared(&why);
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    }

    std::shared_ptr<platform::Texture2D> Shot(GiftsWorld& game, const char* name) {
        auto image = m_renderer->Render(game.World(), GiftsWorld::ScreenWidth, GiftsWorld::ScreenHeight);
        EXPECT_NE(image, nullptr);
        if (const char* folder = std::getenv("SKRIVO_PANEL_SHOTS");
            image && folder != nullptr && *folder != '\0') {
            std::filesystem::create_directories(folder);
            image->SavePng(std::filesystem::path(folder) / (std::string(name) + ".png"));
        }
        return image;
    }
    // Pixels of `image` (every 4th) for which `match` holds, in the rectangle of reference
    // units (1080 x 1920, origin bottom-left).
    template <typename Match>
    static int Count(const platform::Texture2D& image, float x0, float y0, float x1, float y1, Match match) {
        int found = 0;
        const float sx = GiftsWorld::ScreenWidth / 1080.0f;
        const float sy = GiftsWorld::ScreenHeight / 1920.0f;
        for (int y = int(y0 * sy); y < int(y1 * sy); y += 4) {
            for (int x = int(x0 * sx); x < int(x1 * sx); x += 4)
                found += match(image.GetPixel32(x, y)) ? 1 : 0;
        }
        return found;
    }
    // Shows the gifts after level 3 (a free box) from the reward at `giftIndex`.
    SkrivoGiftsPanel* ShowBox(GiftsWorld& game, int giftIndex) {
        game.SetLevel(3);
        game.Gifts().GiftConfigIndex = giftIndex;
        EXPECT_TRUE(game.ShowGifts());
        EXPECT_TRUE(game.StepUntil([&] { return game.Panel() != nullptr; }));
        game.Seconds(1.6f);
        return game.Panel();
    }

    platform::OffscreenRenderer* m_renderer = nullptr;
};

TEST_F(GiftsPixelTest, TheClosedBoxTheEpicOfferAndTheCoinOffer) {
    auto purple = [](platform::Color32 c) { return c.r > 100 && c.r < 160 && c.g < 120 && c.b > 220; };
    auto green = [](platform::Color32 c) { return c.g > 170 && c.r < 90 && c.b < 120; };
    auto red = [](platform::Color32 c) { return c.r > 180 && c.g < 70 && c.b < 70; };
    auto gold = [](platform::Color32 c) { return c.r > 220 && c.g > 160 && c.b < 60; };
    {
        GiftsWorld game;
        SkrivoGiftsPanel* panel = ShowBox(game, 2);
        ASSERT_NE(panel, nullptr);
        auto closed = Shot(game, "gifts_box");
        ASSERT_NE(closed, nullptr);
        EXPECT_GT(Count(*closed, 300, 900, 780, 1300, purple), 100) << "the box in the middle";
        EXPECT_GT(Count(*closed, 240, 250, 840, 420, green), 100) << "the green open button at the bottom";
        ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
        game.Seconds(2.5f);
        auto epic = Shot(game, "gifts_epic_offer");
        ASSERT_NE(epic, nullptr);
        EXPECT_GT(Count(*epic, 200, 900, 880, 1300, red), 80) << "the red skin out of the box";
    }
    GiftsWorld game;
    SkrivoGiftsPanel* panel = ShowBox(game, 1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.Tap(panel->OpenFreeButton()));
    game.Seconds(3.0f);
    auto coins = Shot(game, "gifts_coin_offer");
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(Count(*coins, 200, 900, 880, 1400, gold), 80) << "the coins out of the box";
}

}  // namespace
}  // namespace skrivo
