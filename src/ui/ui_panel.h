#pragma once
// Base of every panel: a component on the root of a panel template, loaded and placed on a
// drawing layer by the UIManager, animated in and out by its UIPanelAnimators, and destroyed
// when hidden. Subclasses override the virtual operations and call the base first.
//
// Lifecycle, in the order it happens:
//   instantiated from its template (State Hide, stage None; Inject receives the UIManager)
//   → Initialize(data)           stage Inactive; subscriptions made now live until DeInitialize
//   → ShowPanel(instant)         State Showing, stage Show; the animators play their show
//   → State Show                 once every animator has reached its shown state
//   → UpdatePanel(data)          any number of times
//   → HidePanel(instant)         State Hiding; the Show subscriptions are released, stage Inactive
//   → State Hide                 once every animator has reached its hidden state
//   → DeInitialize()             stage None; the Inactive subscriptions are released
//   → destroyed by the manager.
// Tick runs every frame while the panel is loaded.
//
// UiPanel<T> is the form most panels derive from: it keeps the data as its own record type T.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/utilities/subscribers_container.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "ui/subscription_stage.h"
#include "ui/ui_panel_animator.h"
#include "ui/ui_panel_data.h"

namespace platform {
class Camera;
class Canvas;
class CanvasScaler;
class Container;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class UIManager;

class UIPanel : public platform::Component {
public:
    enum class PanelState : int32_t { Hide = 0, Show = 1, Hiding = 2, Showing = 3 };

    static void Describe(platform::FieldList<UIPanel>& fields);

    // Receives the UIManager of the container the panel is instantiated through.
    void Inject(platform::Container& container) override;

    virtual void Initialize(std::shared_ptr<UIPanelData> data = nullptr);
    virtual void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr);
    virtual void DeInitialize();
    virtual void Tick();
    virtual void ShowPanel(bool showInstance = false);
    virtual void HidePanel(bool hideInstance = false);
    virtual int32_t GetPanelOrder() const;

    // Asks the manager to hide this panel: its own key, no callback, animated.
    void InvokeHidePanel();

    // Subscriptions filed under the current stage, or under an explicit key.
    template <typename Observable, typename Callback>
    void Subscribe(const Observable& observable, Callback&& callback) {
        m_subscribersContainer.Subscribe(observable, std::forward<Callback>(callback),
                                         SubscriptionKey(m_currentSubscriptionStage));
    }
    template <typename Observable, typename Callback>
    void Subscribe(const Observable& observable, Callback&& callback,
                   SubscribersContainer::Key subscriptionKey) {
        m_subscribersContainer.Subscribe(observable, std::forward<Callback>(callback), subscriptionKey);
    }
    void FreeSubscribers();
    void FreeSubscribers(SubscribersContainer::Key subscriptionKey);

    UIManager* GetUIManager() const { return m_uiManager; }
    const std::string& PanelId() const { return m_panelId; }
    PanelState State() const { return m_state; }
    SubscriptionStage CurrentSubscriptionStage() const { return m_currentSubscriptionStage; }
    SubscribersContainer& GetSubscribersContainer() { return m_subscribersContainer; }
    // The drawing surface and resolution scaler of the panel's layer, and the UI camera.
    platform::Canvas* LayerCanvas() const { return m_layerCanvas; }
    platform::CanvasScaler* LayerCanvasScaler() const { return m_layerCanvasScaler; }
    platform::Camera* UiCamera() const { return m_uiCamera; }
    const std::vector<UIPanelAnimator>& Animators() const { return m_animators; }

    // Set by the UIManager right after instantiation.
    void SetPanelId(std::string panelId) { m_panelId = std::move(panelId); }
    void SetLayer(platform::Canvas* canvas, platform::CanvasScaler* scaler);
    void SetUiCamera(platform::Camera* camera) { m_uiCamera = camera; }

protected:
    const std::shared_ptr<UIPanelData>& BaseData() const { return m_baseData; }

    int32_t m_layerOrder = 1;
    std::vector<UIPanelAnimator> m_animators;

private:
    using AnimatorAction = void (UIPanelAnimator::*)(bool instance);
    using AnimatorCondition = bool (UIPanelAnimator::*)() const;

    platform::Routine PanelAnimation(AnimatorCondition stillRunning, bool useHideDelay, AnimatorAction action,
                                     bool instance, PanelState finalState);
    void StartPanelAnimation(AnimatorCondition stillRunning, bool useHideDelay, AnimatorAction action,
                             bool instance, PanelState finalState);

    UIManager* m_uiManager = nullptr;
    std::string m_panelId;
    std::shared_ptr<UIPanelData> m_baseData;
    PanelState m_state = PanelState::Hide;
    platform::Canvas* m_layerCanvas = nullptr;
    platform::CanvasScaler* m_layerCanvasScaler = nullptr;
    platform::Camera* m_uiCamera = nullptr;
    SubscriptionStage m_currentSubscriptionStage = SubscriptionStage::None;
    SubscribersContainer m_subscribersContainer;
    platform::RoutineHandle m_animationRoutine;
};

std::span<const std::pair<std::string_view, UIPanel::PanelState>> EnumEntries(UIPanel::PanelState);

// A panel whose data is the record T. A non-null data that is not a T is a programming
// error and throws std::bad_cast.
template <typename T>
class UiPanel : public UIPanel {
public:
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override {
        UIPanel::Initialize(data);
        m_data = CastData(data);
    }
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override {
        UIPanel::UpdatePanel(data);
        m_data = CastData(data);
    }
    void DeInitialize() override {
        m_data = nullptr;
        UIPanel::DeInitialize();
    }

protected:
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    static std::shared_ptr<T> CastData(const std::shared_ptr<UIPanelData>& data) {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    std::shared_ptr<T> m_data;
};

}  // namespace skrivo
