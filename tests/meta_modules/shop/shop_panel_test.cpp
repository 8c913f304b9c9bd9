// The shop in the real game, opened for one frame the way the room opens it: its tiles (the
// listed type only, the frame's default style first, an unknown id left out with one warning),
// the four price types acquired by tapping tiles where a finger would, the try-on reported to
// the room, and the revert when the shop closes on a style that was only tried on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "meta_modules/meta_module_world.h"
#include "meta_modules/shop/shop_data_model.h"
#include "meta_modules/shop/shop_item_tile.h"
#include "meta_modules/shop/shop_module.h"
#include "meta_modules/shop/shop_panel.h"
#include "platform/ui/text.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"
#include "ui/notification_popup_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {
namespace {

using testing::MetaModuleWorld;

// Item ids end in this number, as in "test_coins_3", while the analytics event counts from one and
// names the same picture "picture4".
constexpr int32_t kPicture = 3;

// The values are chosen against level index 1, at which the tests open the shop: unlock levels 0
// and 1 are reached, and 5 is not. The default style has level 9, the highest, so that its first
// place can't come from sorting. The "Decor" style is there to be filtered out.
const char* const kResources = R"({"m_rewardsResourcesGroups": [{"m_rewardResourcesDatas": [
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_coins", "PriceType": "Coins", "ItemType": "Frame", "UnlockLevel": 0, "Cost": 100}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_ads", "PriceType": "Ads", "ItemType": "Frame", "UnlockLevel": 1}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_ads_coins", "PriceType": "AdsAndCoins", "ItemType": "Frame", "UnlockLevel": 1, "Cost": 50}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_free", "PriceType": "Free", "ItemType": "Frame", "UnlockLevel": 0}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_locked", "PriceType": "Coins", "ItemType": "Frame", "UnlockLevel": 5, "Cost": 10}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_default", "PriceType": "Free", "ItemType": "Frame", "UnlockLevel": 9}},
  {"m_rewardConfig": {"$type": "ShopItemConfig", "$name": "test_bench", "PriceType": "Coins", "ItemType": "Decor", "UnlockLevel": 0, "Cost": 10}}
]}]})";

