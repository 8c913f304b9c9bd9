#pragma once
// One upgrade's tile in the upgrade panel: its level, and either the coin price of the next
// level (when the coins suffice), a rewarded video for it (when they do not), or the max-level
// badge. Buying raises the upgrade's level in GameData, saves it and refreshes every tile.
//
// Lifecycle: Inject takes the game data, the user, the tables, the publisher's ads, analytics
// and audio; Awake wires the two buy buttons; the panel calls Init and RefreshView when it is
// shown and RefreshView after every purchase.

#include <cstdint>
#include <memory>

#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {
class Button;
class GameObject;
class ILocalization;
class IPublisherAds;
class Text;
}  // namespace platform

namespace skrivo {

class GameDataModel;
class IAnalytics;
class IAudioManager;
class UpgradeParamsPanel;
class User;

class UpgradeParamButton : public platform::Component {
public:
    static constexpr const char* kUnknownTypeError = "Unknown UpgradeParamType ";
    static constexpr const char* kMusic = "music";
    static constexpr float kMusicFadeTime = 0.5f;

    static void Describe(platform::FieldList<UpgradeParamButton>& fields);
    void Inject(platform::Container& container) override;

    void Init(UpgradeParamsPanel* parent);
    void RefreshView();
    // Shown only when the coins suffice; the handler does not check them again.
    void OnBuyForCurrencyClick();
    // A rewarded video; only a video watched to its end upgrades.
    void OnBuyForAdsClick();

    UpgradeParamType Type() const { return m_type; }
    int32_t CurrentLevel() const;
    platform::Button* BuyForCurrencyButton() const { return m_buyForCurrencyButton; }
    platform::Button* BuyForAdsButton() const { return m_buyForAdsButton; }
    bool IsBuyForCurrencyShown() const;
    bool IsBuyForAdsShown() const;
    bool IsMaxLevelShown() const;
    const platform::Text* LevelLabel() const { return m_levelLabel; }
    const platform::Text* CurrencyLabel() const { return m_currencyLabel; }

protected:
    void Awake() override;

private:
    // The upgrade is saved: every tile of the panel looks again.
    void OnUpgradedHere();

    UpgradeParamType m_type = UpgradeParamType::StartCount;
    platform::Text* m_levelLabel = nullptr;
    platform::Text* m_currencyLabel = nullptr;
    platform::GameObject* m_buyForAdsRoot = nullptr;
    platform::GameObject* m_buyForCurrencyRoot = nullptr;
    platform::GameObject* m_maxLevelRoot = nullptr;
    platform::Button* m_buyForCurrencyButton = nullptr;
    platform::Button* m_buyForAdsButton = nullptr;

    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<User> m_user;
    std::shared_ptr<const UpgradeParamsConfig> m_upgradeParamsConfig;
    // The publisher's ad manager, which shows the rewarded video.
    std::shared_ptr<platform::IPublisherAds> m_ads;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<platform::ILocalization> m_localization;
    platform::Ref<UpgradeParamsPanel> m_parent;
};

}  // namespace skrivo
