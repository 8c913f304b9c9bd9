/*
 * Runs the level flow as states that mostly do their work on entry and leave by setting a trigger,
 * on which the state graph moves. Progress passes between them through the user's data: level
 * start derives the level number from the index, sub-level completion advances the sub-level, and
 * a win raises the index. Two graph integers, SubLevels and Restarts, are set at level start and
 * counted down by sub-level completion and by fails. The two level-end states share one result
 * object in the data model, whose events come back to them as method calls that set the next
 * trigger.
 */
#include "game_flow/game_states.h"

#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_config.h"
#include "game_flow/game_state.h"
#include "game_flow/level_loader.h"
#include "game_flow/state_hub.h"
#include "game_flow/user_extension.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "player_data/user.h"

namespace skrivo {

namespace {

// Creates the result on first use and stores it in the model, so later level ends get the same
// object, with the handlers and values still on it.
std::shared_ptr<ResultScreenShowArgs> EnsureResult(GameCoreDataModel& model) {
    if (!model.Result) {
        model.Result = std::make_shared<ResultScreenShowArgs>();
    }
    return model.Result;
}

void SendLevelEvent(IAnalytics& analytics, std::string_view name, AnalyticsParameters parameters) {
    analytics.CustomEvent(name, std::move(parameters), AnalyticsType::Default, true);
}

}  // namespace

// ---- loading ----

void LoadingState::OnEnter() {
    if (GameConfig->LevelPreLoads) {
        // The loader also runs this callback when the load fails, so a missing asset does not hold
        // the flow in loading. With the asset already loaded it runs before Load returns.
        LevelLoader->Load(UserExtension::GetTargetLevelId(*User, *GameConfig),
                          [this](LevelResourceLoader&) { SetTrigger(GameState::OnNext); });
        return;
    }
    SetTrigger(GameState::OnNext);
}

void LoadingState::OnExit() {
    // Set on leaving rather than when the load ends, so IsComplete turns true once the graph has
    // moved on. Nothing here resets it, so it stays true if the state is entered again.
    m_isComplete = true;
}

// ---- menu ----

void MenuState::Inject(platform::Container& container) {
    BaseGameState::Inject(container);
    // The panel manager is optional: OnEnter logs its absence and OnExit skips the hiding.
    UiManager = container.TryResolve<IPanelManager>();
}

void MenuState::OnEnter() {
    if (!GameConfig->ShowMenu) {
        OnStateComplete();
        return;
    }
    if (UiManager) {
        UiManager->ShowPanel(MenuPanelKey);
    } else {
        platform::Log::Error("MenuState has no panel manager; the menu panel is not shown");
    }
    if (GameConfig->ShowLevelOnMenu) {
        // The level appears behind the menu. If the target id is unchanged when the sub-level
        // starts, the loader hands this level back instead of creating it again, since both calls
        // pass false for reshow.
        LevelLoader->Show(UserExtension::GetTargetLevelId(*User, *GameConfig), nullptr, false);
    }
}

void MenuState::OnExit() {
    // Repeats the conditions under which OnEnter showed the panel, so a skipped menu hides
    // nothing.
    if (GameConfig->ShowMenu && UiManager) {
        UiManager->HidePanel(MenuPanelKey);
    }
}

void MenuState::OnStateComplete() {
    SetTrigger(GameState::OnNext);
}

// Does not call MenuState::OnEnter, so neither the panel nor the level behind the menu is shown
// from here. With the menu enabled the state waits until OnStateComplete is called on it.
void SkrivoMenuState::OnEnter() {
    if (!GameConfig->ShowMenu) {
        OnStateComplete();
    }
}

// ---- level start ----

void LevelStartState::Inject(platform::Container& container) {
    BaseGameState::Inject(container);
    Analytics = container.Resolve<IAnalytics>();
}

void LevelStartState::OnEnter() {
    // Comes before SetLevelParams so that the save made there follows the increment.
    User->IncAttemptsCount();
    SetLevelParams();
    SetTrigger(GameState::OnNext);
}

void LevelStartState::SetLevelParams() {
    UserModel& progress = User->Data();
    // The index counts from 0 and the number from 1: index 4 gives number 5. The number is not
    // touched when a win raises the index, so it still names the level being played.
    progress.CurrentLevelNumber = progress.CurrentLevelIndex.Value() + 1;
    progress.CurrentSubLevel.SetValue(0);
    SaveUser();
    const LevelsConfig::LevelConfig level =
        GameConfig->GetLevelsConfig().GetLevelConfig(progress.CurrentLevelIndex.Value());
    if (Animator != nullptr) {
        // SubLevels starts at the size of the level's list and drops by one per completed
        // sub-level: three sub-levels give 3, 2, 1, 0. Restarts is refilled from the configuration
        // at every level start.
        Animator->SetInteger(GameState::Parameters::SubLevels, static_cast<int>(level.SubLevels.size()));
        Animator->SetInteger(GameState::Parameters::Restarts, GameConfig->Restarts);
    }
    Analytics->CustomEvent(analytics_events::kGameStartLevel, std::nullopt, AnalyticsType::Default, true);
}

// ---- sub-levels ----

void SubLevelStartState::OnEnter() {
    // Subscribed before LoadLevel, because an already loaded level is shown before that call
    // returns. OnExit removes the same binding, so entering again for the next sub-level does not
    // add a second one.
    LevelResult->OnLevelFailEvent() += Handler::Bind(this, &SubLevelStartState::OnLevelFail);
    LoadLevel();
}

void SubLevelStartState::OnExit() {
    LevelResult->OnLevelFailEvent() -= Handler::Bind(this, &SubLevelStartState::OnLevelFail);
}

void SubLevelStartState::LoadLevel() {
    LevelLoader->Show(
        UserExtension::GetTargetLevelId(*User, *GameConfig),
        [this](LevelInfo* level) { OnLevelShowed(level); }, false);
}

void SubLevelStartState::OnLevelShowed(LevelInfo* level) {
    // The load may end after the graph has left this state; the IsOnState check keeps such a late
    // failure from sending the flow to the menu.
    if (level != nullptr || !IsOnState()) {
        return;
    }
    // A broken level asset is not the player's fail: the loader has logged the error, and
    // the player goes back to the menu instead of waiting on an empty screen.
    platform::Log::Info("Flow: the level cannot be shown; back to the menu");
    SetTrigger(GameState::ToMenu);
}

void SubLevelStartState::OnLevelComplete() {
    auto& subLevel = User->Data().CurrentSubLevel;
    // Both counters move before the trigger is set, so the graph chooses its transition by the new
    // values. After the first of three sub-levels, CurrentSubLevel goes from 0 to 1 and SubLevels
    // from 3 to 2.
    subLevel.SetValue(subLevel.Value() + 1);
    if (Animator != nullptr) {
        Animator->SetInteger(GameState::Parameters::SubLevels,
                             Animator->GetInteger(GameState::Parameters::SubLevels) - 1);
    }
    SetTrigger(GameState::OnLevelComplete);
}

void SubLevelStartState::OnLevelFail() {
    SetTrigger(GameState::OnLevelFail);
}

void SubLevelCompleteState::OnEnter() {
    SetTrigger(GameState::OnNext);
}

void ShowInterstitialState::OnEnter() {
    SetTrigger(GameState::OnNext);
}

// ---- level end ----

void LevelEndState::OnExit() {
    if (NeedHideLevelOnExit()) {
        // Hides without unloading: the loader keeps the asset and the current id, so playing the
        // same level again needs no new load. If the level was hidden before the result screen,
        // this call returns false and changes nothing.
        LevelLoader->TryHideCurrentLevel();
    }
}

void LevelCompleteState::Inject(platform::Container& container) {
    LevelEndState::Inject(container);
    Analytics = container.Resolve<IAnalytics>();
    CompleteListener = container.TryResolve<ILevelCompleteListener>();
    m_modulesController = container.TryResolve<IModulesController>();
}

void LevelCompleteState::OnEnter() {
    UserModel& progress = User->Data();
    // The win is saved before the result screen appears, so leaving from there does not lose it.
    // Winning at index 4 stores index 5, while CurrentLevelNumber stays 5.
    progress.CurrentLevelIndex.SetValue(progress.CurrentLevelIndex.Value() + 1);
    progress.CurrentSubLevel.SetValue(0);
    SaveUser();
    if (GameConfig->UnloadLevelBeforeResult) {
        LevelLoader->TryHideCurrentLevel();
    }
    if (GameConfig->LevelPreLoads) {
        // The index is already raised, so the target is worked out from the new progress. No
        // callback is needed: a later Show of that id joins the running load or finds it done.
        LevelLoader->Load(UserExtension::GetTargetLevelId(*User, *GameConfig), nullptr);
    }
    // Sent before EnsureResult, so an override has to expect a null Result.
    OnTrackEvent();
    if (CompleteListener) {
        CompleteListener->OnLevelComplete(User->Data().CurrentLevelNumber);
    }
    auto result = EnsureResult(*GameCoreDataModel);
    // The handlers are attached before the module receives the result, so an event raised while it
    // is being shown is heard.
    result->EventReturnToMenu += Handler::Bind(this, &LevelCompleteState::OnReturnToMenu);
    result->EventReplay += Handler::Bind(this, &LevelCompleteState::OnLevelRestart);
    // Without a result screen nobody would raise the events this state waits for, so the flow goes
    // to the menu directly.
    if (!m_modulesController || !m_modulesController->TryShowModule(ResultScreenModuleName, result)) {
        OnReturnToMenu();
    }
}

void LevelCompleteState::OnExit() {
    // Detaches this state's handlers from the shared result; otherwise a later result screen would
    // still call this state, and the next win would attach them twice.
    if (GameCoreDataModel->Result) {
        GameCoreDataModel->Result->EventReturnToMenu -=
            Handler::Bind(this, &LevelCompleteState::OnReturnToMenu);
        GameCoreDataModel->Result->EventReplay -= Handler::Bind(this, &LevelCompleteState::OnLevelRestart);
    }
    LevelEndState::OnExit();
}

void LevelCompleteState::OnStateComplete() {
    SetTrigger(GameState::OnNext);
}

void LevelCompleteState::OnLevelRestart() {
    auto& index = User->Data().CurrentLevelIndex;
    // Undoes the increment made in OnEnter, for example from 5 back to 4. The trigger is the same
    // OnNext as for going on, so the saved index alone decides which level follows.
    index.SetValue(index.Value() - 1);
    SaveUser();
    SetTrigger(GameState::OnNext);
}

void LevelCompleteState::OnReturnToMenu() {
    SetTrigger(GameState::ToMenu);
}

void LevelCompleteState::OnTrackEvent() {
    SendLevelEvent(
        *Analytics, analytics_events::kGameCompleteLevel,
        AnalyticsParameters().Set(std::string(analytics_events::kAttemptsCount), User->Data().AttemptsCount));
}

void LevelFailState::Inject(platform::Container& container) {
    LevelEndState::Inject(container);
    Analytics = container.Resolve<IAnalytics>();
    ModulesController = container.TryResolve<IModulesController>();
}

void LevelFailState::OnEnter() {
    const int restarts = Animator != nullptr ? Animator->GetInteger(GameState::Parameters::Restarts) : 0;
    auto result = EnsureResult(*GameCoreDataModel);
    // This state does not detach its handlers on exit, so the lists are emptied first to keep a
    // second fail from calling them twice. Clearing also drops handlers that others have added.
    result->EventReplay.Clear();
    result->EventReplay += Handler::Bind(this, &LevelFailState::OnLevelRestart);
    result->EventReturnToMenu.Clear();
    result->EventReturnToMenu += Handler::Bind(this, &LevelFailState::OnReturnToMenu);
    result->EventStateComplete.Clear();
    result->EventStateComplete += Handler::Bind(this, &LevelFailState::OnStateComplete);
    result->IsWin = false;
    // The screen gets the count from before this fail is deducted. With Restarts at 1, the first
    // fail shows 1 and lowers the graph's value to 0; the second shows 0.
    result->RestartsCount = restarts;
    if (ModulesController) {
        ModulesController->TryShowModule(LevelCompleteState::ResultScreenModuleName, result);
    }
    // A restart is used up on entering the state, whatever the player then chooses. The fail event
    // is sent once none are left, so with Restarts at 2 the third fail reports it.
    if (restarts >= 1) {
        if (Animator != nullptr) {
            Animator->SetInteger(GameState::Parameters::Restarts, restarts - 1);
        }
    } else {
        OnTrackEvent();
    }
}

void LevelFailState::OnLevelRestart() {
    SetTrigger(GameState::OnLevelRestart);
}

void LevelFailState::OnStateComplete() {
    SetTrigger(GameState::OnNext);
}

void LevelFailState::OnReturnToMenu() {
    SetTrigger(GameState::ToMenu);
}

void LevelFailState::OnTrackEvent() {
    SendLevelEvent(
        *Analytics, analytics_events::kGameFailLevel,
        AnalyticsParameters().Set(std::string(analytics_events::kAttemptsCount), User->Data().AttemptsCount));
}

// ---- this game's states ----

void PencilsLevelCompleteState::Inject(platform::Container& container) {
    LevelCompleteState::Inject(container);
    m_gameManagerData = container.Resolve<skrivo::GameCoreDataModel>();
    m_myModulesController = container.TryResolve<IModulesController>();
}

void PencilsLevelCompleteState::OnEnter() {
    LevelCompleteState::OnEnter();
    if (m_myModulesController) {
        // Requested after the base has asked for the result screen, and also when the base could
        // not show it and has already set the menu trigger.
        m_myModulesController->TryShowModule(RateUsModuleName, nullptr);
    }
}

void PencilsLevelCompleteState::OnTrackEvent() {
    // The base's OnEnter calls this before it ensures a result, so with none in the model the
    // event reports 0 coins.
    const int coins = m_gameManagerData->Result ? m_gameManagerData->Result->SoftMoneyProfit : 0;
    SendLevelEvent(*Analytics, analytics_events::kGameCompleteLevel,
                   AnalyticsParameters()
                       .Set(std::string(analytics_events::kAttemptsCount), User->Data().AttemptsCount)
                       .Set(std::string(analytics_events::kCoinsEarned), coins));
}

}  // namespace skrivo
