/*
 * Runs the shop window: lists the styles of one type as tiles and turns taps into previews,
 * purchases, free items or rewarded videos. Three pointers carry the state: m_selectedItem is the
 * tile chosen last, m_currentEquippedItem the tile now worn or previewed, and
 * m_lastValidEquippedItem the config to return to on closing. Acquiring a style goes through the
 * module first, then OnItemEquip, then an analytics event. ClosePanel undoes a preview that was
 * not acquired before it calls the window-closed callback.
 */
#include "meta_modules/shop/shop_panel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "framework/audio/audio_manager_interface.h"
#include "meta_modules/shop/shop_data_model.h"
#include "meta_modules/shop/shop_item_tile.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/localization.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"
#include "ui/notification_popup_panel.h"
#include "ui/object_cloner.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

namespace {

constexpr const char* kRewardPlace = "FrameUnlock1";
constexpr const char* kMusic = "music";
constexpr float kMusicFade = 0.5f;

// Used for the title's translation key and the analytics item type, so renaming an enum entry
// changes both. A value without an entry gives an empty string.
std::string LowerName(ShopItemType type) {
    for (const auto& [name, value] : EnumEntries(type)) {
        if (value != type) continue;
        std::string lower(name);
        // std::tolower is undefined for negative values, hence the unsigned char parameter.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return lower;
    }
    return {};
}

// "picture" for frames, "room" for decorations, nothing for columns.
const char* OwnerWord(ShopItemType type) {
    switch (type) {
        case ShopItemType::Frame:
            return "picture";
        case ShopItemType::Decor:
            return "room";
        case ShopItemType::Column:
            return "";
    }
    // Covers a value outside the enum. Leaving out a default case lets compilers warn when a new
    // type is added.
    return "";
}

}  // namespace

void ShopPanel::Describe(platform::FieldList<ShopPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_content", &ShopPanel::m_content);
    fields.Add("m_shopItem", &ShopPanel::m_shopItem);
    fields.Add("m_closeButton", &ShopPanel::m_closeButton);
    fields.Add("m_title", &ShopPanel::m_title);
    fields.Add("m_sheet", &ShopPanel::m_sheet);
    fields.Add("m_sheetChrome", &ShopPanel::m_sheetChrome);
}

void ShopPanel::Inject(platform::Container& container) {
    UiPanelWithArgs::Inject(container);
    m_container = &container;
    m_user = container.Resolve<User>();
    m_config = container.Resolve<ShopConfig>();
    m_registry = container.Resolve<platform::ComponentRegistry>();
    m_shopData = container.Resolve<ShopDataModel>();
    m_giftsResourcesManager = container.Resolve<RewardsResourcesManager>();
    m_audioManager = container.Resolve<IAudioManager>();
    m_analytics = container.Resolve<IAnalytics>();
    m_ads = container.Resolve<IAds>();
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
    m_localization = container.Resolve<platform::ILocalization>();
    // The channel SDK is optional: TryResolve may leave it null, and the banner calls test for
    // that.
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
}

int32_t ShopPanel::ExtId() const {
    return Args() ? Args()->ExtId : -1;
}

void ShopPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanelWithArgs::Initialize(std::move(data));
    if (m_closeButton != nullptr) {
        auto onClose = platform::Delegate<void()>::Bind(this, &ShopPanel::ClosePanel);
        // DeInitialize leaves this handler on the button, so it is taken off first to keep a
        // second Initialize from closing twice on one click.
        m_closeButton->OnClick -= onClose;
        m_closeButton->OnClick += onClose;
    }
    // DeInitialize takes both ad handlers off again by binding equal delegates, so the two methods
    // must be kept in step.
    m_ads->EventOnRewardedVideoAvailabilityChanged() +=
        platform::Delegate<void(bool)>::Bind(this, &ShopPanel::OnAvailabilityChanged);
    m_ads->EventOnRewardedVideoAdShowFailed() +=
        platform::Delegate<void()>::Bind(this, &ShopPanel::OnAdsChanged);
    if (m_title != nullptr)
        m_title->SetText(m_localization->Translate("shop_title_" + LowerName(Args()->ItemType)));
    BuildList();
    // The height comes from the number of tiles, so the list has to be built first.
    FitSheet();
    StartRoutine(ShowInterstitialLater());
    if (m_channelSdk) m_channelSdk->HideBanner();
}

