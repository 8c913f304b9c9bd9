/*
 * Runs the panel shown after a lost level, where the player restarts by watching a rewarded video
 * or returns to the menu by button or timeout. Initialize resets the state, wires the buttons and
 * starts the timer; the handlers then end in Leave, which calls the matching callback from the
 * panel data. Two flags guard this flow: m_left lets one exit through per showing, and
 * m_videoPlaying blocks input and timeout while a video is up. RestartPanel replaces the video
 * step with a direct restart.
 */
#include "meta_modules/result_screen/lose_panel.h"

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "meta_modules/result_screen/timer_widget.h"
#include "platform/core/container.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"

namespace skrivo {

void LosePanel::Describe(platform::FieldList<LosePanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_isReviveButtonSmall", &LosePanel::m_isReviveButtonSmall);
    fields.Add("m_reviveSmallButton", &LosePanel::m_reviveSmallButton);
    fields.Add("m_reviveDefaultButton", &LosePanel::m_reviveDefaultButton);
    fields.Add("m_noThanksButton", &LosePanel::m_noThanksButton);
    fields.Add("m_timerWidget", &LosePanel::m_timerWidget);
}

void RestartPanel::Describe(platform::FieldList<RestartPanel>& fields) {
    fields.Inherit<LosePanel>();
}

void LosePanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    Ads = container.Resolve<IAds>();
    Analytics = container.Resolve<IAnalytics>();
    ResultScreenConfig = container.Resolve<skrivo::ResultScreenConfig>();
}

platform::Button* LosePanel::ReviveButton() const {
    return m_isReviveButtonSmall ? m_reviveSmallButton : m_reviveDefaultButton;
}

void LosePanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    // Both flags must be cleared here, or a panel shown a second time would ignore its buttons and
    // timer.
    m_left = false;
    m_videoPlaying = false;
    Analytics->CustomEvent("offer_skip_popup", AnalyticsParameters().Set("popup_name", PopupName));
    SetShown(m_reviveSmallButton, m_isReviveButtonSmall);
    SetShown(m_reviveDefaultButton, !m_isReviveButtonSmall);
    for (platform::Button* button : {m_reviveSmallButton, m_reviveDefaultButton}) {
        if (button == nullptr) continue;
        // Removing the handler before adding it keeps a single subscription when the panel is
        // initialized again; otherwise one click would run it twice.
        button->OnClick -= platform::Delegate<void()>::Bind(this, &LosePanel::OnRestartLevel);
        button->OnClick += platform::Delegate<void()>::Bind(this, &LosePanel::OnRestartLevel);
    }
    if (m_noThanksButton != nullptr) {
        m_noThanksButton->OnClick -= platform::Delegate<void()>::Bind(this, &LosePanel::OnReturnToMenu);
        m_noThanksButton->OnClick += platform::Delegate<void()>::Bind(this, &LosePanel::OnReturnToMenu);
    }
    if (m_timerWidget != nullptr) {
        auto timer = std::make_shared<TimerWidgetData>();
        timer->Seconds = ResultScreenConfig->RetryTimerSeconds();
        // Running out of time takes the same path as the no-thanks button, including its guards
        // and event.
        timer->EventTimerFinished = [this](TimerWidget&) { OnReturnToMenu(); };
        m_timerWidget->ShowWidget(timer, false);
    }
}

void LosePanel::HidePanel(bool hideInstance) {
    UiPanel::HidePanel(hideInstance);
    if (m_timerWidget != nullptr) m_timerWidget->HideWidget(false);
}

void LosePanel::OnRestartLevel() {
    if (m_left || m_videoPlaying) return;
    Analytics->CustomEvent("offer_accept_popup", AnalyticsParameters().Set("popup_name", PopupName));
    m_videoPlaying = true;
    // Paused so that the countdown does not run out behind the video.
    if (m_timerWidget != nullptr) m_timerWidget->SetPaused(true);
    platform::Ref<LosePanel> self(this);
    // Serves both as the first callback and as the failure handler. Once the reward callback has
    // cleared m_videoPlaying it does nothing, so the timer is not restarted on a panel that has
    // been left.
    auto resume = [self] {
        LosePanel* panel = self.Get();
        if (panel == nullptr || !panel->m_videoPlaying) return;
        panel->m_videoPlaying = false;
        if (panel->m_timerWidget != nullptr) panel->m_timerWidget->SetPaused(false);
    };
    Ads->TryShowRewardedVideo(
        resume, nullptr,
        [self] {
            // The panel may be gone when the video ends, so it is looked up again through the Ref.
            // Clearing the flag before Leave makes a later resume harmless.
            LosePanel* panel = self.Get();
            if (panel == nullptr) return;
            panel->m_videoPlaying = false;
            panel->Leave(true);
        },
        [resume](const std::string&) { resume(); }, PopupName);
}

void LosePanel::OnReturnToMenu() {
    if (m_left || m_videoPlaying) return;
    Analytics->CustomEvent("offer_skip_popup", AnalyticsParameters().Set("popup_name", PopupName));
    Leave(false);
}

void LosePanel::Leave(bool restart) {
    if (m_left) return;
    // Set before the callback runs, so a click or timeout it triggers cannot leave a second time.
    m_left = true;
    const std::shared_ptr<LosePanelData>& data = Data();
    if (!data) return;
    // The function is copied, so it stays valid even if calling it releases the panel's data.
    const std::function<void()> leave = restart ? data->EventRestartLevel : data->EventReturnToMenu;
    if (leave) leave();
}

// Starts no video, so m_left is the only guard needed; setting it also turns a later timeout into
// a no-op.
void RestartPanel::OnRestartLevel() {
    if (m_left) return;
    m_left = true;
    if (Data() && Data()->EventRestartLevel) Data()->EventRestartLevel();
}

}  // namespace skrivo
