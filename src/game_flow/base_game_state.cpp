/*
 * Turns the state graph's calls into the simpler hooks that derived states override. Inject must
 * run before the first entry, since entering uses the resolved services at once. Between entry and
 * exit the state is bound to the hub's complete, restart and menu events, so only a state that is
 * entered reacts to them. Triggers go to the graph kept in Animator.
 */
#include "game_flow/base_game_state.h"

#include "game_flow/game_core_config.h"
#include "game_flow/game_core_module.h"
#include "game_flow/level_loader.h"
#include "game_flow/state_hub.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "player_data/user.h"

namespace skrivo {

void BaseGameState::Inject(platform::Container& container) {
    m_levelExit = container.Resolve<ILevelExit>();
    m_stateComplete = container.Resolve<IStateComplete>();
    LevelResult = container.Resolve<ILevelResult>();
    GameStateListener = container.Resolve<IGameStateListener>();
    GameConfig = container.Resolve<GameCoreConfig>();
    GameCoreDataModel = container.Resolve<skrivo::GameCoreDataModel>();
    LevelLoader = container.Resolve<skrivo::LevelLoader>();
    User = container.Resolve<skrivo::User>();
}

void BaseGameState::OnStateEnter(platform::StateMachine& machine, const platform::AnimatorStateInfo&, int) {
    // State objects are entered repeatedly, but OnInit runs on the first entry only, before any
    // event is bound or OnEnter is called.
    if (!m_isInit) {
        m_isInit = true;
        OnInit(machine);
    }
    // Each binding here needs its matching removal in OnStateExit; without it a state that was
    // left would still react, and one entered again would react twice.
    m_stateComplete->OnStateCompleteEvent() += Handler::Bind(this, &BaseGameState::OnStateComplete);
    LevelResult->OnLevelCompleteEvent() += Handler::Bind(this, &BaseGameState::OnLevelComplete);
    LevelResult->OnLevelRestartEvent() += Handler::Bind(this, &BaseGameState::OnLevelRestart);
    m_levelExit->OnReturnToMenuEvent() += Handler::Bind(this, &BaseGameState::OnReturnToMenu);
    // Set before OnEnter and cleared after OnExit, so IsOnState() is true inside both hooks.
    m_isOnState = true;
    OnEnter();
    GameStateListener->OnStateEnter(*this);
}

void BaseGameState::OnStateUpdate(platform::StateMachine&, const platform::AnimatorStateInfo&, int) {
    OnUpdate();
}

void BaseGameState::OnStateExit(platform::StateMachine&, const platform::AnimatorStateInfo&, int) {
    // Mirrors the entry: the listener hears of the exit before OnExit does its work, as it heard
    // of the entry after OnEnter.
    GameStateListener->OnStateExit(*this);
    OnExit();
    m_isOnState = false;
    m_levelExit->OnReturnToMenuEvent() -= Handler::Bind(this, &BaseGameState::OnReturnToMenu);
    LevelResult->OnLevelRestartEvent() -= Handler::Bind(this, &BaseGameState::OnLevelRestart);
    LevelResult->OnLevelCompleteEvent() -= Handler::Bind(this, &BaseGameState::OnLevelComplete);
    m_stateComplete->OnStateCompleteEvent() -= Handler::Bind(this, &BaseGameState::OnStateComplete);
}

void BaseGameState::SetTrigger(const char* trigger) {
    // Animator is set by the base OnInit, so an override has to call it or set the pointer itself.
    if (Animator == nullptr) {
        platform::Log::Error("{0} fired '{1}' before it was entered", platform::TypeName(typeid(*this)),
                             trigger);
        return;
    }
    Animator->SetTrigger(trigger);
}

void BaseGameState::SaveUser() {
    User->Save();
}

}  // namespace skrivo
