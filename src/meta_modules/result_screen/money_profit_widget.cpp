/*
 * Runs the payout step of the result panel, from choosing the buttons to crediting the coins and
 * closing the panel. SetupWidget stores the result data, looks up the multiplier and calls
 * ShowWidget, which shows one set of buttons and wires them through Wire. Continue, decline and
 * the watched video end in Pay, which raises the user's coins and closes the panel at once or when
 * the flying coins land; a replay closes it without paying. m_received is cleared by SetupWidget
 * and set by Pay, so later payout presses are ignored. Subclasses change the show through the
 * virtual hooks that ShowWidget calls in a fixed order.
 */
#include "meta_modules/result_screen/money_profit_widget.h"

#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/coins/coins_awaiter.h"
#include "framework/coins/coins_panel.h"
#include "framework/utilities/game_strings.h"
#include "meta_modules/result_screen/level_multipliers_config.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_screen_data_model.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/signal_bus.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "player_data/user.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

using Panels = Meta::UI::UIPanels;

void MoneyProfitWidget::Describe(platform::FieldList<MoneyProfitWidget>& fields) {
    fields.Inherit<UIAnimatedWidget>();
    fields.Add("m_moneyProfitRow", &MoneyProfitWidget::m_moneyProfitRow);
    fields.Add("m_moneyProfitText", &MoneyProfitWidget::m_moneyProfitText);
    fields.Add("m_NoThanksButton", &MoneyProfitWidget::m_NoThanksButton);
    fields.Add("m_multiplierGroup", &MoneyProfitWidget::m_multiplierGroup);
    fields.Add("m_multiplierYesButton", &MoneyProfitWidget::m_multiplierYesButton);
    fields.Add("m_multiplierYesTitleText", &MoneyProfitWidget::m_multiplierYesTitleText);
    fields.Add("m_noMultiplierGroup", &MoneyProfitWidget::m_noMultiplierGroup);
    fields.Add("m_isShortNoMultiplier", &MoneyProfitWidget::m_isShortNoMultiplier);
    fields.Add("m_noMultiplierContinue", &MoneyProfitWidget::m_noMultiplierContinue);
    fields.Add("m_noMultiplierContinueShort", &MoneyProfitWidget::m_noMultiplierContinueShort);
    fields.Add("m_isReplayButton", &MoneyProfitWidget::m_isReplayButton);
    fields.Add("m_noMultiplierReplay", &MoneyProfitWidget::m_noMultiplierReplay);
    fields.Add("m_noMultiplierReplayShort", &MoneyProfitWidget::m_noMultiplierReplayShort);
    fields.Add("m_coinsPanelAnchorPosition", &MoneyProfitWidget::m_coinsPanelAnchorPosition);
}

void MoneyProfitWidget::Inject(platform::Container& container) {
    UiAnimatedWidget::Inject(container);
    m_uiManager = container.Resolve<UIManager>();
    // A second reference that does not own the manager: HideCoinsPanel asks it whether the manager
    // still exists during teardown.
    m_uiManagerAlive = platform::Ref<UIManager>(m_uiManager.get());
    m_levelMultipliersConfig = container.Resolve<LevelMultipliersConfig>();
    m_resultScreenData = container.Resolve<ResultScreenData>();
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    m_ads = container.Resolve<IAds>();
    m_user = container.Resolve<User>();
    m_analytics = container.Resolve<IAnalytics>();
    m_signalBus = container.Resolve<platform::SignalBus>();
}

bool MoneyProfitWidget::SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                                    std::function<void()> eventWidgetHideFinished) {
    if (!m_resultScreenConfig->HasWidget(ResultScreenConfig::moneyProfit)) {
        return SkipResultWidget(*this, eventWidgetHideFinished);
    }
    GetGameObject()->SetActive(true);
    // Cleared on each setup, so the same widget can pay again for the next result.
    m_received = false;
    m_resultPanelData = resultPanelData;
    auto data = std::make_shared<MoneyProfitWidgetData>();
    // The factor depends on the level and on how many offers were declined since the last
    // multiplied payout. A factor of 3 gives an "x3" offer; a factor of 1 gives no offer and the
    // plain buttons.
    data->Multiplier = m_levelMultipliersConfig->GetLevelMultiplier(
        resultPanelData->LevelIndex, m_resultScreenData->Data().ProfitMultiplierTryIndex);
    data->HasMultipier = data->Multiplier > 1;
    ShowWidget(data, false);
    return true;
}

platform::Button* MoneyProfitWidget::ContinueButton() const {
    return m_isShortNoMultiplier ? m_noMultiplierContinueShort : m_noMultiplierContinue;
}

