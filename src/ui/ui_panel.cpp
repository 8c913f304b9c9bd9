/*
 * Carries a panel through its show and hide. ShowPanel and HidePanel set the transitional state
 * and hand the work to one routine, PanelAnimation, which triggers each animator once its delay is
 * over, waits until none is still on its way and only then sets the final state. The subscription
 * stage moves alongside and decides under which key new subscriptions are filed.
 */
#include "ui/ui_panel.h"

#include <array>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "ui/ui_manager.h"

namespace skrivo {

namespace {

constexpr std::array<std::pair<std::string_view, UIPanel::PanelState>, 4> kStateNames{{
    {"Hide", UIPanel::PanelState::Hide},
    {"Show", UIPanel::PanelState::Show},
    {"Hiding", UIPanel::PanelState::Hiding},
    {"Showing", UIPanel::PanelState::Showing},
}};

}  // namespace

std::span<const std::pair<std::string_view, UIPanel::PanelState>> EnumEntries(UIPanel::PanelState) {
    return kStateNames;
}

void UIPanel::Describe(platform::FieldList<UIPanel>& fields) {
    fields.Add("m_layerOrder", &UIPanel::m_layerOrder);
    fields.Add("m_animators", &UIPanel::m_animators);
}

void UIPanel::Inject(platform::Container& container) {
    // A panel made outside a manager (a preview, a tool) has none and cannot hide itself.
    if (auto manager = container.TryResolve<UIManager>()) {
        m_uiManager = manager.get();
    }
}

void UIPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    m_baseData = std::move(data);
    // On a new panel the stage is None until here, and DeInitialize releases only what is filed
    // under Inactive, so a subclass has to call the base before it subscribes.
    m_currentSubscriptionStage = SubscriptionStage::Inactive;
}

void UIPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    m_baseData = std::move(data);
}

void UIPanel::DeInitialize() {
    m_baseData = nullptr;
    m_subscribersContainer.FreeSubscribers(SubscriptionKey(SubscriptionStage::Inactive));
    m_currentSubscriptionStage = SubscriptionStage::None;
}

void UIPanel::Tick() {}

void UIPanel::ShowPanel(bool showInstance) {
    // Set before the animation starts: with no animators the routine has nothing to wait for and
    // can reach the final state inside the call, which a later write would undo.
    m_state = PanelState::Showing;
    m_currentSubscriptionStage = SubscriptionStage::Show;
    StartPanelAnimation(&UIPanelAnimator::IsShowing, false, &UIPanelAnimator::PlayShow, showInstance,
                        PanelState::Show);
}

void UIPanel::HidePanel(bool hideInstance) {
    m_state = PanelState::Hiding;
    StartPanelAnimation(&UIPanelAnimator::IsHiding, true, &UIPanelAnimator::PlayHide, hideInstance,
                        PanelState::Hide);
    m_subscribersContainer.FreeSubscribers(SubscriptionKey(SubscriptionStage::Show));
    m_currentSubscriptionStage = SubscriptionStage::Inactive;
}

int32_t UIPanel::GetPanelOrder() const {
    return m_layerOrder;
}

// Goes through the manager because the panel's own HidePanel only animates and would leave the
// panel loaded.
void UIPanel::InvokeHidePanel() {
    if (m_uiManager == nullptr) {
        platform::Log::Error("Panel '{0}' has no UIManager to hide it", GetGameObject()->GetName());
        return;
    }
    m_uiManager->HidePanel(m_panelId);
}

// What this releases depends on the moment: the Show subscriptions once ShowPanel has run, the
// Inactive ones before that or after HidePanel.
void UIPanel::FreeSubscribers() {
    m_subscribersContainer.FreeSubscribers(SubscriptionKey(m_currentSubscriptionStage));
}

void UIPanel::FreeSubscribers(SubscribersContainer::Key subscriptionKey) {
    m_subscribersContainer.FreeSubscribers(subscriptionKey);
}

void UIPanel::SetLayer(platform::Canvas* canvas, platform::CanvasScaler* scaler) {
    m_layerCanvas = canvas;
    m_layerCanvasScaler = scaler;
}

void UIPanel::StartPanelAnimation(AnimatorCondition stillRunning, bool useHideDelay, AnimatorAction action,
                                  bool instance, PanelState finalState) {
    // A new show or hide cuts the running one short.
    StopRoutine(m_animationRoutine);
    m_animationRoutine.Reset();
    platform::RoutineHandle started =
        StartRoutine(PanelAnimation(stillRunning, useHideDelay, action, instance, finalState));
    // A routine that ended inside StartRoutine has already reset the member; storing its handle
    // would bring back a finished one.
    if (started.IsRunning()) {
        m_animationRoutine = started;
    }
}

platform::Routine UIPanel::PanelAnimation(AnimatorCondition stillRunning, bool useHideDelay,
                                          AnimatorAction action, bool instance, PanelState finalState) {
    float elapsed = 0;
    // These point into m_animators, so that vector must not be resized while an animator still
    // waits for its delay.
    std::vector<UIPanelAnimator*> waiting;
    waiting.reserve(m_animators.size());
    for (UIPanelAnimator& animator : m_animators) {
        waiting.push_back(&animator);
    }
    while (!waiting.empty()) {
        for (auto it = waiting.begin(); it != waiting.end();) {
            const UIPanelAnimator::Config& config = useHideDelay ? (*it)->HideConfig() : (*it)->ShowConfig();
            // Elapsed starts at 0, so an animator without delay is triggered in the first pass.
            // With a delay of 0.5 and frames of 0.2 seconds it is triggered at 0.6, after three
            // frames. The instance flag does not shorten the delay.
            if (config.Delay() <= elapsed) {
                ((*it)->*action)(instance);
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        co_await platform::NextFrame();
        // Real time: panels keep animating while the game is paused.
        elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    }
    // Polled only after every animator has been triggered, since the condition means "not yet in
    // the end state" and not "playing now".
    for (;;) {
        bool running = false;
        for (const UIPanelAnimator& animator : m_animators) {
            running = running || (animator.*stillRunning)();
        }
        if (!running) break;
        co_await platform::NextFrame();
    }
    m_animationRoutine.Reset();
    m_state = finalState;
}

}  // namespace skrivo
