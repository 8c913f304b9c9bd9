// Styles the player owns are saved in the User record as shop items and come back as shop
// items after a restart, equipped as they were.

#include <gtest/gtest.h>

#include "meta_modules/meta_module_world.h"
#include "player_data/shop_item_config.h"
#include "player_data/user.h"

namespace skrivo {
namespace {

TEST(ShopSave, AnOwnedStyleLoadsBackAsAnEquippedShopItem) {
    auto save = std::make_shared<platform::MemoryPreferences>();
    {
        testing::MetaModuleWorld game(save);
        auto user = game.Resolve<User>();
        user->AddItem(std::make_shared<ShopItem>("frame_gold_3", 1.0), false, false);
        user->EquipItem("frame_gold_3", false);
        user->Save();
        EXPECT_NE(save->GetString(std::string(User::kFullClassName)).find(ShopItem::kSaveTypeName),
                  std::string::npos);
    }
    testing::MetaModuleWorld game(save);
    auto user = game.Resolve<User>();
    auto item = std::dynamic_pointer_cast<ShopItem>(user->GetItem("frame_gold_3"));
    ASSERT_NE(item, nullptr) << "read back as a shop item";
    EXPECT_TRUE(item->IsEquipable());
    EXPECT_TRUE(user->IsEquippedItem(*item));
    EXPECT_FALSE(game.log.ContainsSubstring(platform::LogLevel::Error, "ShopItem"));
}

}  // namespace
}  // namespace skrivo
