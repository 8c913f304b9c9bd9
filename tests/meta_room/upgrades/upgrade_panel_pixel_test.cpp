// The upgrade panel and the tutorial hand drawn through the real GL renderer, offscreen, over
// the real level: the panel's play button, tiles and buy buttons are where the player sees
// them, and the hand stands above the colouring hint. With SKRIVO_PANEL_SHOTS=<folder> the
// frames are written there, side by side, as upgrades.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "meta_room/hud/hud_panel.h"
#include "meta_room/hud/hud_world.h"
#include "meta_room/tutorial/tutorial_widget.h"
#include "meta_room/upgrades/upgrade_param_button.h"
#include "meta_room/upgrades/upgrade_params_panel.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/render/texture.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo {
namespace {

using testing::HudWorld;

constexpr int kGap = 24;

class UpgradePanelPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (platform::OffscreenRenderer::Shared(&why) == nullptr)
            GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    }
    void TearDown() override {
        const char* folder = std::getenv("SKRIVO_PANEL_SHOTS");
        if (folder == nullptr || frames.empty()) return;
        std::filesystem::create_directories(folder);
        const int w = frames[0]->Width(), h = frames[0]->Height();
        const int count = static_cast<int>(frames.size());
        platform::Texture2D sheet(count * w + (count + 1) * kGap, h + 2 * kGap, platform::Color(1, 1, 1, 1));
        for (int i = 0; i < count; ++i)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    sheet.SetPixel(kGap + i * (w + kGap) + x, kGap + y,
                                   frames[static_cast<size_t>(i)]->GetPixel(x, y));
        EXPECT_TRUE(sheet.SavePng(std::filesystem::path(folder) / "upgrades.png"));
    }

    std::shared_ptr<platform::Texture2D> Draw(HudWorld& game) {
        std::string why;
        auto frame =
            platform::RenderOffscreen(game.World(), HudWorld::ScreenWidth, HudWorld::ScreenHeight, &why);
        EXPECT_NE(frame, nullptr) << why;
        if (frame) frames.push_back(frame);
        return frame;
    }
    // The colour drawn at the centre of an interface element.
    static platform::Color32 At(const platform::Texture2D& frame, platform::GameObject* element) {
        const platform::Vec2 c = element->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        return frame.GetPixel32(static_cast<int>(c.x), static_cast<int>(c.y));
    }
    // Just inside an element's left edge, half-way up: clear of the icons and labels on it.
    static platform::Color32 InsideLeftEdge(const platform::Texture2D& frame, platform::GameObject* element) {
        const platform::Rect r = element->GetComponent<platform::RectTransform>()->GetScreenRect();
        return frame.GetPixel32(static_cast<int>(r.x + 5), static_cast<int>(r.y + r.height * 0.5f));
    }
    static bool Near(platform::Color32 a, int r, int g, int b) {
        return std::abs(a.r - r) < 24 && std::abs(a.g - g) < 24 && std::abs(a.b - b) < 24;
    }

    // Every frame of the suite so far: the sheet of the last test holds them all.
    static inline std::vector<std::shared_ptr<platform::Texture2D>> frames;
};

TEST_F(UpgradePanelPixelTest, TheTilesAndThePlayButtonAreDrawnWhereTheyAreTapped) {
    HudWorld game({"level_1_a"}, HudWorld::SaveAtLevel(2));
    UpgradeParamsPanel* panel = game.WaitForPanel<UpgradeParamsPanel>();
    ASSERT_NE(panel, nullptr);
    // Enough for the pencils and the strength, too little for the paint: a video there.
    game.Resolve<User>()->SetCoinsCount(120);
    panel->OnUpgraded();
    game.Frames(30);
    auto frame = Draw(game);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Near(At(*frame, panel->CloseButton()->GetGameObject()), 0x34, 0xC7, 0x59))
        << "the green play button";
    for (UpgradeParamButton* tile : panel->Buttons()) {
        platform::Button* shown =
            tile->IsBuyForCurrencyShown() ? tile->BuyForCurrencyButton() : tile->BuyForAdsButton();
        const platform::Color32 colour = InsideLeftEdge(*frame, shown->GetGameObject());
        EXPECT_TRUE(tile->IsBuyForCurrencyShown() ? Near(colour, 0x34, 0xC7, 0x59)
                                                  : Near(colour, 0xFF, 0x8A, 0x3D))
            << static_cast<int>(tile->Type()) << ": " << int(colour.r) << " " << int(colour.g) << " "
            << int(colour.b);
    }
    int videos = 0;
    for (UpgradeParamButton* tile : panel->Buttons()) videos += tile->IsBuyForAdsShown() ? 1 : 0;
    EXPECT_EQ(videos, 1) << "only the paint costs more than 120 coins";

    // After a few purchases: one tile at its last level.
    GameData& data = game.Resolve<GameDataModel>()->Data();
    data.GrindingTimeLevel = 9;
    data.StartPencilsLevel.SetValue(3);
    game.Resolve<User>()->SetCoinsCount(1200);
    panel->OnUpgraded();
    game.Frames(30);
    ASSERT_NE(Draw(game), nullptr);
}

TEST_F(UpgradePanelPixelTest, TheTutorialHandStandsAboveTheColouringHint) {
    HudWorld game({"level_1_a"});
    ASSERT_TRUE(game.ShowLevel());
    game.StartRun();
    // The run goes straight on to the finish, where colouring waits for taps.
    const bool coloring =
        game.StepUntil([&] { return game.Level() != nullptr && game.Level()->IsColoring(); }, 4000);
    HudPanel* hud = game.Hud();
    ASSERT_NE(hud, nullptr);
    if (!coloring || !hud->IsTapHintShown()) {
        HudPanelData data = *game.Level()->HudData();
        data.SecondPhaseState = SecondPhaseStateType::Active;
        data.CollectedKeyPart = {};
        game.Level()->UpdateHud(data);
    }
    game.Seconds(3.4f);
    TutorialWidget* tutorial = hud->Tutorial();
    ASSERT_TRUE(tutorial->IsShownState());
    auto frame = Draw(game);
    ASSERT_NE(frame, nullptr);
    platform::GameObject* hand = tutorial->HandsContainer().Hand(tutorial->CurrentHandType());
    ASSERT_NE(hand, nullptr);
    const float handY = hand->GetComponent<platform::RectTransform>()->GetScreenRect().Center().y;
    EXPECT_GT(handY, HudWorld::ScreenHeight * 0.3f) << "clear of the hint at the bottom";
    EXPECT_LT(handY, HudWorld::ScreenHeight * 0.7f);
}

}  // namespace
}  // namespace skrivo