// Works in three steps: pick the configs of the requested type, sort them, then clone a tile for
// each. Tiles are appended to m_items, which DeInitialize has to empty before the next build.
void ShopPanel::BuildList() {
    const ShopModuleShowArgs& args = *Args();
    std::vector<const ShopItemConfig*> configs;
    bool unlockedChanged = false;
    for (const std::string& id : m_config->Items()) {
        const auto* config = m_giftsResourcesManager->GetGiftConfig<ShopItemConfig>(id);
        if (config == nullptr) {
            platform::Log::Warning("Shop: '{0}' names no shop item; its tile is left out", id);
            continue;
        }
        if (config->ItemType != args.ItemType) continue;
        configs.push_back(config);
        const std::string fullId = config->FullItemId(args.ExtId);
        auto& unlocked = m_shopData->Data().UnlockedItems;
        const bool known = std::find(unlocked.begin(), unlocked.end(), fullId) != unlocked.end();
        // Owned styles and coin styles enter the unlocked list as soon as they are seen, so a coin
        // style goes straight to its price. Other unowned styles enter it only after a rewarded
        // video. The id includes ExtId, so unlocking counts for one picture or room.
        if (!known && (m_user->GetItem(fullId) != nullptr || config->PriceType == ShopPriceType::Coins)) {
            unlocked.push_back(fullId);
            unlockedChanged = true;
        }
    }
    if (unlockedChanged) m_shopData->Save();

    const std::string defaultId = args.DefaultSkin != nullptr ? args.DefaultSkin->Id : std::string();
    // The default style comes first whatever its level, then the rest by rising unlock level. A
    // default at level 5 with others at 1, 3 and 3 gives 5, 1, 3, 3, and the stable sort keeps the
    // two equal ones in the config's order.
    std::stable_sort(configs.begin(), configs.end(),
                     [&defaultId](const ShopItemConfig* a, const ShopItemConfig* b) {
                         const bool aDefault = !defaultId.empty() && a->Id == defaultId;
                         const bool bDefault = !defaultId.empty() && b->Id == defaultId;
                         if (aDefault != bDefault) return aDefault;
                         return a->UnlockLevel < b->UnlockLevel;
                     });

    const ObjectCloner cloner(*m_registry, *m_container);
    // This tile is only the model for the copies and stays hidden; each copy is switched on below.
    m_shopItem->GetGameObject()->SetActive(false);
    for (const ShopItemConfig* config : configs) {
        platform::GameObject* copy = cloner.Clone(*m_shopItem->GetGameObject(), &m_content->GetTransform());
        auto* tile = copy != nullptr ? copy->GetComponent<ui::ShopItem>() : nullptr;
        if (tile == nullptr) continue;
        copy->SetActive(true);
        tile->SetConfig(config);
        tile->CurrentLevel = args.CurrentLevel;
        tile->PictureId = args.ExtId;
        tile->SetInfo();
        tile->OnSelectEvent += platform::Delegate<void(ui::ShopItem&)>::Bind(this, &ShopPanel::SelectItem);
        m_items.push_back(tile);
    }
    for (ui::ShopItem* tile : m_items) {
        if (tile->IsOwned() && tile->IsEquipped()) {
            m_currentEquippedItem = tile;
            break;
        }
    }
    // Read from the user record, not from the tiles, so a worn style that has no tile here can
    // still be restored on closing. Null when none is worn.
    m_lastValidEquippedItem = Module()->GetEquippedItem(args.ItemType, args.ExtId);
}

void ShopPanel::FitSheet() {
    const auto* grid = m_content->GetGameObject()->GetComponent<platform::GridLayoutGroup>();
    if (m_sheet == nullptr || grid == nullptr) return;
    // At least one column, which also keeps the division below from dividing by zero.
    const int columns = std::max(1, grid->GetConstraintCount());
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and an empty list still gets one.
    // With cells 200 high, spacing 10 and chrome 100, three rows make 600 + 20 + 100 = 720.
    const int rows = std::max(1, (static_cast<int>(m_items.size()) + columns - 1) / columns);
    const float height = static_cast<float>(rows) * grid->GetCellSize().y +
                         static_cast<float>(rows - 1) * grid->GetSpacing().y + m_sheetChrome;
    m_sheet->SetSizeDelta({m_sheet->GetSizeDelta().x, height});
}

platform::Routine ShopPanel::ShowInterstitialLater() {
    co_await platform::WaitForSeconds(kInterstitialDelay);
    m_publisherAds->ShowInterstitial(platform::kInterstitialPlace, nullptr);
}

