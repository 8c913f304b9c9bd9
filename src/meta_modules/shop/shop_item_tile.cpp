/*
 * Draws one shop tile from its config and the user's state. The config, CurrentLevel and PictureId
 * must be set before SetInfo, which starts the icon loads, writes the price and level texts and
 * ends by drawing the badges unselected. UpdateInfo works the badges out afresh from the user
 * record, the shop's unlocked list and the level, so it can be called again after a change. Owning
 * and unlocking are separate facts, both looked up under the config's FullItemId for PictureId.
 */
#include "meta_modules/shop/shop_item_tile.h"

#include <algorithm>
#include <cstring>

#include "framework/asset_provider/assets_provider.h"
#include "meta_modules/shop/shop_data_model.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/render/texture.h"
#include "platform/scene/game_object.h"
#include "platform/services/localization.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player_data/shop_item_config.h"
#include "player_data/user.h"

namespace skrivo::ui {

namespace {

constexpr std::string_view kIconFolder = "Shop/Icons/";

void SetShown(platform::GameObject* badge, bool shown) {
    if (badge != nullptr) badge->SetActive(shown);
}

}  // namespace

void ShopItem::Describe(platform::FieldList<ShopItem>& fields) {
    fields.Add("m_icon", &ShopItem::m_icon);
    fields.Add("m_lockedIcon", &ShopItem::m_lockedIcon);
    fields.Add("m_button", &ShopItem::m_button);
    fields.Add("m_equiped", &ShopItem::m_equiped);
    fields.Add("m_try", &ShopItem::m_try);
    fields.Add("m_ads", &ShopItem::m_ads);
    fields.Add("m_free", &ShopItem::m_free);
    fields.Add("m_price", &ShopItem::m_price);
    fields.Add("m_locked", &ShopItem::m_locked);
    fields.Add("m_costValue", &ShopItem::m_costValue);
    fields.Add("m_unlockLevel", &ShopItem::m_unlockLevel);
    fields.Add("m_enableBackground", &ShopItem::m_enableBackground);
    fields.Add("m_lockedBackground", &ShopItem::m_lockedBackground);
}

void ShopItem::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_shopData = container.Resolve<ShopDataModel>();
    m_localization = container.Resolve<platform::ILocalization>();
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
    m_assetsProvider = container.Resolve<AssetsProvider>();
}

void ShopItem::Awake() {
    if (m_button == nullptr) return;
    auto handler = platform::Delegate<void()>::Bind(this, &ShopItem::OnSelectItemClick);
    // Taking the handler off before adding it keeps a single subscription if Awake runs again, so
    // one tap raises the event once.
    m_button->OnClick -= handler;
    m_button->OnClick += handler;
}

void ShopItem::OnSelectItemClick() {
    OnSelectEvent.Invoke(*this);
}

platform::AssetHandle ShopItem::LoadIcon() const {
    const platform::AssetRef& key =
        m_config->OverrideShopIcon.IsSet() ? m_config->OverrideShopIcon : m_config->Icon;
    if (key.IsSet()) return m_assetsProvider->LoadByGuid(key.key);
    const std::string name = std::string(kIconFolder) + m_config->Id;
    // The catalog is asked first, so a style without a picture there, say "Shop/Icons/frame_oak",
    // gives an empty handle and no load is started for it.
    if (m_assetsProvider->Loader()->Catalog().FindByName(name) == nullptr) return {};
    return m_assetsProvider->LoadByName(name);
}

void ShopItem::ShowIcon(platform::Image* image, platform::AssetHandle handle, platform::AssetHandle& kept) {
    kept = handle;
    if (image == nullptr) return;
    // No picture for the style: the image stays out of sight rather than drawing a blank box.
    image->GetGameObject()->SetActive(handle.IsValid());
    if (!handle.IsValid()) return;
    // The load may finish after the image is gone, so the callback goes through a Ref and does
    // nothing when it yields null.
    platform::Ref<platform::Image> target(image);
    handle.OnCompleted([target](const platform::AssetHandle& loaded) {
        platform::Image* shown = target.Get();
        const platform::Asset* asset = loaded.Get();
        auto texture = asset != nullptr ? asset->ShareObject<platform::Texture2D>() : nullptr;
        if (shown == nullptr || texture == nullptr) return;
        shown->SetSprite(platform::Sprite::FromTexture(std::move(texture)));
        shown->SetColor(platform::Color::White());
    });
}