platform::Button* MoneyProfitWidget::ReplayButton() const {
    return m_isShortNoMultiplier ? m_noMultiplierReplayShort : m_noMultiplierReplay;
}

// Needs m_resultPanelData, which SetupWidget sets before calling this. Overrides of the hooks may
// rely on the order: OnBeforeShow, ShowsProfit, then either OnOfferShown or OnFailureShown where
// they apply, and OnAfterShow last.
void MoneyProfitWidget::ShowWidget(std::shared_ptr<MoneyProfitWidgetData> data, bool showInstance) {
    UiAnimatedWidget::ShowWidget(data, showInstance);
    OnBeforeShow();
    if (ShowsProfit()) {
        ShowCoinsPanel({m_coinsPanelAnchorPosition.x, m_coinsPanelAnchorPosition.y});
        SetShown(m_moneyProfitRow, true);
        if (m_moneyProfitText != nullptr) {
            m_moneyProfitText->SetText(
                GameStrings::GetMoneyShortVariant(m_resultPanelData->SoftMoneyProfit, "0"));
        }
        // The row has just been shown with a new text, so its layout is brought up to date now
        // instead of at the next canvas update.
        if (m_moneyProfitRow != nullptr) platform::Canvas::ForceUpdateCanvases(GetWorld());
    } else {
        // Clearing the flag here sends a win to the plain buttons below, even if the level has a
        // multiplier.
        data->HasMultipier = false;
        SetShown(m_moneyProfitRow, false);
    }

    // All choices start hidden, so that none is left over from an earlier show; the branches below
    // switch on only what this result needs.
    for (platform::Button* button :
         {m_noMultiplierContinue, m_noMultiplierContinueShort, m_noMultiplierReplay,
          m_noMultiplierReplayShort, m_multiplierYesButton, m_NoThanksButton}) {
        SetShown(button, false);
    }
    const bool win = m_resultPanelData->IsWin;
    if (win && data->HasMultipier) {
        SetShown(m_noMultiplierGroup, false);
        SetShown(m_multiplierGroup, true);
        SetShown(m_multiplierYesButton, true);
        if (m_multiplierYesTitleText != nullptr)
            m_multiplierYesTitleText->SetText(platform::Format("x{0}", data->Multiplier));
        Wire(m_multiplierYesButton, &MoneyProfitWidget::OnMultiplierYes);
        SetShown(m_NoThanksButton, true);
        Wire(m_NoThanksButton, &MoneyProfitWidget::OnNoThanks);
        OnOfferShown(*data);
    } else {
        SetShown(m_multiplierGroup, false);
        SetShown(m_noMultiplierGroup, true);
        if (win) {
            SetShown(ContinueButton(), true);
            Wire(ContinueButton(), &MoneyProfitWidget::OnContinue);
        } else if (ShowsDeclineOnFailure()) {
            SetShown(m_NoThanksButton, true);
            Wire(m_NoThanksButton, &MoneyProfitWidget::OnNoThanks);
        }
        // After a failure the replay depends on m_isReplayButton alone; on a win the variant must
        // allow it too.
        if (m_isReplayButton && (!win || ShowsReplayOnWin())) {
            SetShown(ReplayButton(), true);
            Wire(ReplayButton(), &MoneyProfitWidget::OnReplay);
        }
        if (!win) OnFailureShown();
    }
    OnAfterShow();
}

// The pointers name virtual methods for three of the actions, so a call through them reaches a
// subclass's override. Removing before adding also keeps a repeated show from running the action
// twice per click.
void MoneyProfitWidget::Wire(platform::Button* button, void (MoneyProfitWidget::*action)()) {
    if (button == nullptr) return;
    // Every action of the widget is removed first: a button serves one action at a time.
    for (void (MoneyProfitWidget::*any)() :
         {&MoneyProfitWidget::OnMultiplierYes, &MoneyProfitWidget::OnNoThanks, &MoneyProfitWidget::OnContinue,
          &MoneyProfitWidget::OnReplay}) {
        button->OnClick -= platform::Delegate<void()>::Bind(this, any);
    }
    button->OnClick += platform::Delegate<void()>::Bind(this, action);
}

void MoneyProfitWidget::OnMultiplierYes() {
    if (m_received) return;
    // The video can outlast the widget, so the callback holds a weak reference and not the bare
    // pointer.
    platform::Ref<MoneyProfitWidget> self(this);
    m_ads->TryShowRewardedVideo(
        nullptr, nullptr,
        [self] {
            MoneyProfitWidget* widget = self.Get();
            // Checked again because another button may have paid while the video was on.
            if (widget == nullptr || widget->m_received) return;
            widget->m_analytics->CustomEvent("offer_accept_popup",
                                             AnalyticsParameters().Set("popup_name", RewardedPlacement));
            widget->PayMultiplied();
        },
        nullptr, RewardedPlacement);
}