// SetUp puts the game in the state the room would leave it in, Open shows the shop with callbacks
// that record into roomShows and closed, and the tests then tap tiles and read the user's items,
// the badges and the events.
class ShopPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The room's styles may be bound already: the test's join them under a path of their own.
        platform::Container& project = game.Container();
        // A manager that is already bound is kept, and the test's styles are added to it, so the
        // code that holds it sees them too.
        if (!project.HasBinding<RewardsResourcesManager>()) {
            project.Bind<RewardsResourcesManager>().FromInstance(std::make_shared<RewardsResourcesManager>());
        }
        if (!project.HasBinding<ShopConfig>())
            project.Bind<ShopConfig>().FromInstance(std::make_shared<ShopConfig>());
        rewards = game.Resolve<RewardsResourcesManager>();
        // Must come before the first call of Config, which dereferences what the manager finds for
        // the id.
        rewards->AddRewardsResources("Tests/ShopItems",
                                     RewardsResources::Read(*platform::ParseJson(kResources), "shop test"));
        // The order is deliberately not the expected one: the free style with level 0 comes after
        // two with level 1, and the default is last. Sorting and the default's first place
        // therefore both have work to do.
        game.Resolve<ShopConfig>()->SetItems({"test_coins", "test_ads", "test_bench", "test_ads_coins",
                                              "no_such_item", "test_free", "test_locked", "test_default"});
        user = game.Resolve<User>();
        // The room grants and equips the frame's default style when it first shows the frame.
        const ShopItemConfig& defaultSkin = Config("test_default");
        // Owning and equipping are separate steps, both tied to the picture: the item is added
        // first, then equipped by its full id.
        user->AddItem(defaultSkin.GetRewardItem(kPicture), false, false);
        user->EquipItem(defaultSkin.FullItemId(kPicture), false);
        // Starting from no coins, a test that buys something must set the sum itself.
        user->SetCoinsCount(0);
    }

    // The id must be one from kResources, as the result is dereferenced unchecked. The reference
    // leads to the manager's own config, so the tests can compare addresses.
    const ShopItemConfig& Config(const char* id) const { return *rewards->GetGiftConfig<ShopItemConfig>(id); }

    // Opens the shop for picture `picture` at level index `level`, as the room does.
    ShopPanel* Open(int32_t picture = kPicture, int32_t level = 1) {
        auto args = std::make_shared<ShopModule::ShowArgs>();
        args->ItemType = ShopItemType::Frame;
        args->ExtId = picture;
        args->CurrentLevel = level;
        args->DefaultSkin = &Config("test_default");
        args->OnChangeItem = [this](const ShopItemConfig& style) { roomShows.push_back(style.Id); };
        args->OnShopWindowClosed = [this] { ++closed; };
        // EXPECT is used here because the function returns a value, and the ASSERT macros work
        // only in functions returning void. The panel returned may therefore be null if the shop
        // didn't open.
        EXPECT_TRUE(game.Modules().TryShowModule("ShopModule", args));
        EXPECT_TRUE(game.StepUntil(
            [this] { return Panel() != nullptr && Panel()->State() == UIPanel::PanelState::Show; }));
        return Panel();
    }
    ShopPanel* Panel() { return game.World().FindObjectOfType<ShopPanel>(); }
    // Gives null for a style that isn't listed. TapTile dereferences the result, so it takes
    // listed ids only.
    ui::ShopItem* Tile(const char* id) {
        for (ui::ShopItem* tile : Panel()->Items()) {
            if (tile->Config()->Id == id) return tile;
        }
        return nullptr;
    }
    bool TapTile(const char* id) { return game.Tap(Tile(id)->GetButton()); }
    // Ownership is looked up by the full id, so the same style can be owned for picture 3 and not
    // for picture 4.
    bool Owns(const char* id, int32_t picture = kPicture) const {
        return user->GetItem(Config(id).FullItemId(picture)) != nullptr;
    }
    // A style that isn't owned counts as not worn, which also keeps IsEquippedItem from being
    // given a missing item.
    bool Wears(const char* id, int32_t picture = kPicture) const {
        auto item = user->GetItem(Config(id).FullItemId(picture));
        return item != nullptr && user->IsEquippedItem(*item);
    }
    const NotificationPopupPanel* Notification() {
        return game.Resolve<UIManager>()->TryGetPanel<NotificationPopupPanel>(
            Meta::UI::UIPanels::NotificationPopupPanel);
    }
    // Without any such event this gives a null Json, so a comparison with an expected field fails
    // instead of reading past the end of an empty list.
    platform::Json LastGetItem() const {
        auto events = game.Events("game_get_item");
        return events.empty() ? platform::Json() : events.back();
    }

    MetaModuleWorld game;
    std::shared_ptr<RewardsResourcesManager> rewards;
    std::shared_ptr<User> user;
    // The styles the shop told the room to show, in order. The last entry is what the frame wears
    // now, and back() needs at least one report before it.
    std::vector<std::string> roomShows;
    int closed = 0;
};

TEST_F(ShopPanelTest, ListsTheTypeDefaultFirstThenByUnlockLevelAndLeavesAnUnknownIdOut) {
    ShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> ids;
    for (ui::ShopItem* tile : panel->Items()) ids.push_back(tile->Config()->Id);
    // Eight ids are listed in SetUp; without "test_bench" and "no_such_item" six remain.
    ASSERT_EQ(ids.size(), 6u) << "the decoration and the unknown id are not listed";
    EXPECT_EQ(ids.front(), "test_default")
        << "the default style first, though its unlock level is the highest";
    // The default is skipped, as its level 9 would break the order. The rest should run 0, 0, 1,
    // 1, 5, and is_sorted accepts ties, so the order within a level is left open.
    EXPECT_TRUE(
        std::is_sorted(ids.begin() + 1, ids.end(), [this](const std::string& a, const std::string& b) {
            return Config(a.c_str()).UnlockLevel < Config(b.c_str()).UnlockLevel;
        }));
    size_t warnings = 0;
    for (const auto& entry : game.log.Entries()) {
        // The condition adds 1 for a warning that names the unknown id and 0 for any other entry,
        // so unrelated warnings don't disturb the count.
        warnings += entry.level == platform::LogLevel::Warning &&
                    entry.line.find("no_such_item") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(panel->CurrentEquippedItem(), Tile("test_default"));
    // Compares addresses: the panel must hold the very config passed as DefaultSkin.
    EXPECT_EQ(panel->LastValidEquippedItem(), &Config("test_default"));
    // Coin styles and owned ones may be bought with coins from the start.
    const auto& unlocked = game.Resolve<ShopDataModel>()->Data().UnlockedItems;
    for (const char* id : {"test_coins_3", "test_locked_3", "test_default_3"}) {
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), id), unlocked.end()) << id;
    }
    // A style for video and coins joins the unlocked ones only after its video, so at the start it
    // must be missing here.
    EXPECT_EQ(std::find(unlocked.begin(), unlocked.end(), "test_ads_coins_3"), unlocked.end());
    EXPECT_EQ(panel->GetGameObject()->GetComponentInChildren<platform::Text>() != nullptr, true);
    EXPECT_TRUE(Tile("test_default")->IsBadgeShown("equiped"));
    EXPECT_TRUE(Tile("test_coins")->IsBadgeShown("try"));
    EXPECT_TRUE(Tile("test_locked")->IsBadgeShown("locked"));
    EXPECT_TRUE(Tile("test_free")->IsBadgeShown("free"));
}

