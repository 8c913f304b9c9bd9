/*
 * Checks how gifts are looked up by id across several registered resource sets, and how ids turn
 * into icons, model paths and reward items. Sets are added to a manager under a path, and a lookup
 * answers from the earliest registered set that knows the id, so removing one uncovers the next.
 * Small sets built from JSON stand in for the game's resources.
 */
#include "player_data/rewards_resources.h"

#include <gtest/gtest.h>

#include "player_data/shop_item_config.h"

namespace skrivo {
namespace {

// One group with one frame in it. Tests register the same name at different costs, so the cost
// found tells which set answered.
std::shared_ptr<RewardsResources> Resources(const char* name, int cost) {
    platform::Json json = {
        {"m_rewardsResourcesGroups",
         {{{"m_rewardResourcesDatas",
            {{{"m_rewardConfig",
               {{"$type", "ShopItemConfig"}, {"$name", name}, {"ItemType", "Frame"}, {"Cost", cost}}},
              {"m_rewardIconSprite", "0123456789abcdef0123456789abcdef"}}}}}}}};
    return RewardsResources::Read(json, "test");
}

TEST(RewardsResourcesTest, FirstRegisteredWinsAndPathsAreUnique) {
    RewardsResourcesManager manager;
    manager.AddRewardsResources("a", Resources("frame_oak", 1));
    manager.AddRewardsResources("a", Resources("frame_oak", 3));
    manager.AddRewardsResources("b", Resources("frame_oak", 2));
    // The second "a" is dropped, not merged or swapped in: its cost of 3 never shows up below.
    EXPECT_EQ(manager.Paths().size(), 2u);
    const auto* style = manager.GetGiftConfig<ShopItemConfig>("frame_oak");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Cost, 1);
    EXPECT_EQ(style->Id, "frame_oak");  // set from the name
    EXPECT_FALSE(manager.RemoveRewardsResources("missing"));
    EXPECT_TRUE(manager.RemoveRewardsResources("a"));
    // Looked up afresh instead of through style, which came from the set just removed. Now "b"
    // answers with its cost of 2.
    EXPECT_EQ(manager.GetGiftConfig<ShopItemConfig>("frame_oak")->Cost, 2);
}

TEST(RewardsResourcesTest, BlankIdsAndModelPaths) {
    RewardsResourcesManager manager;
    manager.AddRewardsResources("a", Resources("frame_oak", 1));
    EXPECT_EQ(manager.GetGiftConfig(" "), nullptr);
    EXPECT_FALSE(manager.GetItemIconSprite("").has_value());
    EXPECT_FALSE(RewardsResourcesManager::GetItemModelPrefabPath("").has_value());
    // The first id leads to the common coins model, while the second keeps its own name after the
    // ui_ prefix.
    EXPECT_EQ(RewardsResourcesManager::GetItemModelForUIPrefabPath("coins_pack"), "Gifts/ui_Coins");
    EXPECT_EQ(RewardsResourcesManager::GetItemModelForUIPrefabPath("big_coin"), "Gifts/ui_big_coin");
    // No small icon: the icon answers.
    EXPECT_EQ(manager.GetItemSmallIconSprite("frame_oak")->key, "0123456789abcdef0123456789abcdef");
}

TEST(RewardsResourcesTest, StyleItemsCarryTheFrameOrRoomSuffix) {
    ShopItemConfig style;
    style.Id = "frame_gold";
    // The number passed in ends the item's id, so one style gives a separate item for each number.
    EXPECT_EQ(style.GetRewardItem(3)->Id(), "frame_gold_3");
    EXPECT_EQ(style.GetRewardItem(7)->Id(), "frame_gold_7");
    EXPECT_TRUE(style.GetRewardItem(7)->IsEquipable());
}

}  // namespace
}  // namespace skrivo