void ShopItem::SetInfo() {
    ShowIcon(m_icon, LoadIcon(), m_iconLoad);
    // Without a LockedIcon the image is left as the template has it; passing an empty handle to
    // ShowIcon would hide it.
    if (m_config->LockedIcon.IsSet()) {
        ShowIcon(m_lockedIcon, m_assetsProvider->LoadByGuid(m_config->LockedIcon.key), m_lockedIconLoad);
    }
    if (m_costValue != nullptr) m_costValue->SetText(platform::Format("{0}", m_config->Cost));
    if (m_unlockLevel != nullptr) {
        const std::string format =
            m_localization->HasKey("level") ? m_localization->Translate("level") : "Level {0}";
        m_unlockLevel->SetText(platform::Format(format, m_config->UnlockLevel));
        // With UnlockLevel 5 the text shows at level 4 and is hidden at level 5. UpdateInfo does
        // not touch it, so a changed CurrentLevel needs SetInfo again.
        m_unlockLevel->GetGameObject()->SetActive(CurrentLevel < m_config->UnlockLevel);
    }
    UpdateInfo(false);
}

bool ShopItem::IsOwned() const {
    return m_user->GetItem(m_config->FullItemId(PictureId)) != nullptr;
}

bool ShopItem::IsEquipped() const {
    auto item = m_user->GetItem(m_config->FullItemId(PictureId));
    return item != nullptr && m_user->IsEquippedItem(*item);
}

bool ShopItem::IsUnlocked() const {
    const auto& unlocked = m_shopData->Data().UnlockedItems;
    return std::find(unlocked.begin(), unlocked.end(), m_config->FullItemId(PictureId)) != unlocked.end();
}

bool ShopItem::IsLevelReached() const {
    return CurrentLevel >= m_config->UnlockLevel;
}

// For an unowned style within the user's level: a coin style already in the unlocked list shows
// "try" until tapped, then its price; one not yet unlocked shows "try", then the ads badge; a free
// one shows "free" whether selected or not.
void ShopItem::UpdateInfo(bool selected) {
    const bool owned = IsOwned();
    const bool free = m_config->PriceType == ShopPriceType::Free;
    const bool unlocked = IsUnlocked();
    const bool reached = IsLevelReached();
    // Price and ads badges share this condition and differ only in `unlocked`, so they are never
    // shown together.
    const bool offer = !owned && selected && reached;
    if (m_button != nullptr) m_button->SetInteractable(true);
    SetShown(m_lockedBackground, !owned);
    SetShown(m_enableBackground, owned);
    SetShown(m_try, !owned && !free && !selected);
    SetShown(m_price, offer && unlocked && !free);
    const bool ads = offer && !free && !unlocked;
    SetShown(m_ads, ads);
    // Logged on each call that shows the ads badge, not once per tile, so an extra refresh adds to
    // the count.
    if (ads) m_publisherAds->LogDesignEvent({"Ad", "impression", "FrameUnlock1"});
    SetShown(m_free, reached && !owned && free);
    SetShown(m_equiped, IsEquipped());
    SetShown(m_locked, !owned && !reached);
}

bool ShopItem::IsBadgeShown(const char* badge) const {
    const std::pair<const char*, platform::GameObject*> badges[] = {
        {"equiped", m_equiped}, {"try", m_try},     {"ads", m_ads},
        {"free", m_free},       {"price", m_price}, {"locked", m_locked}};
    // An unknown badge name gives false, as does a badge the template leaves unset.
    for (const auto& [name, object] : badges) {
        if (std::strcmp(name, badge) == 0) return object != nullptr && object->IsActiveSelf();
    }
    return false;
}

}  // namespace skrivo::ui
