/*
 * Carries out the shop's changes to the user record: spending coins, then adding, equipping and
 * taking off styles. A style is addressed by its config and extId, joined by FullItemId;
 * GetEquippedItem goes the other way, from a stored id back to a config. While shown, the module
 * also wraps the room's window-closed callback so that closing the window hides the module.
 */
#include "meta_modules/shop/shop_module.h"

#include <string>

#include "framework/modules/modules_controller.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"

namespace skrivo {

void ShopModule::OnInject(platform::Container& container) {
    ModuleWithArgs::OnInject(container);
    m_user = container.Resolve<User>();
    m_modulesController = container.Resolve<ModulesController>();
    m_giftsResourcesManager = container.Resolve<RewardsResourcesManager>();
}

void ShopModule::OnShow() {
    ModuleWithArgs::OnShow();
    if (!Args) return;
    m_roomClosedHandler = Args->OnShopWindowClosed;
    // The lambda has its own copy of the room's callback, since OnHide moves the member away. The
    // room is told first and the module hides last.
    Args->OnShopWindowClosed = [this, room = m_roomClosedHandler] {
        if (room) room();
        m_modulesController->HideModule(kModuleName);
    };
}

void ShopModule::OnHide() {
    // Restoring the room's callback lets the same arguments be shown again without wrapping the
    // old wrapper.
    if (Args) Args->OnShopWindowClosed = std::move(m_roomClosedHandler);
    m_roomClosedHandler = nullptr;
    ModuleWithArgs::OnHide();
}

bool ShopModule::CanBuyItem(const ShopItemConfig& config) const {
    return m_user->CoinsCount() >= config.Cost;
}

void ShopModule::BuyItem(const ShopItemConfig& config, int32_t extId) {
    // The balance is not checked here, so callers ask CanBuyItem first. The Save in AddItem stores
    // the new coin count and the item together.
    m_user->SetCoinsCount(m_user->CoinsCount() - config.Cost);
    AddItem(config, extId);
}

void ShopModule::GetRewardItem(const ShopItemConfig& config, int32_t extId) {
    AddItem(config, extId);
}

void ShopModule::AddItem(const ShopItemConfig& config, int32_t extId) {
    m_user->AddItem(config.GetRewardItem(extId), false, true);
    m_user->Save();
}

void ShopModule::EquipItem(const ShopItemConfig& config, int32_t extId) {
    if (const ShopItemConfig* equipped = GetEquippedItem(config.ItemType, extId)) {
        m_user->UnequipItem(equipped->FullItemId(extId));
    }
    m_user->EquipItem(config.FullItemId(extId), false);
    m_user->Save();
}

void ShopModule::UnequipItem(ShopItemType type, int32_t extId) {
    if (const ShopItemConfig* equipped = GetEquippedItem(type, extId)) {
        m_user->UnequipItem(equipped->FullItemId(extId));
        m_user->Save();
    }
}

void ShopModule::UnequipItem(const ShopItemConfig& config, int32_t extId) {
    m_user->UnequipItem(config.FullItemId(extId));
    m_user->Save();
}

const ShopItemConfig* ShopModule::GetEquippedItem(ShopItemType type, int32_t extId) const {
    const std::string suffix = platform::Format("_{0}", extId);
    for (const auto& item : m_user->Data().EquippedItems()) {
        const std::string& id = item && item->Id() ? *item->Id() : std::string();
        // For extId 3 the suffix is "_3": "frame_oak_3" is cut to "frame_oak", while
        // "frame_oak_13" does not match. A null item or a missing id counts as empty and is
        // dropped by the size test.
        if (id.size() <= suffix.size() || !id.ends_with(suffix)) continue;
        const auto* config =
            m_giftsResourcesManager->GetGiftConfig<ShopItemConfig>(id.substr(0, id.size() - suffix.size()));
        // A picture and a room can have the same index, so the suffix alone is not enough and the
        // type must match too.
        if (config != nullptr && config->ItemType == type) return config;
    }
    return nullptr;
}

bool ShopModule::IsOwned(const ShopItemConfig& config, int32_t extId) const {
    return m_user->GetItem(config.FullItemId(extId)) != nullptr;
}

bool ShopModule::IsEquipped(const ShopItemConfig& config, int32_t extId) const {
    auto item = m_user->GetItem(config.FullItemId(extId));
    return item != nullptr && m_user->IsEquippedItem(*item);
}

}  // namespace skrivo
