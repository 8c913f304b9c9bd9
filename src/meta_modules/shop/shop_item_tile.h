#pragma once
// One tile of the shop's list (the UI's ShopItem): a style's icon, its price or how it is
// acquired, and whether it is owned, worn or still locked by level. Tapping the tile raises
// OnSelectEvent; the shop panel decides what the tap does.

#include <cstdint>
#include <memory>

#include "platform/assets/asset_loader.h"
#include "platform/core/events.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class ILocalization;
class IPublisherAds;
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

class AssetsProvider;
class ShopDataModel;
class ShopItemConfig;
class User;

namespace ui {

class ShopItem : public platform::Component {
public:
    static void Describe(platform::FieldList<ShopItem>& fields);
    void Inject(platform::Container& container) override;

    // Fills the tile from its Config and shows it unselected.
    void SetInfo();
    // Shows the badges for the tile's state; `selected`: the tile is the one tapped last.
    void UpdateInfo(bool selected);
    // The tile's click handler.
    void OnSelectItemClick();

    platform::Event<ShopItem&> OnSelectEvent;

    const ShopItemConfig* Config() const { return m_config; }
    void SetConfig(const ShopItemConfig* config) { m_config = config; }
    int32_t CurrentLevel = 0;
    // The frame's picture index or the room index: the owned item's suffix.
    int32_t PictureId = -1;

    // State as the badges show it (also read by tests and the bot).
    bool IsOwned() const;
    bool IsEquipped() const;
    bool IsUnlocked() const;
    bool IsLevelReached() const;
    platform::Button* GetButton() const { return m_button; }
    bool IsBadgeShown(const char* badge) const;

protected:
    void Awake() override;

private:
    void ShowIcon(platform::Image* image, platform::AssetHandle handle, platform::AssetHandle& kept);
    // The style's own icon: OverrideShopIcon, else Icon, else the shop's icon named after the
    // style ("Shop/Icons/<id>"); an empty handle when there is none.
    platform::AssetHandle LoadIcon() const;

    const ShopItemConfig* m_config = nullptr;
    platform::Image* m_icon = nullptr;
    platform::Image* m_lockedIcon = nullptr;
    platform::Button* m_button = nullptr;
    platform::GameObject* m_equiped = nullptr;
    platform::GameObject* m_try = nullptr;
    platform::GameObject* m_ads = nullptr;
    platform::GameObject* m_free = nullptr;
    platform::GameObject* m_price = nullptr;
    platform::GameObject* m_locked = nullptr;
    platform::Text* m_costValue = nullptr;
    platform::Text* m_unlockLevel = nullptr;
    platform::GameObject* m_enableBackground = nullptr;
    platform::GameObject* m_lockedBackground = nullptr;

    std::shared_ptr<User> m_user;
    std::shared_ptr<ShopDataModel> m_shopData;
    std::shared_ptr<platform::ILocalization> m_localization;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    platform::AssetHandle m_iconLoad;
    platform::AssetHandle m_lockedIconLoad;
};

}  // namespace ui
}  // namespace skrivo