TEST_F(ShopPanelTest, ACoinStyleIsTriedOnFirstAndBoughtOnlyWithEnoughCoins) {
    Open();
    // One coin short of the cost of 100, to test the limit from below. The purchase further down
    // has exactly 100 and leaves 0.
    user->SetCoinsCount(99);
    ASSERT_TRUE(TapTile("test_coins"));
    EXPECT_EQ(roomShows.back(), "test_coins") << "the room tries it on";
    EXPECT_FALSE(Owns("test_coins"));
    EXPECT_TRUE(Wears("test_default")) << "a style only tried on is not equipped";
    EXPECT_TRUE(Tile("test_coins")->IsBadgeShown("price"));

    // The style is already tried on, so this tap is an attempt to buy. It fails for want of coins,
    // and the step after it lets the notification appear.
    ASSERT_TRUE(TapTile("test_coins"));
    game.Step();
    ASSERT_NE(Notification(), nullptr);
    EXPECT_EQ(Notification()->MessageText()->GetText(), "Not enough money!");
    EXPECT_FALSE(Owns("test_coins"));
    EXPECT_DOUBLE_EQ(user->CoinsCount(), 99);

    user->SetCoinsCount(100);
    // The refused purchase left the style tried on, so a single tap is enough now.
    ASSERT_TRUE(TapTile("test_coins"));
    EXPECT_TRUE(Owns("test_coins"));
    EXPECT_TRUE(Wears("test_coins"));
    EXPECT_FALSE(Wears("test_default")) << "one frame style at a time";
    EXPECT_DOUBLE_EQ(user->CoinsCount(), 0);
    const platform::Json event = LastGetItem();
    EXPECT_EQ(event["currency_type"], "coins");
    EXPECT_EQ(event["coins_minus"], 100);
    EXPECT_EQ(event["item_type"], "frame");
    // Picture 3 is reported as "picture4", one more than its id, unlike the "_3" in the user's
    // items.
    EXPECT_EQ(event["item_id"], "picture4_test_coins");
    EXPECT_EQ(event["placement"], "gallery");
    EXPECT_EQ(event["qty"], 1);
}

TEST_F(ShopPanelTest, AVideoAndCoinsStyleIsUnlockedByTheVideoThenBoughtWithCoins) {
    Open();
    // 70 coins would already pay the cost of 50, so it is the missing video, not the money, that
    // holds the purchase back. After it 20 are left.
    user->SetCoinsCount(70);
    ASSERT_TRUE(TapTile("test_ads_coins"));
    EXPECT_TRUE(Tile("test_ads_coins")->IsBadgeShown("ads"));
    ASSERT_TRUE(TapTile("test_ads_coins"));
    // The second tap asks for the rewarded video, and a second of game time lets it run to its end
    // before the result is read.
    game.Seconds(1.0f);
    ASSERT_EQ(game.ads->RewardedRequests().size(), 1u);
    EXPECT_EQ(game.ads->RewardedRequests().back(), platform::RewardedVideoPlaces::All("FrameUnlock1"));
    EXPECT_FALSE(Owns("test_ads_coins")) << "the video only unlocks it";
    EXPECT_TRUE(Tile("test_ads_coins")->IsUnlocked());
    EXPECT_TRUE(Tile("test_ads_coins")->IsBadgeShown("price"));
    EXPECT_FALSE(Tile("test_ads_coins")->IsBadgeShown("ads"));

    // The third tap takes the coins: the first tried the style on and the second showed the video.
    ASSERT_TRUE(TapTile("test_ads_coins"));
    EXPECT_TRUE(Owns("test_ads_coins"));
    EXPECT_TRUE(Wears("test_ads_coins"));
    EXPECT_DOUBLE_EQ(user->CoinsCount(), 20);
    EXPECT_EQ(LastGetItem()["coins_minus"], 50);
}