void ShopPanel::DeInitialize() {
    m_ads->EventOnRewardedVideoAvailabilityChanged() -=
        platform::Delegate<void(bool)>::Bind(this, &ShopPanel::OnAvailabilityChanged);
    m_ads->EventOnRewardedVideoAdShowFailed() -=
        platform::Delegate<void()>::Bind(this, &ShopPanel::OnAdsChanged);
    // The tiles are destroyed here, so the list and the pointers to them are cleared right after.
    for (ui::ShopItem* tile : m_items) {
        tile->OnSelectEvent -= platform::Delegate<void(ui::ShopItem&)>::Bind(this, &ShopPanel::SelectItem);
        GetWorld().Destroy(tile->GetGameObject());
    }
    m_items.clear();
    m_currentEquippedItem = nullptr;
    m_selectedItem = nullptr;
    m_lastValidEquippedItem = nullptr;
    UiPanelWithArgs::DeInitialize();
}

void ShopPanel::OnDestroy() {
    // The banner hidden in Initialize returns when the panel is destroyed, not already in
    // DeInitialize.
    if (m_channelSdk) m_channelSdk->ShowBanner(platform::kBannerDefault);
    UiPanelWithArgs::OnDestroy();
}

void ShopPanel::SelectItem(ui::ShopItem& item) {
    const ShopItemConfig& config = *item.Config();
    // A second tap on the same tile acquires the style: an unlocked one is bought for coins,
    // another one starts a video. Owned styles and those above the user's level ignore it.
    if (&item == m_selectedItem) {
        if (!item.IsLevelReached() || item.IsOwned()) return;
        if (item.IsUnlocked()) {
            OnItemBuy();
        } else {
            GetItemReward();
        }
        return;
    }
    // Set before the calls below, since OnItemGetFree and OnItemEquip work on m_selectedItem.
    m_selectedItem = &item;
    // A free style within reach is taken on the first tap; below its level it is only previewed.
    if (!item.IsOwned() && config.PriceType == ShopPriceType::Free && item.IsLevelReached()) {
        OnItemGetFree();
        return;
    }
    OnItemEquip();
    if (item.IsOwned()) m_lastValidEquippedItem = &config;
}

// Equips the selected tile if it is owned, otherwise only previews it: the user record stays as it
// is and OnChangeItem passes the style on.
void ShopPanel::OnItemEquip() {
    if (m_currentEquippedItem != nullptr) m_currentEquippedItem->UpdateInfo(false);
    if (m_selectedItem->IsOwned()) {
        // A tile that was only previewed is not in the user record, so there is nothing to take
        // off; the module's EquipItem then removes the style worn before the preview.
        if (m_currentEquippedItem != nullptr && m_currentEquippedItem->IsOwned()) {
            Module()->UnequipItem(*m_currentEquippedItem->Config(), ExtId());
            // Drawn again because the refresh above still found the style equipped.
            m_currentEquippedItem->UpdateInfo(false);
        }
        Module()->EquipItem(*m_selectedItem->Config(), ExtId());
    }
    m_currentEquippedItem = m_selectedItem;
    m_currentEquippedItem->UpdateInfo(true);
    if (Args()->OnChangeItem) Args()->OnChangeItem(*m_currentEquippedItem->Config());
}

void ShopPanel::OnItemBuy() {
    const ShopItemConfig& config = *m_selectedItem->Config();
    // A refused purchase leaves the tile selected and previewed, so the next tap tries again.
    if (!Module()->CanBuyItem(config)) {
        GetUIManager()->ShowPanel(Meta::UI::UIPanels::NotificationPopupPanel,
                                  std::make_shared<NotificationPopupPanelData>(kNotEnoughMoney));
        return;
    }
    // Must come before OnItemEquip, which equips only owned styles and would otherwise just
    // preview this one.
    Module()->BuyItem(config, ExtId());
    OnItemEquip();
    m_lastValidEquippedItem = &config;
    GetUIManager()->UpdatePanel(Meta::UI::UIPanels::CoinsPanel);
    SendGetItem(config, analytics_events::kCurrencyCoins, config.Cost);
}

void ShopPanel::OnItemGetFree() {
    const ShopItemConfig& config = *m_selectedItem->Config();
    Module()->GetRewardItem(config, ExtId());
    OnItemEquip();
    m_lastValidEquippedItem = &config;
    SendGetItem(config, analytics_events::kCurrencyFree, 0);
}