void MoneyProfitWidget::OnNoThanks() {
    Decline();
}

void MoneyProfitWidget::OnContinue() {
    if (m_received) return;
    platform::Button* button = ContinueButton();
    // The pressed button is where the coins start; the widget's own object stands in if the
    // template has no such button.
    Pay(m_resultPanelData->SoftMoneyProfit, button != nullptr ? button->GetGameObject() : GetGameObject());
}

void MoneyProfitWidget::OnReplay() {
    Replay();
}

// Leaves without paying and without touching the try index. The callback is copied out first, so
// it can still be called whatever hiding the panel does to the widget's data.
void MoneyProfitWidget::Replay() {
    std::function<void()> replay = m_resultPanelData->EventReplay;
    m_uiManager->HidePanel(Panels::ResultPanel);
    if (replay) replay();
}

void MoneyProfitWidget::Decline() {
    if (m_received) return;
    // Moves the next lookup on by one try and is saved before the payment. From 0, two declined
    // offers leave the index at 2, and a multiplied payout puts it back to 0.
    m_resultScreenData->Data().ProfitMultiplierTryIndex += 1;
    m_resultScreenData->Save();
    Pay(m_resultPanelData->SoftMoneyProfit,
        m_NoThanksButton != nullptr ? m_NoThanksButton->GetGameObject() : GetGameObject());
}

void MoneyProfitWidget::PayMultiplied() {
    if (m_received) return;
    m_resultScreenData->Data().ProfitMultiplierTryIndex = 0;
    m_resultScreenData->Save();
    // A profit of 40 with a multiplier of 3 pays 120. Without widget data the factor is 1, so the
    // plain profit is paid.
    Pay(m_resultPanelData->SoftMoneyProfit * (Data() ? Data()->Multiplier : 1),
        m_multiplierYesButton != nullptr ? m_multiplierYesButton->GetGameObject() : GetGameObject());
}

// Callers check m_received before they come here; this method only sets it, and does so first, so
// that nothing called further down can start a second payment. The coins are credited and saved
// right away, whether or not they fly: with 100 coins and a payment of 40 the user has 140 while
// the coins are still on their way. Only the closing of the panel waits for them.
void MoneyProfitWidget::Pay(int amount, platform::GameObject* source) {
    m_received = true;
    // The counter flies the coins in only while it listens; otherwise nothing would land.
    auto* counter = m_uiManager->TryGetPanel<CoinsPanel>(Panels::CoinsPanel);
    const bool flies =
        amount > 0 && counter != nullptr &&
        (counter->State() == UIPanel::PanelState::Show || counter->State() == UIPanel::PanelState::Showing);
    if (flies) {
        platform::Ref<MoneyProfitWidget> self(this);
        // The signal is fired before the user's count is raised, so the flight is announced ahead
        // of the new total.
        m_signalBus->Fire(
            CoinsAwaiter{platform::Ref<platform::GameObject>(source), static_cast<double>(amount), [self] {
                             if (MoneyProfitWidget* widget = self.Get()) widget->OnCoinsArrived();
                         }});
    }
    m_user->SetCoinsCount(m_user->CoinsCount() + amount);
    m_user->Save();
    // Without a flight no landing callback will come, so the panel is closed from here.
    if (!flies) OnCoinsArrived();
}

void MoneyProfitWidget::OnCoinsArrived() {
    m_uiManager->HidePanel(Panels::ResultPanel);
}

void MoneyProfitWidget::ShowCoinsPanel(platform::Vec2 anchor) {
    m_uiManager->ShowPanel(Panels::CoinsPanel, std::make_shared<CoinsPanelData>(anchor));
}

void MoneyProfitWidget::HideCoinsPanel() {
    // Disabled while the world goes down, the manager may be gone or going first: a manager
    // switched off runs no requests, and its panels go with it.
    UIManager* manager = m_uiManagerAlive.Get();
    if (manager != nullptr && manager->IsActiveAndEnabled() &&
        manager->TryGetPanel(Panels::CoinsPanel) != nullptr)
        manager->HidePanel(Panels::CoinsPanel);
}

// The counter is taken down here and not in the payment, so it goes whichever way the widget is
// closed, a replay included.
void MoneyProfitWidget::OnDisable() {
    UiAnimatedWidget::OnDisable();
    HideCoinsPanel();
}

}  // namespace skrivo
