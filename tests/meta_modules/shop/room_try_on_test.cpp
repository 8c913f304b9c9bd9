// The shop opened from the room for a finished picture: a tile tapped in the shop restyles the
// frame at once, closing on a style only tried on puts the frame's own style back, and a style
// bought stays on the frame and in the save.

#include <gtest/gtest.h>

#include <string>

#include "meta_modules/meta_module_world.h"
#include "meta_modules/shop/shop_item_tile.h"
#include "meta_modules/shop/shop_panel.h"
#include "meta_room/room/decoration_item.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/scene_controller.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo {
namespace {

using testing::MetaModuleWorld;

// Two pictures finished, none waiting to be uncovered: the menu shows the room.
std::shared_ptr<platform::MemoryPreferences> GallerySave() {
    // The progress is one JSON string under the model's class name. It has to be in the
    // preferences before the game is built, which is why the fixture passes them to the
    // constructor of its world.
    auto save = std::make_shared<platform::MemoryPreferences>();
    save->SetString(std::string(GameDataModel::kFullClassName),
                    R"({"Progress": {"Id": 2, "Parts": []}, "LastUnlockPictureId": -1})");
    return save;
}

// Each test starts in the room with an unlocked picture in frame and the style it wears in
// ownStyle, which is the value to compare with after the shop closes.
class RoomTryOnTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene controller and its room appear only after some steps of the game, so both are
        // checked for null, the controller first.
        ASSERT_TRUE(game.StepUntil([this] {
            return Scene() != nullptr && Scene()->CurrentRoom() != nullptr;
        })) << "the menu shows the room";
        // The loop doesn't stop at the first match, so the last unlocked picture is the one used.
        for (PictureItem* picture : Scene()->CurrentRoom()->Pictures()) {
            if (picture->IsUnlock()) frame = picture;
        }
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->CurrentConfig(), nullptr);
        // The id is copied because CurrentConfig changes as soon as a style is tried on.
        ownStyle = frame->CurrentConfig()->Id;
        user = game.Resolve<User>();
    }

    SceneController* Scene() { return game.World().FindObjectOfType<SceneController>(); }
    // Gives null unless the panel is in its Show state, so the same helper serves to wait for the
    // opening and for the closing. Tile, OtherStyle and CloseShop use its result unchecked and
    // need an open shop.
    ShopPanel* Shop() {
        ShopPanel* panel = game.World().FindObjectOfType<ShopPanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    }
    // Selecting the item by its UiId starts the close-up, and the shop follows some steps later.
    // The helper returns void because the ASSERT macros need that.
    void OpenShop() {
        Scene()->OnSelectItem(frame->UiId());
        ASSERT_TRUE(game.StepUntil([this] { return Shop() != nullptr; }))
            << "the shop opens after the close-up";
    }
    ui::ShopItem* Tile(const std::string& id) {
        for (ui::ShopItem* tile : Shop()->Items()) {
            if (tile->Config()->Id == id) return tile;
        }
        return nullptr;
    }
    // A style of the frame's shop other than the one it wears.
    std::string OtherStyle() {
        // An empty string means that the shop has no other style, and the caller must check for it
        // before passing the id to Tile.
        for (ui::ShopItem* tile : Shop()->Items()) {
            if (tile->Config()->Id != ownStyle) return tile->Config()->Id;
        }
        return {};
    }
    // Waits for the scene to leave its shopping state as well as for the panel, so what the tests
    // read afterwards is the settled room.
    void CloseShop() {
        ASSERT_TRUE(game.Tap(Shop()->CloseButton()));
        ASSERT_TRUE(game.StepUntil([this] { return Shop() == nullptr && !Scene()->IsShopping(); }));
    }

    MetaModuleWorld game{GallerySave()};
    PictureItem* frame = nullptr;
    std::string ownStyle;
    std::shared_ptr<User> user;
};

TEST_F(RoomTryOnTest, ATappedStyleIsTriedOnTheFrameAndTakenOffWhenTheShopCloses) {
    OpenShop();
    const std::string other = OtherStyle();
    ASSERT_FALSE(other.empty()) << "the shop offers more than the frame's own style";
    ASSERT_TRUE(game.Tap(Tile(other)->GetButton()));
    EXPECT_EQ(frame->CurrentConfig()->Id, other) << "the room shows the style tried on";
    CloseShop();
    EXPECT_EQ(frame->CurrentConfig()->Id, ownStyle);
}

TEST_F(RoomTryOnTest, ABoughtStyleStaysOnTheFrameAndInTheSave) {
    // Level and coins are raised before the shop opens, so that neither an unlock level nor the
    // price should stop the purchase.
    user->Data().CurrentLevelIndex.SetValue(10);
    user->SetCoinsCount(10000);
    OpenShop();
    ui::ShopItem* bought = nullptr;
    for (ui::ShopItem* tile : Shop()->Items()) {
        if (tile->Config()->PriceType == ShopPriceType::Coins && tile->Config()->Id != ownStyle)
            bought = tile;
    }
    ASSERT_NE(bought, nullptr) << "the room sells a style for coins";
    const std::string id = bought->Config()->Id;
    // The first tap on a coin style tries it on and the second buys it.
    ASSERT_TRUE(game.Tap(bought->GetButton()));
    ASSERT_TRUE(game.Tap(bought->GetButton()));
    EXPECT_TRUE(bought->IsOwned());
    CloseShop();
    EXPECT_EQ(frame->CurrentConfig()->Id, id);
    const std::string saved = game.preferences->GetString(std::string(User::kFullClassName));
    // The save is searched as raw text for the style id joined to the picture id, in the form
    // "test_coins_3" for style "test_coins" and picture 3.
    EXPECT_NE(saved.find(id + "_" + std::to_string(frame->PictureId())), std::string::npos);
}

TEST_F(RoomTryOnTest, ADecorationIsRestyledTheSameWayWithTheStylesOfItsType) {
    ASSERT_FALSE(Scene()->CurrentRoom()->Decorations().empty());
    DecorationItem* decoration = Scene()->CurrentRoom()->Decorations().front();
    ASSERT_NE(decoration->CurrentConfig(), nullptr);
    const std::string own = decoration->CurrentConfig()->Id;
    // A decoration goes through the same OnSelectItem as a picture, told apart by its UiId.
    Scene()->OnSelectItem(decoration->UiId());
    ASSERT_TRUE(game.StepUntil([this] { return Shop() != nullptr; }));
    std::string other;
    for (ui::ShopItem* tile : Shop()->Items()) {
        // Checked on each tile, so a single style of another type in the list fails the test. The
        // loop also leaves the last style other than the worn one in other.
        EXPECT_EQ(tile->Config()->ItemType, decoration->ItemType()) << tile->Config()->Id;
        if (tile->Config()->Id != own) other = tile->Config()->Id;
    }
    ASSERT_FALSE(other.empty());
    ASSERT_TRUE(game.Tap(Tile(other)->GetButton()));
    EXPECT_EQ(decoration->CurrentConfig()->Id, other);
    CloseShop();
    EXPECT_EQ(decoration->CurrentConfig()->Id, own);
}

}  // namespace
}  // namespace skrivo
