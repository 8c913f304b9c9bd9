/*
 * Shows one upgrade's level and price and carries out its purchase, for coins or for a rewarded
 * video. Inject has to run before RefreshView or a click, because both use the resolved services
 * without a null check. Either purchase reads the level first, raises and saves it through
 * RaiseLevel, reports it to analytics and asks the parent panel to redraw. Stored levels count
 * from 0, while the player sees them counted from 1.
 */
#include "meta_room/upgrades/upgrade_param_button.h"

#include <string>

#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "framework/audio/audio_manager_interface.h"
#include "meta_room/upgrades/upgrade_params_panel.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/localization.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo {

namespace {

// Template objects are optional: a missing root is skipped here and reads as not shown in IsShown.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

bool IsShown(const platform::GameObject* object) {
    return object != nullptr && object->IsActiveSelf();
}

int32_t LevelOf(const GameData& data, UpgradeParamType type) {
    switch (type) {
        case UpgradeParamType::StartCount:
            return data.StartPencilsLevel.Value();
        case UpgradeParamType::GrindingTime:
            return data.GrindingTimeLevel;
        case UpgradeParamType::ColoringChance:
            return data.ColoringChanceLevel;
    }
    // An unknown type is logged and treated as level 0, so callers get a usable number.
    platform::Log::Error("{0}{1}", UpgradeParamButton::kUnknownTypeError, static_cast<int32_t>(type));
    return 0;
}

// One level up, saved. The start count goes through its observable level so that the waiting
// runner takes its extra pencil at once.
void RaiseLevel(GameDataModel& model, UpgradeParamType type) {
    GameData& data = model.Data();
    switch (type) {
        case UpgradeParamType::StartCount:
            data.StartPencilsLevel.SetValue(data.StartPencilsLevel.Value() + 1);
            break;
        case UpgradeParamType::GrindingTime:
            ++data.GrindingTimeLevel;
            break;
        case UpgradeParamType::ColoringChance:
            ++data.ColoringChanceLevel;
            break;
        // An unknown type raises nothing but still reaches the save below.
        default:
            platform::Log::Error("{0}{1}", UpgradeParamButton::kUnknownTypeError, static_cast<int32_t>(type));
            break;
    }
    model.Save();
}

// "game_upgrade_item" for the step from `level` (the new level is shown as level + 2).
void SendUpgradeEvent(IAnalytics& analytics, UpgradeParamType type, int32_t level, bool isRewarded,
                      int32_t coinsMinus) {
    // The level must be the one read before the purchase. Buying from stored level 0 leads to
    // stored level 1, which the tile labels 2, hence 0 + 2.
    AnalyticsParameters parameters;
    parameters.Set(std::string(analytics_events::kItemName), std::string(UpgradeAnalyticsName(type)));
    parameters.Set(std::string(analytics_events::kUpgradeLevel), level + 2);
    parameters.Set(std::string(analytics_events::kIsRewarded), isRewarded);
    parameters.Set(std::string(analytics_events::kCoinsMinus), coinsMinus);
    analytics.CustomEvent(analytics_events::kGameUpgradeItem, parameters);
}

}  // namespace

void UpgradeParamButton::Describe(platform::FieldList<UpgradeParamButton>& fields) {
    fields.Add("m_type", &UpgradeParamButton::m_type);
    fields.Add("m_levelLabel", &UpgradeParamButton::m_levelLabel);
    fields.Add("m_currencyLabel", &UpgradeParamButton::m_currencyLabel);
    fields.Add("m_buyForAdsRoot", &UpgradeParamButton::m_buyForAdsRoot);
    fields.Add("m_buyForCurrencyRoot", &UpgradeParamButton::m_buyForCurrencyRoot);
    fields.Add("m_maxLevelRoot", &UpgradeParamButton::m_maxLevelRoot);
    fields.Add("m_buyForCurrencyButton", &UpgradeParamButton::m_buyForCurrencyButton);
    fields.Add("m_buyForAdsButton", &UpgradeParamButton::m_buyForAdsButton);
}

void UpgradeParamButton::Inject(platform::Container& container) {
    m_gameDataModel = container.Resolve<GameDataModel>();
    m_user = container.Resolve<User>();
    m_upgradeParamsConfig = container.Resolve<UpgradeParamsConfig>();
    m_ads = container.Resolve<platform::IPublisherAds>();
    m_analytics = container.Resolve<IAnalytics>();
    m_audioManager = container.Resolve<IAudioManager>();
    // Localization is the one optional service: RefreshView checks it for null and falls back to
    // English text.
    m_localization = container.TryResolve<platform::ILocalization>();
}

void UpgradeParamButton::Awake() {
    if (m_buyForCurrencyButton != nullptr) {
        auto handler = platform::Delegate<void()>::Bind(this, &UpgradeParamButton::OnBuyForCurrencyClick);
        // Removing the handler before adding it keeps a single subscription if it is already
        // attached; with two, one click would buy twice.
        m_buyForCurrencyButton->OnClick -= handler;
        m_buyForCurrencyButton->OnClick += handler;
    }
    if (m_buyForAdsButton != nullptr) {
        auto handler = platform::Delegate<void()>::Bind(this, &UpgradeParamButton::OnBuyForAdsClick);
        m_buyForAdsButton->OnClick -= handler;
        m_buyForAdsButton->OnClick += handler;
    }
}

