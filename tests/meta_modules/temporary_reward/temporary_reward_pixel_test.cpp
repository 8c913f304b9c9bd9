// The epic-skin offer drawn through the real GL renderer, offscreen: the pencil in the skin's
// colours stands in the middle of the screen. With SKRIVO_TEMPORARY_REWARD_SHOT=<file.png> the
// frame is also written there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "meta_modules/meta_module_world.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_panel.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/render/texture.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {
namespace {

TEST(TemporaryRewardPixels, TheOfferedPencilWearsTheSkinsColours) {
    std::string why;
    platform::OffscreenRenderer* renderer = platform::OffscreenRenderer::Shared(&why);
    if (renderer == nullptr) GTEST_SKIP() << why;
    testing::MetaModuleWorld game;
    const PencilRewardConfig& skin = game.Resolve<EpicPencilsConfig>()->Items().front().Config;
    game.Resolve<TemporaryRewardDataModel>()->Data().TemporaryItems = {skin.Id};
    ASSERT_TRUE(game.Modules().TryShowModule("TemporaryRewardModule"));
    ASSERT_TRUE(game.StepUntil([&game] {
        auto* panel = game.World().FindObjectOfType<TemporaryRewardPanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show;
    }));
    game.Seconds(0.5f);
    constexpr int kWidth = 540, kHeight = 960;
    auto image = renderer->Render(game.World(), kWidth, kHeight);
    ASSERT_NE(image, nullptr);
    if (const char* file = std::getenv("SKRIVO_TEMPORARY_REWARD_SHOT"); file != nullptr && *file != '\0') {
        image->SavePng(file);
    }
    // The pencil's body, right of its centre stripe, in the skin's body colour.
    const platform::Color32 body = image->GetPixel32(kWidth / 2 + 25, kHeight / 2);
    const platform::Color32 expected = platform::Color32::FromColor(skin.Materials.front().BackColor);
    EXPECT_NEAR(body.r, expected.r, 40);
    EXPECT_NEAR(body.g, expected.g, 40);
    EXPECT_NEAR(body.b, expected.b, 40);
}

}  // namespace
}  // namespace skrivo
