/*
 * Supplies the shop styles' data bindings and turns a style into an owned item. Enum tables and
 * Describe functions map text names to values and members, while the GetRewardItem overloads build
 * a fresh ShopItem from the plain or the suffixed id.
 */
#include "player_data/shop_item_config.h"

#include <array>

#include "platform/core/format.h"

namespace skrivo {

// The argument only selects the overload; its value is ignored. The table is static, so the
// returned span stays valid after the call.
std::span<const std::pair<std::string_view, ShopItemType>> EnumEntries(ShopItemType) {
    static constexpr std::array<std::pair<std::string_view, ShopItemType>, 3> entries{
        {{"Frame", ShopItemType::Frame}, {"Decor", ShopItemType::Decor}, {"Column", ShopItemType::Column}}};
    return entries;
}

std::span<const std::pair<std::string_view, ShopPriceType>> EnumEntries(ShopPriceType) {
    static constexpr std::array<std::pair<std::string_view, ShopPriceType>, 4> entries{
        {{"AdsAndCoins", ShopPriceType::AdsAndCoins},
         {"Ads", ShopPriceType::Ads},
         {"Coins", ShopPriceType::Coins},
         {"Free", ShopPriceType::Free}}};
    return entries;
}

std::shared_ptr<IItem> ShopItemConfig::GetRewardItem() const {
    return std::make_shared<ShopItem>(Id, 1.0);
}

std::shared_ptr<ShopItem> ShopItemConfig::GetRewardItem(int32_t extId) const {
    return std::make_shared<ShopItem>(FullItemId(extId), 1.0);
}

// With Id "frame_oak" and extId 3 the result is "frame_oak_3". Ownership is stored under this
// text, so changing the format would orphan items already saved.
std::string ShopItemConfig::FullItemId(int32_t extId) const {
    return Id + platform::Format("_{0}", extId);
}

void ShopItemConfig::Describe(platform::FieldList<ShopItemConfig>& fields) {
    fields.Add("Id", &ShopItemConfig::Id);
    fields.Add("PriceType", &ShopItemConfig::PriceType);
    fields.Add("ItemType", &ShopItemConfig::ItemType);
    fields.Add("UnlockLevel", &ShopItemConfig::UnlockLevel);
    fields.Add("Cost", &ShopItemConfig::Cost);
    fields.Add("Prefab", &ShopItemConfig::Prefab);
    fields.Add("LockedIcon", &ShopItemConfig::LockedIcon);
    fields.Add("Icon", &ShopItemConfig::Icon);
    fields.Add("OverrideShopIcon", &ShopItemConfig::OverrideShopIcon);
}

void ShopConfig::Describe(platform::FieldList<ShopConfig>& fields) {
    fields.Add("m_itemIds", &ShopConfig::m_itemIds);
}

}  // namespace skrivo
