/*
 * Drives the screens that follow a level. Showing the module copies the configured steps into a
 * queue, and NextScreen takes them one by one, each ending when its panel or module is hidden. A
 * watch routine covers the step in progress, so a screen that never appears cannot stall the
 * sequence. The step counter, the listening flags and the awaited panel name tie events to the
 * current step, and StopListening clears the listening state before the next one begins. When the
 * queue is empty, the return to the menu is announced and the module hides itself.
 */
#include "meta_modules/result_screen/result_screen_module_ui.h"

#include "framework/modules/modules_controller.h"
#include "meta_modules/result_screen/framework_panels_table.h"
#include "meta_modules/result_screen/lose_panel_data.h"
#include "meta_modules/result_screen/result_panel_data.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "player_data/user.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

using EResultScreenType = ResultScreenConfig::EResultScreenType;
using Panels = Meta::UI::UIPanels;

void ResultScreenModuleUi::OnInject(platform::Container& container) {
    ModuleUiWithArgs::OnInject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    m_modulesController = container.Resolve<ModulesController>();
    m_uiManager = container.Resolve<UIManager>();
    m_user = container.Resolve<User>();
    // Kept as a raw pointer and passed to every ShowPanel call, so the container must outlive this
    // object's use of it.
    m_diContainer = &container;
}

void ResultScreenModuleUi::OnInit() {
    ModuleUiWithArgs::OnInit();
    m_panelsIdsDictionary = FrameworkPanelsIds();
}

void ResultScreenModuleUi::OnShow() {
    ModuleUiWithArgs::OnShow();
    // Drops steps left from an earlier showing. The queue holds copies, so consuming it leaves the
    // configuration intact for the next level.
    m_screenQueue.clear();
    for (const auto& item : m_resultScreenConfig->ResultScreenItems()) {
        if (item.m_resultType != EResultScreenType::undefined) m_screenQueue.push_back(item);
    }
    // The first step runs once the module's show has been announced to everyone.
    m_watch = StartRoutine(BeginSequence());
}

platform::Routine ResultScreenModuleUi::BeginSequence() {
    co_await platform::NextFrame();
    // The level's panels (the HUD with its coins counter, a pencil-case offer) leave first:
    // the result screen never shows its own counter over a second one sliding away.
    float waited = 0.0f;
    // The wait is bounded, so a panel stuck in its leaving state only delays the result. Unscaled
    // time keeps the limit working while game time is paused.
    while (m_uiManager->IsAnyPanelLeaving() && waited < LeavingPanelsTimeoutSeconds) {
        co_await platform::NextFrame();
        waited += GetWorld().GetTime().UnscaledDeltaTime();
    }
    // Forgets the handle before moving on: NextScreen can reach StopListening, which would
    // otherwise stop this routine from inside itself.
    m_watch.Reset();
    NextScreen();
}

bool ResultScreenModuleUi::IsModuleShown() const {
    return Module() != nullptr && Module()->IsShowed.Value();
}

void ResultScreenModuleUi::OnHide() {
    // Ends the watch and the subscriptions first, so no late hide event advances the sequence of a
    // hidden module.
    StopListening();
    ModuleUiWithArgs::OnHide();
}

// Loops until one step has really started, then returns; that step's hide event or watch calls
// back here. Steps that cannot be shown are passed over in the same call.
void ResultScreenModuleUi::NextScreen() {
    const std::shared_ptr<ResultScreenShowArgs> args = Args();
    while (!m_screenQueue.empty()) {
        // Copied before the pop destroys the entry, and kept because OnModuleHide and the log
        // messages read it later.
        m_currentResultScreenItem = m_screenQueue.front();
        m_screenQueue.pop_front();
        // Missing arguments count as a win here, so defeat filtering applies only to a known
        // failure.
        if (args && !args->IsWin && !m_currentResultScreenItem.m_onDefeat) continue;
        switch (m_currentResultScreenItem.m_resultType) {
            case EResultScreenType::Module:
                if (ShowModuleStep(m_currentResultScreenItem.m_moduleName)) return;
                continue;
            case EResultScreenType::UIPanel:
                if (ShowPanelStep(m_currentResultScreenItem.m_uiPanel)) return;
                continue;
            case EResultScreenType::Result:
                ShowResultStep();
                return;
            case EResultScreenType::undefined:
                continue;
        }
    }
    // The local pointer keeps the arguments alive during the call. A handler may hide the module
    // itself, hence the check on the next line.
    if (args) args->EventReturnToMenu.Invoke();
    if (IsModuleShown()) m_modulesController->HideModule(ModuleName);
}

