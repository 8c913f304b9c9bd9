#pragma once
// Base of the state objects of the game's state graph. The graph calls a state when it is
// entered, every frame and when it is left; a state never changes the graph's state itself:
// it fires triggers and sets parameters, and the graph moves on at its next evaluation.

#include <memory>

#include "platform/animation/state_machine.h"
#include "platform/core/events.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class GameCoreConfig;
class GameCoreDataModel;
class IGameStateListener;
class ILevelExit;
class ILevelResult;
class IStateComplete;
class LevelLoader;
class User;

class BaseGameState : public platform::StateMachineBehaviour {
public:
    // The hub's interfaces, GameCoreConfig, GameCoreDataModel, LevelLoader and User.
    virtual void Inject(platform::Container& container);

    void OnStateEnter(platform::StateMachine& machine, const platform::AnimatorStateInfo& state,
                      int layer) final;
    void OnStateUpdate(platform::StateMachine& machine, const platform::AnimatorStateInfo& state,
                       int layer) final;
    void OnStateExit(platform::StateMachine& machine, const platform::AnimatorStateInfo& state,
                     int layer) final;

    bool IsOnState() const { return m_isOnState; }

    virtual void OnInit(platform::StateMachine& animator) { Animator = &animator; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnStateComplete() {}
    virtual void OnLevelRestart() {}
    virtual void OnLevelComplete() {}
    virtual void OnReturnToMenu() {}

    std::shared_ptr<ILevelResult> LevelResult;
    std::shared_ptr<IGameStateListener> GameStateListener;
    std::shared_ptr<GameCoreConfig> GameConfig;
    std::shared_ptr<skrivo::GameCoreDataModel> GameCoreDataModel;
    std::shared_ptr<skrivo::LevelLoader> LevelLoader;
    std::shared_ptr<skrivo::User> User;
    // The graph, stored on the first entry.
    platform::StateMachine* Animator = nullptr;

protected:
    using Handler = platform::Delegate<void()>;

    void SetTrigger(const char* trigger);
    void SaveUser();

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<IStateComplete> m_stateComplete;

private:
    bool m_isInit = false;
    bool m_isOnState = false;
};

}  // namespace skrivo
