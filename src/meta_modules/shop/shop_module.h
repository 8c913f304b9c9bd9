#pragma once
// The shop for the room's styles (frames, decorations, columns): opened by the room for one
// frame or one room and one item type, it lists that type's styles as tiles (ShopPanel),
// previews the chosen one in the room and acquires it for coins, after a rewarded video, for
// a video and then coins, or for free. Owned styles are per frame or room: the item id carries
// the picture index or room index as a suffix ("frame_oak_3").
//
// Lifecycle: loaded with its template when the room asks for it, shown with a ShowArgs,
// hidden (and unloaded) when its window closes.

#include <cstdint>
#include <memory>

#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_show_validator.h"
#include "meta_room/room/shop_show_args.h"
#include "player_data/shop_item_config.h"

namespace skrivo {

class User;
class ModulesController;
class RewardsResourcesManager;

class ShopModule final : public ModuleBindings<ShopModule, ModuleWithArgs<ShopModuleShowArgs>> {
public:
    using ShowArgs = ShopModuleShowArgs;
    static constexpr const char* kModuleName = ShopModuleShowArgs::kModuleName;

    // The shop may always be shown.
    class Validator final : public ModuleShowValidator {
    public:
        static constexpr const char* TypeName = "ShopModuleValidator";
        bool CanShow(const std::shared_ptr<AbstractArgs>&) override { return true; }
    };

    // Each operation that changes the user saves the user record afterwards.
    bool CanBuyItem(const ShopItemConfig& config) const;
    void BuyItem(const ShopItemConfig& config, int32_t extId);
    void GetRewardItem(const ShopItemConfig& config, int32_t extId);
    // Takes off whatever style of the config's type is equipped for `extId`, then puts this on.
    void EquipItem(const ShopItemConfig& config, int32_t extId);
    void UnequipItem(ShopItemType type, int32_t extId);
    void UnequipItem(const ShopItemConfig& config, int32_t extId);
    // The equipped style of `type` for `extId`, or null.
    const ShopItemConfig* GetEquippedItem(ShopItemType type, int32_t extId) const;

    // Whether the user owns, or wears, the style for `extId`.
    bool IsOwned(const ShopItemConfig& config, int32_t extId) const;
    bool IsEquipped(const ShopItemConfig& config, int32_t extId) const;

protected:
    void OnInject(platform::Container& container) override;
    void OnShow() override;
    void OnHide() override;

private:
    void AddItem(const ShopItemConfig& config, int32_t extId);

    std::shared_ptr<User> m_user;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<RewardsResourcesManager> m_giftsResourcesManager;
    // The window-closed callback the room handed in, called before the module hides itself.
    std::function<void()> m_roomClosedHandler;
};

}  // namespace skrivo
