#pragma once
// The style a frame or a decoration wears: the shop's first style of the item's type that the
// player has equipped for that frame (picture index) or room (room index), else the item's
// default style, granted and equipped on first display. Shared by PictureItem and
// DecorationItem.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "player_data/shop_item_config.h"

namespace platform {
class Container;
class GameObject;
class Transform;
}  // namespace platform

namespace skrivo {

class RewardsResourcesManager;
class User;

class RoomStyles {
public:
    void Inject(platform::Container& container);

    // The equipped style of `type` for `extId`, or null (the item then shows its default).
    const ShopItemConfig* EquippedStyle(ShopItemType type, int32_t extId) const;
    // One warning for every equipped style item whose style no longer exists (renamed or
    // removed from the game); the item is kept, the frame or room shows its default style.
    static void ReportRetiredStyles(const User& user, const RewardsResourcesManager& styles);
    // The default style by id; null with one warning when the id names no style of `type`.
    const ShopItemConfig* DefaultStyle(std::string_view styleId, ShopItemType type,
                                       std::string_view owner) const;
    // Grants the style item for `extId` (no automatic equip), equips it without unequipping
    // others of its class, and saves the user.
    void GrantAndEquip(const ShopItemConfig& style, int32_t extId) const;

    // A new instance of the style's model template under `parent`, through the scene's
    // container; null with one error when the template is not loaded.
    platform::GameObject* CreateModel(const ShopItemConfig& style, platform::Transform& parent,
                                      std::string_view owner) const;

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<ShopConfig> m_shopConfig;
    std::shared_ptr<RewardsResourcesManager> m_giftsResourcesManager;
    platform::Container* m_container = nullptr;
};

}  // namespace skrivo