bool ResultScreenModuleUi::ShowModuleStep(const std::string& moduleName) {
    if (!m_modulesController->FindConfig(moduleName)) {
        platform::Log::Error("Result screen: the step {0} names no module; it is skipped",
                             m_currentResultScreenItem.ToString());
        return false;
    }
    // Subscribes before the show call, so a module that hides within that call is not missed. The
    // flag prevents a double subscription.
    if (!m_listensModules) {
        m_modulesController->OnModuleHideEvent +=
            platform::Delegate<void(skrivo::Module&)>::Bind(this, &ResultScreenModuleUi::OnModuleHide);
        m_listensModules = true;
    }
    // Remembers this step's number; if the counter differs after the call, a nested NextScreen has
    // started another step, and a watch for this one would overwrite its handle.
    const int step = ++m_step;
    if (m_modulesController->TryShowModule(moduleName)) {
        // A module that came and went inside the call has already moved the sequence on.
        if (m_step == step && m_listensModules) m_watch = StartRoutine(WatchModuleShown(moduleName, step));
        return true;
    }
    StopListening();
    return false;
}

bool ResultScreenModuleUi::ShowPanelStep(const std::string& panelName) {
    auto key = m_panelsIdsDictionary.find(panelName);
    if (key == m_panelsIdsDictionary.end()) {
        platform::Log::Error("Result screen: the step {0} names no panel of the panel table; it is skipped",
                             m_currentResultScreenItem.ToString());
        return false;
    }
    // The wait is set up before the panel is shown, so even an immediate hide finds the listener
    // in place.
    WaitPanelHide(key->second, [this] { NextScreen(); });
    m_uiManager->ShowPanel(key->second, nullptr, m_diContainer);
    return true;
}

void ResultScreenModuleUi::ShowResultStep() {
    const std::shared_ptr<ResultScreenShowArgs> args = Args();
    // A win, or no arguments, goes straight to the result. After a failure, RestartsCount 0 gives
    // the lose panel, and 1 or more the restart panel.
    if (!args || args->IsWin) {
        ShowResultScreen();
    } else if (args->RestartsCount >= 1) {
        ShowRestartPanel();
    } else {
        ShowLosePanel();
    }
}

std::shared_ptr<ResultPanelData> ResultScreenModuleUi::CreateResultPanelData() {
    auto data = std::make_shared<ResultPanelData>();
    data->EventReplay = [this] { OnReplay(); };
    data->IsAnimate = true;
    if (const std::shared_ptr<ResultScreenShowArgs> args = Args()) {
        data->LevelIndex = args->CompletedLevelIndex;
        data->IsWin = args->IsWin;
        data->MinAccuracy = args->MinAccuracy;
        data->MaxAccuracy = args->MaxAccuracy;
        data->CurrentAccuracy = args->CurrentAccuracy;
        data->AllStarsCount = args->AllStarsCount;
        data->StarsCount = args->StarsCount;
        data->SoftMoneyProfit = args->SoftMoneyProfit;
        data->Model3d = args->Model3d;
        data->LeaderboardPosition = args->LeaderboardPosition;
        data->TargetParameterValue = args->TargetParameterValue;
        // Shared with the arguments, which it keeps alive.
        data->OtherArgs = std::shared_ptr<std::map<std::string, std::any>>(args, &args->OtherArgs);
    }
    return data;
}

void ResultScreenModuleUi::ShowResultScreen() {
    std::shared_ptr<ResultPanelData> data = CreateResultPanelData();
    // This callback runs only if the panel never appeared. It holds the data itself, so the amount
    // is still there when the watch gives up.
    WaitPanelHide(Panels::ResultPanel, [this, data] {
        // Without its panel a won level still pays its coins.
        if (data->IsWin && data->SoftMoneyProfit > 0) {
            platform::Log::Error("Result screen: the level's {0} coins are paid without the result panel",
                                 data->SoftMoneyProfit);
            m_user->SetCoinsCount(m_user->CoinsCount() + data->SoftMoneyProfit);
            m_user->Save();
        }
        NextScreen();
    });
    m_uiManager->ShowPanel(Panels::ResultPanel, data, m_diContainer);
}

void ResultScreenModuleUi::ShowLosePanel() {
    if (!m_resultScreenConfig->ShowLosePanelOnLose()) {
        ShowResultScreen();
        return;
    }
    auto data = std::make_shared<LosePanelData>();
    // The hide event for this panel does not advance the sequence, so each callback must choose
    // the next move itself: replay here, the result screen below.
    data->EventRestartLevel = [this] {
        m_uiManager->HidePanel(Panels::LosePanel);
        OnReplay();
    };
    data->EventReturnToMenu = [this] {
        m_uiManager->HidePanel(Panels::LosePanel);
        // Starts waiting for the result panel, so a hide event of the lose panel that arrives
        // after its fade no longer matches the awaited name and is ignored.
        ShowResultScreen();
    };
    WaitPanelHide(Panels::LosePanel, [this] { ShowResultScreen(); });
    m_uiManager->ShowPanel(Panels::LosePanel, data, m_diContainer);
}

