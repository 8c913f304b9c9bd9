/*
 * Follows SkrivoMenuState through the state hub. On entry it either sets up the room or, without a
 * finished picture or a scene controller, remembers the state in m_passState. Update later
 * completes that remembered state, while leaving the menu forgets it or takes the room down.
 * m_isInited makes sure that only a room that was set up is taken down.
 */
#include "meta_room/room/meta_game_controller.h"

#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/game_states.h"
#include "game_flow/state_hub.h"
#include "meta_room/room/scene_controller.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "runner/game_data/game_data.h"

namespace skrivo {

namespace {

constexpr float kMusicFade = 0.5f;

}  // namespace

void MetaGameController::Describe(platform::FieldList<MetaGameController>& fields) {
    fields.Add("m_sceneController", &MetaGameController::m_sceneController);
}

void MetaGameController::Inject(platform::Container& container) {
    m_stateComplete = container.Resolve<IStateComplete>();
    m_gameState = container.Resolve<StateManagerProxy>();
    m_gameData = container.Resolve<GameDataModel>();
    // Audio and analytics are optional and are checked for null before use; the three resolved
    // above are used without a check.
    m_audioManager = container.TryResolve<IAudioManager>();
    m_analytics = container.TryResolve<IAnalytics>();
}

void MetaGameController::Awake() {
    if (m_sceneController != nullptr) m_sceneController->GetGameObject()->SetActive(false);
    // Uses m_gameState, so Inject has to run before Awake.
    m_gameState->StateEnterSubscribers().Subscribe<SkrivoMenuState>(
        BaseGameStateEvent::Callback::Bind(this, &MetaGameController::OnStateEnter));
    m_gameState->StateExitSubscribers().Subscribe<SkrivoMenuState>(
        BaseGameStateEvent::Callback::Bind(this, &MetaGameController::OnStateExit));
    m_subscribed = true;
}

void MetaGameController::OnDestroy() {
    // Unsubscribing passes freshly built callbacks with the same object and method as in Awake.
    // The flag skips this when Awake never subscribed.
    if (m_subscribed) {
        m_gameState->StateEnterSubscribers().Unsubscribe<SkrivoMenuState>(
            BaseGameStateEvent::Callback::Bind(this, &MetaGameController::OnStateEnter));
        m_gameState->StateExitSubscribers().Unsubscribe<SkrivoMenuState>(
            BaseGameStateEvent::Callback::Bind(this, &MetaGameController::OnStateExit));
        m_subscribed = false;
    }
    if (m_isInited) DeInitialize();
}

// Progress with Id 0 counts as no finished picture, just like absent progress.
bool MetaGameController::HasFinishedPicture() const {
    const auto& progress = m_gameData->Data().Progress;
    return progress.has_value() && progress->Id != 0;
}

void MetaGameController::OnStateEnter(BaseGameState& state) {
    if (HasFinishedPicture() && m_sceneController != nullptr) {
        Initialize();
        return;
    }
    platform::Log::Info("Meta room: no finished picture yet, the menu lets the level start");
    // The state is only remembered here; completing it is left to Update, outside the enter
    // callback, where it can wait for the loading screen.
    m_passState = &state;
}

void MetaGameController::Update() {
    if (m_passState == nullptr) return;
    if (m_startUpComplete && !m_startUpComplete()) return;
    BaseGameState* entered = m_passState;
    // Cleared before completing, so each entry completes at most once, and a menu state entered
    // during that call is not wiped out afterwards.
    m_passState = nullptr;
    // If the hub has already moved to another state, the request is dropped; completing now would
    // end the wrong state.
    if (m_gameState->CurrentState() == entered) m_stateComplete->OnStateComplete();
}

void MetaGameController::OnStateExit(BaseGameState&) {
    m_passState = nullptr;
    if (m_isInited) DeInitialize();
}

void MetaGameController::Initialize() {
    if (m_analytics) m_analytics->CustomEvent(analytics_events::kGameOpenGallery);
    // The room is switched on before its setup and, in DeInitialize, switched off only after its
    // teardown.
    m_sceneController->GetGameObject()->SetActive(true);
    if (m_audioManager) m_audioManager->PlayMusic("music", kMusicFade);
    m_sceneController->Initialize();
    m_isInited = true;
}

void MetaGameController::DeInitialize() {
    // Reset first, so a state exit or destruction triggered during the teardown does not run it a
    // second time.
    m_isInited = false;
    m_sceneController->DeInitialize();
    if (m_audioManager) m_audioManager->PlayMusic("", kMusicFade);
    m_sceneController->GetGameObject()->SetActive(false);
}

}  // namespace skrivo