void ShopPanel::GetItemReward() {
    m_audioManager->PlayMusic("", kMusicFade);
    // The callback may come after the panel or the tile is gone, so both are held as Refs and
    // tested for null.
    platform::Ref<ShopPanel> self(this);
    platform::Ref<ui::ShopItem> watched(m_selectedItem);
    m_publisherAds->ShowRewardedVideo(
        platform::RewardedVideoPlaces::All(kRewardPlace),
        [self, watched](platform::RewardedVideoStatus status) {
            ShopPanel* panel = self.Get();
            if (panel == nullptr) return;
            if (status == platform::RewardedVideoStatus::Success && watched.Get() != nullptr) {
                ui::ShopItem& item = *watched.Get();
                const ShopItemConfig& config = *item.Config();
                panel->m_shopData->Data().UnlockedItems.push_back(config.FullItemId(panel->ExtId()));
                panel->m_shopData->Save();
                // For a style not priced in ads, the video only unlocks it: the tile now shows its
                // price and the next tap buys it. A style priced in ads is granted at once.
                if (config.PriceType != ShopPriceType::Ads) {
                    item.UpdateInfo(true);
                } else {
                    panel->Module()->GetRewardItem(config, panel->ExtId());
                    // Another tile may have been tapped meanwhile, and OnItemEquip works on
                    // m_selectedItem, so it is set back to the tile the video was for.
                    panel->m_selectedItem = &item;
                    panel->OnItemEquip();
                    panel->m_lastValidEquippedItem = &config;
                    panel->SendGetItem(config, analytics_events::kCurrencyRewarded, 0);
                }
            }
            // The break has ended, or never started: the music comes back.
            using Status = platform::RewardedVideoStatus;
            // Success is not in this list: it only handles the reward, and the music waits for one
            // of these statuses.
            if (status == Status::Close || status == Status::NoNet || status == Status::NoReady ||
                status == Status::Fail) {
                panel->m_audioManager->PlayMusic(kMusic, kMusicFade);
            }
        });
}

void ShopPanel::OnAvailabilityChanged(bool) {
    // The flag is dropped because the badges do not depend on whether a video is available.
    OnAdsChanged();
}

void ShopPanel::OnAdsChanged() {
    if (m_selectedItem != nullptr) m_selectedItem->UpdateInfo(true);
    if (m_currentEquippedItem != nullptr && Args()->OnChangeItem)
        Args()->OnChangeItem(*m_currentEquippedItem->Config());
}

void ShopPanel::SendGetItem(const ShopItemConfig& config, std::string_view currency, int coinsMinus) {
    AnalyticsParameters parameters;
    parameters.Set(std::string(analytics_events::kItemType), LowerName(config.ItemType));
    // Indexes are reported from 1: a frame "frame_oak" with ExtId 2 becomes "picture3_frame_oak".
    parameters.Set(std::string(analytics_events::kItemId),
                   platform::Format("{0}{1}_{2}", OwnerWord(config.ItemType), ExtId() + 1, config.Id));
    parameters.Set(std::string(analytics_events::kQty), 1);
    parameters.Set(std::string(analytics_events::kCurrencyType), std::string(currency));
    parameters.Set(std::string(analytics_events::kPlacement),
                   std::string(analytics_events::kPlacementGallery));
    parameters.Set(std::string(analytics_events::kCoinsMinus), coinsMinus);
    m_analytics->CustomEvent(analytics_events::kGameGetItem, std::move(parameters), AnalyticsType::Default,
                             true);
}

void ShopPanel::ClosePanel() {
    // Ignores clicks while the panel is not in the Show state, so the closing steps do not run
    // again during hiding.
    if (State() != PanelState::Show) return;
    // The two differ when the last tap left an unowned style on preview. It is taken off and the
    // last valid style, if there is one, is equipped and passed to OnChangeItem again.
    if (m_currentEquippedItem != nullptr && m_currentEquippedItem->Config() != m_lastValidEquippedItem) {
        Module()->UnequipItem(*m_currentEquippedItem->Config(), ExtId());
        m_currentEquippedItem->UpdateInfo(false);
        if (m_lastValidEquippedItem != nullptr) {
            Module()->EquipItem(*m_lastValidEquippedItem, ExtId());
            if (Args()->OnChangeItem) Args()->OnChangeItem(*m_lastValidEquippedItem);
        }
    }
    // A copy runs: hiding the module hands the room's own callback back into the arguments.
    if (std::function<void()> closed = Args()->OnShopWindowClosed) closed();
}

}  // namespace skrivo
