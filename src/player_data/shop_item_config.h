#pragma once
// The room's styles as data: a frame style, a decoration style or a column style is a shop
// item configuration (a reward configuration) with the model template it puts into the room.
// The player owns a style for one frame or one room as a ShopItem whose id is the style's id,
// "_" and the frame's picture index or the room index. ShopConfig lists the styles the shop
// offers, in order.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/templates/asset_ref.h"
#include "player_data/reward_config.h"

namespace skrivo {

enum class ShopItemType : int32_t { Frame = 0, Decor = 1, Column = 2 };
enum class ShopPriceType : int32_t { AdsAndCoins = 0, Ads = 1, Coins = 2, Free = 3 };

std::span<const std::pair<std::string_view, ShopItemType>> EnumEntries(ShopItemType);
std::span<const std::pair<std::string_view, ShopPriceType>> EnumEntries(ShopPriceType);

// An owned style: an equipable item (value = count).
class ShopItem final : public Item {
public:
    static constexpr const char* kSaveTypeName = "Tarsel.Meta.Shop.ShopItem, Tarsel.Meta.Shop";

    ShopItem() = default;
    ShopItem(std::string id, double value) {
        SetId(std::move(id));
        SetValue(value);
    }

    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool value) override { m_isEquipable = value; }
    void Describe(platform::JsonArchive& archive) override { DescribeItem(archive, m_isEquipable); }

private:
    bool m_isEquipable = true;
};

class ShopItemConfig final : public RewardConfigOf<ShopItemConfig> {
public:
    static constexpr std::string_view kTypeName = "ShopItemConfig";

    ShopPriceType PriceType = ShopPriceType::Coins;
    ShopItemType ItemType = ShopItemType::Frame;
    // The player's level index from which the style can be acquired.
    int32_t UnlockLevel = 0;
    int32_t Cost = 0;
    // The style's model template: a frame model (PictureModel) for frames, a decoration model
    // (DecorationModel) for decorations and columns.
    platform::AssetRef Prefab;
    platform::AssetRef LockedIcon;
    platform::AssetRef Icon;
    platform::AssetRef OverrideShopIcon;

    // A new item with this id, value 1.
    std::shared_ptr<IItem> GetRewardItem() const override;
    // A new item with the id Id + "_" + extId, value 1: the style owned for one frame or room.
    std::shared_ptr<ShopItem> GetRewardItem(int32_t extId) const;
    // Id + "_" + extId.
    std::string FullItemId(int32_t extId) const;

    static void Describe(platform::FieldList<ShopItemConfig>& fields);
};

// The styles the shop offers, in order. Loaded from the "Configs/ShopConfig" asset.
class ShopConfig {
public:
    static constexpr const char* kAssetName = "Configs/ShopConfig";

    const std::vector<std::string>& Items() const { return m_itemIds; }
    void SetItems(std::vector<std::string> ids) { m_itemIds = std::move(ids); }

    static void Describe(platform::FieldList<ShopConfig>& fields);

private:
    std::vector<std::string> m_itemIds;
};

}  // namespace skrivo
