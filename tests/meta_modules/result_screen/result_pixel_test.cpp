// The result panel of a won level (with its coins counter) and the lose panel, drawn through
// the real GL renderer offscreen at half the 1080 x 1920 reference in the real game. With
// SKRIVO_RESULT_SHOTS=<folder> the two pictures are written there side by side (result.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/render/texture.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;
using Panels = ResultScreenWorld::Panels;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The colour of the named button as drawn, beside its label (at 88 % of its width, half-way up).
platform::Color32 ButtonColour(ResultScreenWorld& run, const platform::Texture2D& frame,
                               const std::string& name) {
    platform::Button* button = run.Reachable(name);
    EXPECT_NE(button, nullptr) << name;
    if (button == nullptr) return {};
    const platform::Rect rect =
        button->GetGameObject()->GetComponent<platform::RectTransform>()->GetScreenRect();
    const platform::Vec2 at{rect.x + rect.width * 0.88f, rect.Center().y};
    return frame.GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
}

::testing::AssertionResult Greenish(platform::Color32 c) {
    if (c.g > 150 && c.r < 120 && c.b < 140) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// As after a level: the HUD is gone, the screen is the size of the picture.
void AsAfterALevel(ResultScreenWorld& run) {
    run.game.World().GetInput().SetScreenSize(kWidth, kHeight);
    run.ui->HidePanel(UIPanels::HudPanel);
    run.game.StepUntil([&] { return run.ui->TryGetPanel(UIPanels::HudPanel) == nullptr; });
}

std::shared_ptr<platform::Texture2D> Draw(ResultScreenWorld& run) {
    std::string why;
    auto frame = platform::RenderOffscreen(run.game.World(), kWidth, kHeight, &why);
    EXPECT_NE(frame, nullptr) << why;
    return frame;
}

TEST(ResultPixels, TheWonResultWithItsCoinsAndTheLosePanelAreDrawn) {
    std::string why;
    if (platform::OffscreenRenderer::Shared(&why) == nullptr)
        GTEST_SKIP() << "no offscreen GL context: " << why;
    std::shared_ptr<platform::Texture2D> won, lost;
    {
        ResultScreenWorld run;
        AsAfterALevel(run);
        run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
        run.multipliers->m_levelMultipliersItems = {{0, {3, 2}}};
        run.Show(true, 127);
        ASSERT_TRUE(run.WaitShown(Panels::ResultPanel));
        ASSERT_TRUE(run.WaitShown(Panels::CoinsPanel));
        run.game.Seconds(0.6f);
        std::shared_ptr<platform::Texture2D> offer = Draw(run);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(Greenish(ButtonColour(run, *offer, "MultiplierVideoButton")));
        // The player declines: the coins fly to the counter.
        ASSERT_TRUE(run.Tap("NoThanksButton"));
        run.game.Seconds(0.9f);
        won = Draw(run);
        ASSERT_NE(won, nullptr);
    }
    {
        ResultScreenWorld run;
        AsAfterALevel(run);
        run.config->m_resultScreenItems = {{ResultScreenWorld::Type::Result}};
        run.config->m_retryTimerSeconds = 5.0f;
        run.Show(false, 0);
        ASSERT_TRUE(run.WaitShown(Panels::LosePanel));
        run.game.Seconds(1.5f);
        lost = Draw(run);
        ASSERT_NE(lost, nullptr);
        EXPECT_TRUE(Greenish(ButtonColour(run, *lost, "ReviveVideoButton")));
    }
    if (const char* folder = std::getenv("SKRIVO_RESULT_SHOTS")) {
        constexpr int kGap = 24;
        platform::Texture2D sheet(2 * kWidth + kGap, kHeight, platform::Color(1, 1, 1, 1));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                sheet.SetPixel32(x, y, won->GetPixel32(x, y));
                sheet.SetPixel32(kWidth + kGap + x, y, lost->GetPixel32(x, y));
            }
        }
        EXPECT_TRUE(sheet.SavePng(std::filesystem::path(folder) / "result.png"));
    }
}

}  // namespace
}  // namespace skrivo