void ResultScreenModuleUi::ShowRestartPanel() {
    auto data = std::make_shared<RestartPanelData>();
    data->EventRestartLevel = [this] {
        m_uiManager->HidePanel(Panels::RestartPanel);
        OnReplay();
    };
    data->EventReturnToMenu = [this] {
        m_uiManager->HidePanel(Panels::RestartPanel);
        ShowResultScreen();
    };
    // If the restart panel cannot be shown, the player still gets the result screen, as with the
    // lose panel.
    WaitPanelHide(Panels::RestartPanel, [this] { ShowResultScreen(); });
    m_uiManager->ShowPanel(Panels::RestartPanel, data, m_diContainer);
}

void ResultScreenModuleUi::OnReplay() {
    // Emptied first, so nothing that happens during the hide can start a remaining step.
    m_screenQueue.clear();
    const std::shared_ptr<ResultScreenShowArgs> args = Args();
    if (IsModuleShown()) m_modulesController->HideModule(ModuleName);
    // Invoked after the module is hidden, through the pointer taken beforehand, so the arguments
    // survive whatever the hide releases.
    if (args) args->EventReplay.Invoke();
}

void ResultScreenModuleUi::WaitPanelHide(const std::string& key, std::function<void()> onNotShown) {
    // Must precede the assignments below, since it clears the awaited name and removes the
    // previous subscription.
    StopListening();
    m_awaitedPanel = key;
    m_uiManager->EventPanelHide +=
        platform::Delegate<void(const std::string&)>::Bind(this, &ResultScreenModuleUi::OnPanelHide);
    m_listensPanels = true;
    // The new step number makes any older watch see a mismatch and end.
    m_watch = StartRoutine(WatchPanelShown(key, ++m_step, std::move(onNotShown)));
}

void ResultScreenModuleUi::OnPanelHide(const std::string& key) {
    // The event reports every panel; only the awaited one matters.
    if (key != m_awaitedPanel) return;
    const bool advances = key != Panels::LosePanel && key != Panels::RestartPanel;
    StopListening();
    // The lose and restart panels lead on through their own callbacks.
    if (advances) NextScreen();
}

// Name and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
platform::Routine ResultScreenModuleUi::WatchPanelShown(std::string key, int step,
                                                        std::function<void()> onNotShown) {
    co_await platform::NextFrame();
    while (m_step == step && m_listensPanels && m_uiManager->TryGetPanel(key) == nullptr) {
        // A missing panel may just be waiting its turn, so the watch gives up only when the
        // manager has no queue and nothing running.
        if (!m_uiManager->IsQueue() && m_uiManager->RunningCount() == 0) {
            platform::Log::Warning(
                "Result screen: the panel {0} could not be shown; the screens go on without it", key);
            m_watch.Reset();  // this routine: it ends by itself
            StopListening();
            // Called after StopListening because it usually starts a new wait, which a later
            // cleanup would tear down again.
            onNotShown();
            co_return;
        }
        co_await platform::NextFrame();
    }
}

void ResultScreenModuleUi::OnModuleHide(skrivo::Module& module) {
    // Other modules may hide during the step; only the one named by the current step moves the
    // sequence on.
    if (!m_listensModules || module.TypeName() != m_currentResultScreenItem.m_moduleName) return;
    StopListening();
    NextScreen();
}

platform::Routine ResultScreenModuleUi::WatchModuleShown(std::string moduleName, int step) {
    // Real time, so a paused game clock cannot hold back the timeout.
    co_await platform::WaitForSecondsRealtime(ModuleShowTimeoutSeconds);
    skrivo::Module* module = m_modulesController->Container().TryGetModule(moduleName);
    // Ends quietly if the step has changed, listening has stopped or the module is showing. A
    // module that cannot be found counts as not shown.
    if (m_step != step || !m_listensModules || (module != nullptr && module->IsShowed.Value())) co_return;
    platform::Log::Error("Result screen: the module {0} was not shown in {1} s; the screens go on without it",
                         moduleName, ModuleShowTimeoutSeconds);
    m_watch.Reset();  // this routine: it ends by itself
    StopListening();
    NextScreen();
}

// Can be called repeatedly: the flags make each removal happen once per subscription. It leaves
// the step queue and counter untouched, so callers decide what follows.
void ResultScreenModuleUi::StopListening() {
    // A watch that has reset its own handle is not running as seen from here, so it may call this
    // function and carry on to its end.
    if (m_watch.IsRunning()) StopRoutine(m_watch);
    m_watch = {};
    if (m_listensPanels) {
        m_uiManager->EventPanelHide -=
            platform::Delegate<void(const std::string&)>::Bind(this, &ResultScreenModuleUi::OnPanelHide);
        m_listensPanels = false;
    }
    if (m_listensModules) {
        m_modulesController->OnModuleHideEvent -=
            platform::Delegate<void(skrivo::Module&)>::Bind(this, &ResultScreenModuleUi::OnModuleHide);
        m_listensModules = false;
    }
    m_awaitedPanel.clear();
}

}  // namespace skrivo
