#pragma once
// The shop's window: one tile per style of the listed type, a close button. Tapping a tile
// tries it on in the room (OnChangeItem) and, tapped again, acquires it by its price type;
// closing puts back the last style that was really equipped if a preview is still on.
//
// Lifecycle (panel, ui/ui_panel.h): Initialize builds the tiles, DeInitialize destroys them;
// the shop's module UI shows it while the module is shown.

#include <memory>
#include <vector>

#include "framework/modules/module_ui_panel_data.h"
#include "meta_modules/shop/shop_module.h"
#include "platform/scene/routine.h"

namespace platform {
class Button;
class RectTransform;
class IChannelSdk;
class IPublisherAds;
class ComponentRegistry;
class ILocalization;
class Text;
}  // namespace platform

namespace skrivo {

class IAds;
class IAnalytics;
class IAudioManager;
class ShopDataModel;

namespace ui {
class ShopItem;
}  // namespace ui

class ShopPanel : public UiPanelWithArgs<ShopModule> {
public:
    static constexpr const char* kPanelKey = "f9f96188361c546bcb2aeb68379510af";
    static constexpr const char* kNotEnoughMoney = "Not enough money!";
    static constexpr float kInterstitialDelay = 0.8f;

    static void Describe(platform::FieldList<ShopPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void DeInitialize() override;

    // A tap on a tile.
    void SelectItem(ui::ShopItem& item);
    // Only while the panel is shown: takes a preview off, puts the last valid style back and
    // closes the window.
    void ClosePanel();

    const std::vector<ui::ShopItem*>& Items() const { return m_items; }
    ui::ShopItem* CurrentEquippedItem() const { return m_currentEquippedItem; }
    ui::ShopItem* SelectedItem() const { return m_selectedItem; }
    const ShopItemConfig* LastValidEquippedItem() const { return m_lastValidEquippedItem; }
    platform::Button* CloseButton() const { return m_closeButton; }

protected:
    void OnDestroy() override;

private:
    void BuildList();
    void FitSheet();
    void OnItemEquip();
    void OnItemBuy();
    void OnItemGetFree();
    void GetItemReward();
    void OnAdsChanged();
    void OnAvailabilityChanged(bool available);
    void SendGetItem(const ShopItemConfig& config, std::string_view currency, int coinsMinus);
    platform::Routine ShowInterstitialLater();
    int32_t ExtId() const;

    platform::RectTransform* m_content = nullptr;
    ui::ShopItem* m_shopItem = nullptr;
    platform::Button* m_closeButton = nullptr;
    // Names the listed type ("shop_title_frame", ...).
    platform::Text* m_title = nullptr;
    // The sheet that holds the list: as tall as its rows of tiles plus m_sheetChrome.
    platform::RectTransform* m_sheet = nullptr;
    float m_sheetChrome = 170.0f;

    std::shared_ptr<User> m_user;
    std::shared_ptr<ShopConfig> m_config;
    platform::Container* m_container = nullptr;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::shared_ptr<ShopDataModel> m_shopData;
    std::shared_ptr<RewardsResourcesManager> m_giftsResourcesManager;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<platform::ILocalization> m_localization;
    // The channel SDK is bound only where the game is published on a channel.
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;

    std::vector<ui::ShopItem*> m_items;
    ui::ShopItem* m_currentEquippedItem = nullptr;
    const ShopItemConfig* m_lastValidEquippedItem = nullptr;
    ui::ShopItem* m_selectedItem = nullptr;
};

}  // namespace skrivo