TEST_F(ShopPanelTest, AVideoStyleIsGrantedByTheVideoAndAFailedVideoGrantsNothing) {
    Open();
    // One unfilled answer is queued, so the first request fails and the next one is filled again.
    game.ads->QueueRewarded({platform::AdFill::Unfilled});
    ASSERT_TRUE(TapTile("test_ads"));
    ASSERT_TRUE(TapTile("test_ads"));
    game.Seconds(1.0f);
    EXPECT_FALSE(Owns("test_ads"));
    EXPECT_FALSE(Tile("test_ads")->IsUnlocked());

    // One tap is enough to ask again, because the style stayed tried on after the failed video.
    ASSERT_TRUE(TapTile("test_ads"));
    game.Seconds(1.0f);
    EXPECT_TRUE(Owns("test_ads"));
    EXPECT_TRUE(Wears("test_ads"));
    EXPECT_EQ(LastGetItem()["currency_type"], "rewarded");
    // The event still carries the coin field for a style paid with a video, with the value 0.
    EXPECT_EQ(LastGetItem()["coins_minus"], 0);
}

TEST_F(ShopPanelTest, AFreeStyleIsTakenWithOneTapAndALockedOneNotAtAll) {
    Open();
    // A free style has no separate try-on step: this one tap shows it in the room, grants it and
    // equips it.
    ASSERT_TRUE(TapTile("test_free"));
    EXPECT_TRUE(Owns("test_free"));
    EXPECT_TRUE(Wears("test_free"));
    EXPECT_EQ(roomShows.back(), "test_free");
    EXPECT_EQ(LastGetItem()["currency_type"], "free");

    // 1000 coins far exceed the cost of 10, so the unlock level is the one thing in the way. Two
    // taps are made because the second is the one that would buy.
    user->SetCoinsCount(1000);
    ASSERT_TRUE(TapTile("test_locked"));
    ASSERT_TRUE(TapTile("test_locked"));
    EXPECT_FALSE(Owns("test_locked")) << "level index 1 has not reached its unlock level 5";
    EXPECT_DOUBLE_EQ(user->CoinsCount(), 1000);
    EXPECT_TRUE(Tile("test_locked")->IsBadgeShown("locked"));
}

TEST_F(ShopPanelTest, ClosingOnAStyleOnlyTriedOnPutsTheEquippedOneBack) {
    Open();
    ASSERT_TRUE(TapTile("test_coins"));
    EXPECT_EQ(roomShows.back(), "test_coins");
    // The revert and the closing callback are checked right after the tap, without a further step,
    // so both must happen before the panel is gone.
    ASSERT_TRUE(game.Tap(Panel()->CloseButton()));
    EXPECT_EQ(roomShows.back(), "test_default") << "the room shows the last equipped style again";
    EXPECT_TRUE(Wears("test_default"));
    EXPECT_FALSE(Owns("test_coins"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(game.StepUntil([this] { return Panel() == nullptr; })) << "the shop closes";
    // Once the panel has gone, the module must have left the container too.
    EXPECT_EQ(game.Modules().Container().TryGetModule("ShopModule"), nullptr);
}

TEST_F(ShopPanelTest, StylesOwnedForOnePictureAreNotOwnedForAnother) {
    // The style is granted as "test_coins_3", but the shop opens for picture 4 and looks for
    // "test_coins_4".
    user->AddItem(Config("test_coins").GetRewardItem(kPicture), false, false);
    Open(kPicture + 1);
    EXPECT_FALSE(Tile("test_coins")->IsOwned());
    EXPECT_FALSE(Tile("test_default")->IsOwned()) << "the default was granted for picture 3";
    // SetUp equipped the default for picture 3 alone, so the panel for picture 4 finds nothing
    // equipped, and null is a valid answer.
    EXPECT_EQ(Panel()->CurrentEquippedItem(), nullptr);
}

}  // namespace
}  // namespace skrivo
