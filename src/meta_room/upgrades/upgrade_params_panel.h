#pragma once
// The upgrade panel shown before a run from the configured level on: one tile per runner
// upgrade (UpgradeParamButton), the coins counter, the settings button and the play button
// that closes it (the level then opens the HUD, which starts the run at once).
//
// Lifecycle (see UIPanel): Initialize gives every tile the panel and refreshes it, shows the
// coins panel and the banner; OnCloseClick hides the coins panel and runs the data's close
// callback once.

#include <memory>
#include <vector>

#include "meta_room/upgrades/upgrade_params_panel_data.h"
#include "platform/core/math.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class GameObject;
class IChannelSdk;
}  // namespace platform

namespace skrivo {

class UpgradeParamButton;

class UpgradeParamsPanel : public UiPanel<UpgradeParamsPanelData> {
public:
    static constexpr const char* kPanelKey = UpgradeParamsPanelData::kPanelKey;

    static void Describe(platform::FieldList<UpgradeParamsPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;

    // A tile bought an upgrade: the coins changed for every tile.
    void OnUpgraded();
    void OnCloseClick();
    void OnSettingsButtonClick();
    void OpenMoreGame();

    const std::vector<UpgradeParamButton*>& Buttons() const { return m_buttons; }
    platform::Button* CloseButton() const { return m_closeButton; }
    platform::Button* SettingsButton() const { return m_settingsButton; }
    bool IsMoreGamesShown() const;

protected:
    void Awake() override;

private:
    std::vector<UpgradeParamButton*> m_buttons;
    platform::Vec2 m_coinsAnchoredPosition{0.0f, 0.0f};
    platform::GameObject* m_gengduo = nullptr;
    platform::Button* m_gengduoButton = nullptr;
    platform::Button* m_closeButton = nullptr;
    platform::Button* m_settingsButton = nullptr;

    UIManager* m_uiManager = nullptr;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    bool m_closed = false;
};

}  // namespace skrivo
