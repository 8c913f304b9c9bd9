/*
 * Shows the next or restart button and, on a win, pays the coins after a short delay without
 * asking for a choice. SetupWidget starts the PencilsPayout routine, which opens the coins
 * counter, waits and calls Payout; HideWidget cuts the wait short and pays at once. m_payout tells
 * whether the wait is still on, and m_paid keeps a result from being paid twice.
 */
#include "meta_modules/result_screen/pencils_result_widget.h"

#include "framework/coins/coins_awaiter.h"
#include "framework/coins/coins_panel.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/core/signal_bus.h"
#include "platform/scene/wait.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "player_data/user.h"
#include "runner/level/skrivo_level_info.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

using Panels = Meta::UI::UIPanels;

void PencilsResultWidget::Describe(platform::FieldList<PencilsResultWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_nextLevelButton", &PencilsResultWidget::m_nextLevelButton);
    fields.Add("m_restartLevelButton", &PencilsResultWidget::m_restartLevelButton);
    fields.Add("m_delayBeforePencilsDisappear", &PencilsResultWidget::m_delayBeforePencilsDisappear);
    fields.Add("m_coinsTag", &PencilsResultWidget::m_coinsTag);
    fields.Add("m_coinsPosition", &PencilsResultWidget::m_coinsPosition);
}

void PencilsResultWidget::Inject(platform::Container& container) {
    UIAnimatedWidget::Inject(container);
    m_uiManager = container.Resolve<UIManager>();
    m_uiManagerAlive = platform::Ref<UIManager>(m_uiManager.get());
    m_user = container.Resolve<User>();
    m_signalBus = container.Resolve<platform::SignalBus>();
}

// The queue's callback is left unnamed because it is never called: this widget ends its queue.
bool PencilsResultWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& data, std::function<void()>) {
    GetGameObject()->SetActive(true);
    SetShown(m_nextLevelButton, data->IsWin);
    SetShown(m_restartLevelButton, !data->IsWin);
    if (m_nextLevelButton != nullptr) {
        // Removed before it is added, so repeated setups leave a single handler on the button.
        m_nextLevelButton->OnClick -=
            platform::Delegate<void()>::Bind(this, &PencilsResultWidget::OnNextLevel);
        m_nextLevelButton->OnClick +=
            platform::Delegate<void()>::Bind(this, &PencilsResultWidget::OnNextLevel);
    }
    if (m_restartLevelButton != nullptr) {
        m_restartLevelButton->OnClick -=
            platform::Delegate<void()>::Bind(this, &PencilsResultWidget::OnRestartLevel);
        m_restartLevelButton->OnClick +=
            platform::Delegate<void()>::Bind(this, &PencilsResultWidget::OnRestartLevel);
    }
    m_resultPanelData = data;
    // A failure counts as already paid, so Payout does nothing for it.
    m_paid = !data->IsWin;
    if (data->IsWin) {
        // A wait left from an earlier setup is stopped, so that only one routine is running.
        if (m_payout.IsRunning()) StopRoutine(m_payout);
        m_payout = StartRoutine(PencilsPayout());
    }
    ShowWidget(false);
    return true;
}

platform::Routine PencilsResultWidget::PencilsPayout() {
    // Opened before the wait, so the counter is already up when the coins are sent. A win without
    // coins opens none.
    if (m_resultPanelData->SoftMoneyProfit > 0) {
        m_uiManager->ShowPanel(Panels::CoinsPanel, std::make_shared<CoinsPanelData>(m_coinsPosition));
    }
    co_await platform::WaitForSecondsRealtime(m_delayBeforePencilsDisappear);
    // The handle is cleared before paying, so a hide from here on finds no wait to cut short.
    m_payout.Reset();
    Payout();
}

void PencilsResultWidget::Payout() {
    if (m_paid) return;
    m_paid = true;
    // Without level info the pencils step is skipped, but the coins are still paid.
    if (auto* level = m_resultPanelData->GetArgs<SkrivoLevelInfo>(SkrivoLevelInfo::kLevelInfoKey)) {
        level->DisappearPencils();
    }
    const int profit = m_resultPanelData->SoftMoneyProfit;
    if (profit > 0) {
        // No landing callback is given, as nothing here waits for the coins; the user is credited
        // right below.
        m_signalBus->Fire(CoinsAwaiter{
            platform::Ref<platform::GameObject>(m_coinsTag != nullptr ? m_coinsTag : GetGameObject()),
            static_cast<double>(profit), nullptr});
        m_user->SetCoinsCount(m_user->CoinsCount() + profit);
        m_user->Save();
    }
}

void PencilsResultWidget::OnNextLevel() {
    HideResultPanel();
}

void PencilsResultWidget::OnRestartLevel() {
    HideResultPanel();
}

void PencilsResultWidget::HideResultPanel() {
    m_uiManager->HidePanel(Panels::ResultPanel);
}

void PencilsResultWidget::HideWidget(bool showInstance) {
    UIAnimatedWidget::HideWidget(showInstance);
    // Closed before the pencils went: the coins are paid now, without waiting.
    if (m_payout.IsRunning()) {
        // The routine is stopped before paying, so it cannot wake up later for the same result.
        StopRoutine(m_payout);
        Payout();
    }
    // Asked through the weak reference, since the manager may already be gone when the widget is
    // hidden.
    UIManager* manager = m_uiManagerAlive.Get();
    if (manager != nullptr && manager->TryGetPanel(Panels::CoinsPanel) != nullptr)
        manager->HidePanel(Panels::CoinsPanel);
}

}  // namespace skrivo
