#pragma once
// What the room hands the shop when it opens it for one frame or one room: the type of item
// to list, the frame's picture index or the room index, the item's default style, the
// player's level, and the callbacks by which the room previews a style and hears the shop
// close. The shop module takes it as its ShowArgs.

#include <cstdint>
#include <functional>

#include "framework/modules/abstract_args.h"
#include "player_data/shop_item_config.h"

namespace skrivo {

class ShopModuleShowArgs : public AbstractArgs {
public:
    static constexpr const char* kModuleName = "ShopModule";

    // The room shows this style now.
    std::function<void(const ShopItemConfig&)> OnChangeItem;
    std::function<void()> OnShopWindowClosed;
    const ShopItemConfig* DefaultSkin = nullptr;
    ShopItemType ItemType = ShopItemType::Frame;
    int32_t CurrentLevel = 0;
    int32_t ExtId = -1;
};

}  // namespace skrivo
