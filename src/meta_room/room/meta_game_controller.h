#pragma once
// Switches the gallery on and off with the game's menu state. With at least one finished
// picture the menu shows the room (SceneController) until the player presses start; before
// the first picture is finished the menu state completes at once, so the player goes straight
// into the next level.
//
// Lifecycle: Awake hides the room and listens to the state hub; OnDestroy stops listening and
// takes the room down when it is shown.

#include <functional>
#include <memory>

#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace skrivo {

class BaseGameState;
class GameDataModel;
class IAnalytics;
class IAudioManager;
class IStateComplete;
class SceneController;
class StateManagerProxy;

class MetaGameController : public platform::Component {
public:
    static void Describe(platform::FieldList<MetaGameController>& fields);
    void Inject(platform::Container& container) override;

    // Answers whether the loading screen is gone; the menu that is passed by waits for it, so
    // that the level does not start under the loading screen. Unset: no wait.
    void SetStartUpComplete(std::function<bool()> startUpComplete) {
        m_startUpComplete = std::move(startUpComplete);
    }

    SceneController* GetSceneController() const { return m_sceneController; }
    bool IsInited() const { return m_isInited; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStateEnter(BaseGameState& state);
    void OnStateExit(BaseGameState& state);
    bool HasFinishedPicture() const;
    void Initialize();
    void DeInitialize();

    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<StateManagerProxy> m_gameState;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<IAnalytics> m_analytics;
    SceneController* m_sceneController = nullptr;
    bool m_isInited = false;
    bool m_subscribed = false;
    // The menu state entered without a finished picture, waiting to be passed.
    BaseGameState* m_passState = nullptr;
    std::function<bool()> m_startUpComplete;
};

}  // namespace skrivo