// The panel is held through a Ref, and OnUpgradedHere checks it before use, so a tile without a
// panel can still complete a purchase.
void UpgradeParamButton::Init(UpgradeParamsPanel* parent) {
    m_parent = platform::Ref<UpgradeParamsPanel>(parent);
}

int32_t UpgradeParamButton::CurrentLevel() const {
    return LevelOf(m_gameDataModel->Data(), m_type);
}

// The entry at the current level holds the price of the next step, but that step exists only if
// the table has an entry after it. With 10 entries, level 8 pays entry 8's price to reach level 9;
// at level 9 the lookup of entry 10 returns -1 and the max-level badge is shown.
void UpgradeParamButton::RefreshView() {
    const int32_t level = CurrentLevel();
    const UpgradeLookup current = m_upgradeParamsConfig->Get(m_type, level);
    const UpgradeLookup next = m_upgradeParamsConfig->Get(m_type, level + 1);
    if (next.price < 0) {
        SetShown(m_maxLevelRoot, true);
        SetShown(m_buyForCurrencyRoot, false);
        SetShown(m_buyForAdsRoot, false);
    } else {
        SetShown(m_maxLevelRoot, false);
        // Exactly enough coins suffice: 100 coins buy a price of 100, while 99 bring up the video
        // offer.
        const bool affordable = m_user->CoinsCount() >= current.price;
        SetShown(m_buyForCurrencyRoot, affordable);
        SetShown(m_buyForAdsRoot, !affordable);
        if (affordable) {
            if (m_currencyLabel != nullptr) m_currencyLabel->SetText(std::to_string(current.price));
        } else {
            // An impression is logged on each refresh that offers the video, so a purchase on
            // another tile that redraws this one logs it again.
            platform::DesignEvent impression;
            impression.sort = std::string(design_events::kSortAd);
            impression.type = std::string(design_events::kTypeImpression);
            impression.position = std::string(UpgradePlace(m_type));
            m_ads->LogDesignEvent(impression);
        }
    }
    // The label is set at the maximum level too. The translation serves as a format string that
    // receives the number, so stored level 0 reads "Level 1" in the fallback text.
    if (m_levelLabel != nullptr) {
        const bool translated = m_localization != nullptr && m_localization->HasKey("level");
        m_levelLabel->SetText(translated ? platform::Format(m_localization->Translate("level"), level + 1)
                                         : "Level " + std::to_string(level + 1));
    }
}

// Level and price are read before RaiseLevel, which would move the lookup on to the next entry.
// With 500 coins and a price of 120, 380 coins are saved first, then the higher level, and the
// panel then redraws from both new values.
void UpgradeParamButton::OnBuyForCurrencyClick() {
    const int32_t level = CurrentLevel();
    const int32_t price = m_upgradeParamsConfig->Get(m_type, level).price;
    m_user->SetCoinsCount(m_user->CoinsCount() - price);
    m_user->Save();
    RaiseLevel(*m_gameDataModel, m_type);
    OnUpgradedHere();
    SendUpgradeEvent(*m_analytics, m_type, level, false, price);
}

void UpgradeParamButton::OnBuyForAdsClick() {
    m_audioManager->PlayMusic("", kMusicFadeTime);
    // Type and level are copied now, because the callback runs later and may not rely on the
    // tile's fields. The event reports the step from this level.
    const int32_t level = CurrentLevel();
    const UpgradeParamType type = m_type;
    // The reward does not depend on this tile still being there when the video ends.
    const platform::Ref<UpgradeParamButton> self(this);
    // The shared pointers are copied so that the callback keeps these services alive by itself,
    // whatever happens to the tile.
    auto model = m_gameDataModel;
    auto analytics = m_analytics;
    auto audio = m_audioManager;
    m_ads->ShowRewardedVideo(
        platform::RewardedVideoPlaces::All(std::string(UpgradePlace(type))),
        [self, model, analytics, audio, type, level](platform::RewardedVideoStatus status) {
            // The break's start keeps the music off; every later status brings it back.
            if (status != platform::RewardedVideoStatus::Show) audio->PlayMusic(kMusic, kMusicFadeTime);
            // The callback can run more than once for one video, since it also receives Show; the
            // level rises only on Success.
            if (status != platform::RewardedVideoStatus::Success) return;
            RaiseLevel(*model, type);
            SendUpgradeEvent(*analytics, type, level, true, 0);
            // If the tile is gone, only the redraw is skipped; the level is already saved and
            // reported.
            if (UpgradeParamButton* button = self.Get()) button->OnUpgradedHere();
        });
}

// The redraw goes through the panel because spending coins can change what the other tiles can
// offer, not just this one.
void UpgradeParamButton::OnUpgradedHere() {
    if (UpgradeParamsPanel* parent = m_parent.Get()) parent->OnUpgraded();
}

bool UpgradeParamButton::IsBuyForCurrencyShown() const {
    return IsShown(m_buyForCurrencyRoot);
}
bool UpgradeParamButton::IsBuyForAdsShown() const {
    return IsShown(m_buyForAdsRoot);
}
bool UpgradeParamButton::IsMaxLevelShown() const {
    return IsShown(m_maxLevelRoot);
}

}  // namespace skrivo
