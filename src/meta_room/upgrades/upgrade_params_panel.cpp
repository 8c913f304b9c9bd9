/*
 * Drives the upgrade screen from waking to closing. Waking connects the buttons; each showing goes
 * through Initialize, which uses the UI manager and channel SDK that Inject fetched, so Inject has
 * to come first. Missing buttons, tiles and services are skipped, so a partly filled template
 * still opens. Closing goes through one latch and ends either in the data record's callback or in
 * the panel hiding itself.
 */
#include "meta_room/upgrades/upgrade_params_panel.h"

#include "framework/coins/coins_panel.h"
#include "meta_room/hud/settings_panel.h"
#include "meta_room/upgrades/upgrade_param_button.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/channel_sdk.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

namespace {

void Wire(platform::Button* button, UpgradeParamsPanel* panel, void (UpgradeParamsPanel::*handler)()) {
    if (button == nullptr) return;
    auto delegate = platform::Delegate<void()>::Bind(panel, handler);
    // Removing the same binding before adding it keeps one subscription when Wire runs again for a
    // button; otherwise one tap would call the handler twice.
    button->OnClick -= delegate;
    button->OnClick += delegate;
}

}  // namespace

void UpgradeParamsPanel::Describe(platform::FieldList<UpgradeParamsPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_buttons", &UpgradeParamsPanel::m_buttons);
    fields.Add("m_coinsAnchoredPosition", &UpgradeParamsPanel::m_coinsAnchoredPosition);
    fields.Add("m_gengduo", &UpgradeParamsPanel::m_gengduo);
    fields.Add("m_gengduoButton", &UpgradeParamsPanel::m_gengduoButton);
    fields.Add("m_closeButton", &UpgradeParamsPanel::m_closeButton);
    fields.Add("m_settingsButton", &UpgradeParamsPanel::m_settingsButton);
}

void UpgradeParamsPanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_uiManager = GetUIManager();
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
}

void UpgradeParamsPanel::Awake() {
    Wire(m_closeButton, this, &UpgradeParamsPanel::OnCloseClick);
    Wire(m_settingsButton, this, &UpgradeParamsPanel::OnSettingsButtonClick);
    Wire(m_gengduoButton, this, &UpgradeParamsPanel::OpenMoreGame);
}

void UpgradeParamsPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    // Rearms the close latch, so an instance that is initialized again can also be closed again.
    m_closed = false;
    for (UpgradeParamButton* button : m_buttons) {
        if (button == nullptr) continue;
        button->Init(this);
        button->RefreshView();
    }
    if (m_uiManager != nullptr) {
        m_uiManager->ShowPanel(UIPanels::CoinsPanel,
                               std::make_shared<CoinsPanelData>(m_coinsAnchoredPosition));
    }
    // Without a channel SDK this is false, so the extra-games object is switched off rather than
    // left as the template had it.
    const bool moreGames = m_channelSdk != nullptr && m_channelSdk->ChannelName() == platform::kChannel1007;
    if (m_gengduo != nullptr) m_gengduo->SetActive(moreGames);
    if (m_channelSdk != nullptr) m_channelSdk->ShowBanner(platform::kBannerDefault);
}

void UpgradeParamsPanel::OnUpgraded() {
    for (UpgradeParamButton* button : m_buttons) {
        if (button != nullptr) button->RefreshView();
    }
}

void UpgradeParamsPanel::OnCloseClick() {
    // A second tap while the panel goes must not open the HUD twice.
    if (m_closed) return;
    // Set before any call leaves the panel, so a callback that comes back into OnCloseClick stops
    // at the check above.
    m_closed = true;
    if (m_uiManager != nullptr) m_uiManager->HidePanel(UIPanels::CoinsPanel);
    if (Data() && Data()->OnCloseCallback) {
        // On this path the panel does not hide itself; what happens to it is up to the callback.
        Data()->OnCloseCallback();
        return;
    }
    // Shown without its record: nobody takes over, so the panel at least goes.
    platform::Log::Error("UpgradeParamsPanel '{0}' has no close callback; it hides itself", PanelId());
    InvokeHidePanel();
}

void UpgradeParamsPanel::OnSettingsButtonClick() {
    if (m_uiManager == nullptr) return;
    m_uiManager->ShowPanel(SettingsPanel::kPanelKey,
                           std::make_shared<SettingsPanelData>(Data() ? Data()->LevelInfo : nullptr));
}

void UpgradeParamsPanel::OpenMoreGame() {
    if (m_channelSdk != nullptr) m_channelSdk->OpenMoreGames();
}

bool UpgradeParamsPanel::IsMoreGamesShown() const {
    // Also false when the object is active itself but sits under an inactive parent.
    return m_gengduo != nullptr && m_gengduo->IsActiveInHierarchy();
}

}  // namespace skrivo
