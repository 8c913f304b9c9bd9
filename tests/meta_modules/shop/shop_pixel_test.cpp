// The shop drawn over the room through the real GL renderer, offscreen: the bottom sheet with
// its tiles is on screen while the frame in close-up wears the style tried on. With
// SKRIVO_SHOP_SHOT=<file.png> the frame is also written there (docs/shop.png comes from it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "meta_modules/meta_module_world.h"
#include "meta_modules/shop/shop_item_tile.h"
#include "meta_modules/shop/shop_panel.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/scene_controller.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/render/texture.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo {
namespace {

using testing::MetaModuleWorld;

TEST(ShopPixels, TheSheetOfTilesStandsOverTheRoomAndTheFrameWearsTheStyleTriedOn) {
    std::string why;
    platform::OffscreenRenderer* renderer = platform::OffscreenRenderer::Shared(&why);
    if (renderer == nullptr) GTEST_SKIP() << why;

    auto save = std::make_shared<platform::MemoryPreferences>();
    save->SetString(std::string(GameDataModel::kFullClassName),
                    R"({"Progress": {"Id": 2, "Parts": []}, "LastUnlockPictureId": -1})");
    MetaModuleWorld game(save);
    auto scene = [&game] { return game.World().FindObjectOfType<SceneController>(); };
    ASSERT_TRUE(game.StepUntil([&] { return scene() != nullptr && scene()->CurrentRoom() != nullptr; }));
    game.Resolve<User>()->Data().CurrentLevelIndex.SetValue(2);
    game.Resolve<User>()->SetCoinsCount(1200);
    PictureItem* frame = nullptr;
    for (PictureItem* picture : scene()->CurrentRoom()->Pictures()) {
        if (picture->IsUnlock()) frame = picture;
    }
    ASSERT_NE(frame, nullptr);
    scene()->OnSelectItem(frame->UiId());
    auto shop = [&game] {
        ShopPanel* panel = game.World().FindObjectOfType<ShopPanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    };
    ASSERT_TRUE(game.StepUntil([&] { return shop() != nullptr; }));
    ui::ShopItem* tried = nullptr;
    for (ui::ShopItem* tile : shop()->Items()) {
        if (tile->Config()->PriceType == ShopPriceType::Coins && !tile->IsOwned() && tile->IsLevelReached())
            tried = tile;
    }
    ASSERT_NE(tried, nullptr);
    ASSERT_TRUE(game.Tap(tried->GetButton()));
    game.Seconds(1.0f);
    EXPECT_EQ(frame->CurrentConfig()->Id, tried->Config()->Id);

    constexpr int kWidth = 540, kHeight = 960;
    auto image = renderer->Render(game.World(), kWidth, kHeight);
    ASSERT_NE(image, nullptr);
    if (const char* file = std::getenv("SKRIVO_SHOP_SHOT"); file != nullptr && *file != '\0') {
        image->SavePng(file);
    }
    // The sheet's white card along the bottom edge, and the first tile's warm card on it.
    const platform::Color32 card = image->GetPixel32(12, 12);
    EXPECT_GT(card.r, 235);
    EXPECT_GT(card.g, 235);
    EXPECT_GT(card.b, 235);
    const platform::Color32 tile = image->GetPixel32(40, 150);
    EXPECT_GT(tile.r, 235);
    EXPECT_LT(tile.b, 230) << "the owned style's tile card is warm, not the sheet's white";
}

}  // namespace
}  // namespace skrivo
