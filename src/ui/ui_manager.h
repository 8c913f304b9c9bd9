#pragma once
// The panel manager: the one way the game shows, hides, updates and swaps its panels, named
// by address key (ui_panels.h). Requests return at once and are queued; the queue starts them
// strictly in order, several may run at once, and only a panel template being loaded holds
// back the start of the next request. A request that needs no load (an update, a show of a
// panel that is already shown) takes its first effect inside the request call.
//
//   uiManager.ShowPanel(UIPanels::HudPanel, std::make_shared<HudPanelData>(...));
//   uiManager.HidePanel(Meta::UI::UIPanels::ConfirmPopupPanel, [this] { OnClosed(); });
//
// Panels are placed on PanelLayers (one screen canvas per layer order, higher orders drawn
// above), shown with their animations, and destroyed when hidden; a later show loads a fresh
// instance. A callback runs once its panel has reached its final state (Show for a show or a
// change, Hide for a hide). A show of a panel that is hiding (or a hide of one that is
// showing) interrupts that request: it completes instantly without its callback or event.
//
// Bad data never blocks the queue: an unknown key, a template that does not load or holds no
// UIPanel is reported in one error line naming the key, and that request is dropped.
//
// Lifecycle: Inject takes the container, the component registry and the AssetsProvider;
// Start shows m_startPanels (the layer template and the panel animator load with the first
// panel that needs them); Update ticks every loaded panel; OnDestroy stops all work and unloads
// every panel, the last registered first, without animations or events.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/core/events.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "ui/ui_panel.h"
#include "ui/ui_panel_data.h"
#include "ui/ui_panel_operation.h"

namespace platform {
class AnimatorController;
class Camera;
class ComponentRegistry;
class Container;
template <typename T>
class FieldList;
class Template;
class Transform;
}  // namespace platform

namespace skrivo {

class AssetsProvider;
class PanelLayer;

class UIManager : public platform::Component {
public:
    using Action = std::function<void()>;

    static void Describe(platform::FieldList<UIManager>& fields);

    // The container panels are made through, the component registry of templates and the
    // AssetsProvider (Initialize(assetsProvider)).
    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<AssetsProvider> assetsProvider);

    // Requests.
    void ShowPanel(std::string_view panelGuid, std::shared_ptr<UIPanelData> data = nullptr,
                   platform::Container* injectContainer = nullptr, Action showAction = nullptr,
                   bool showInstance = false);
    void HidePanel(std::string_view panelGuid, Action hideAction = nullptr, bool hideInstance = false);
    void UpdatePanel(std::string_view panelGuid, std::shared_ptr<UIPanelData> data = nullptr);
    void ChangePanel(std::string_view hidingPanelGuid, std::string_view showingPanelGuid,
                     std::shared_ptr<UIPanelData> data = nullptr);
    void ChangePanel(std::string_view hidingPanelGuid, std::string_view showingPanelGuid,
                     std::shared_ptr<UIPanelData> data, platform::Container* injectContainer,
                     Action changeAction, bool changeInstance);

    // Queries.
    // True when the panel is loaded and fully shown (not while Showing or Hiding).
    bool IsShow(std::string_view panelGuid) const;
    UIPanel* TryGetPanel(std::string_view panelGuid) const;
    // True while a shown panel is asked to go or is playing its hide animation: what a screen
    // that takes over the whole view waits for, so that it never draws over a panel leaving.
    bool IsAnyPanelLeaving() const;
    template <typename T>
    T* TryGetPanel() const {
        for (const std::string& key : m_panelOrder) {
            if (auto* typed = dynamic_cast<T*>(TryGetPanel(key))) return typed;
        }
        return nullptr;
    }
    template <typename T>
    T* TryGetPanel(std::string_view panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }

    // Raised with the panel key: after a show completed, after a change completed (the shown
    // panel's key), after a hide completed just before the panel is destroyed.
    platform::Event<const std::string&> EventPanelShow;
    platform::Event<const std::string&> EventPanelChange;
    platform::Event<const std::string&> EventPanelHide;

    platform::Camera* UiCamera() const { return m_uiCamera; }
    bool IsQueue() const { return m_isQueue; }
    bool IsWaitLoad() const { return m_isWaitLoad; }
    size_t QueuedCount() const { return m_operationQueue.size(); }
    size_t RunningCount() const { return m_currentOperations.size(); }
    size_t LayerCount() const { return m_layers.size(); }
    PanelLayer* FindLayer(int32_t order) const;

    // Editor wiring, for managers made in code.
    void SetStartPanels(std::vector<std::string> keys) { m_startPanels = std::move(keys); }
    void SetLayersRoot(platform::Transform* root) { m_layersRoot = root; }
    void SetUiCamera(platform::Camera* camera) { m_uiCamera = camera; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using OperationPtr = std::shared_ptr<UIPanelOperation>;
    // A panel destroyed behind the manager's back (its scene went) reads as not loaded; the
    // address and order still take it off its layer.
    struct LoadedPanel {
        platform::Ref<UIPanel> panel;
        const UIPanel* address = nullptr;
        int32_t order = 0;
    };
    struct RunningOperation {
        OperationPtr operation;
        platform::RoutineHandle routine;
    };

    void Enqueue(OperationPtr operation);
    platform::Routine QueueRoutine();
    void StartOperation(const OperationPtr& operation);
    void InterruptOpposite(const UIPanelOperation& operation);
    void DropOperation(const UIPanelOperation* operation);

    // Whether the panel is gone or has reached `state`: what an operation waits for.
    bool IsGoneOr(const std::string& id, UIPanel::PanelState state) const;
    platform::Routine ShowPanelOperation(OperationPtr operation);
    platform::Routine HidePanelOperation(OperationPtr operation);
    platform::Routine UpdatePanelOperation(OperationPtr operation);
    platform::Routine ChangePanelOperation(OperationPtr operation);
    // Leaves the panel loaded, registered and initialised, or reports why not and leaves it out.
    platform::Routine LoadPanel(std::string key, std::shared_ptr<UIPanelData> data,
                                platform::Container* injectContainer);
    // Places the panel on the layer of `order` (its template's), or of its own order when the
    // instance says otherwise; `order` is left as the layer it is on.
    UIPanel* CreatePanel(const std::string& key, const platform::Template& source, int32_t& order,
                         platform::Container* injectContainer, std::string& why);
    // `order` is the layer the panel was placed on.
    void RegisterPanel(const std::string& key, UIPanel& panel, int32_t order);
    platform::Routine GiveControllers(UIPanel& panel);
    // The load of an animator controller, started on first use and kept; empty for no key.
    platform::AssetHandle ControllerHandle(const std::string& key);
    void UnloadPanel(std::string key);

    PanelLayer* GetOrCreateLayer(int32_t order, std::string& why);
    void DestroyLayerIfEmpty(PanelLayer* layer);

    // Editor fields.
    platform::Camera* m_uiCamera = nullptr;
    std::vector<std::string> m_startPanels;
    platform::Transform* m_layersRoot = nullptr;
    platform::AssetRef m_panelLayerTemplate;
    // The animator controller given to panel animators that name none.
    platform::AssetRef m_panelAnimatorController;

    platform::Container* m_container = nullptr;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::shared_ptr<AssetsProvider> m_assetsProvider;

    platform::AssetHandle m_layerTemplateHandle;
    // Panel templates stay loaded once used, so that showing a panel again reads no file.
    std::map<std::string, platform::AssetHandle, std::less<>> m_panelTemplates;
    std::map<std::string, platform::AssetHandle, std::less<>> m_controllerHandles;
    std::map<int32_t, platform::Ref<PanelLayer>> m_layers;
    std::map<std::string, LoadedPanel, std::less<>> m_panels;
    std::vector<std::string> m_panelOrder;  // keys in registration order
    std::deque<OperationPtr> m_operationQueue;
    std::vector<RunningOperation> m_currentOperations;  // in the order they were recorded
    platform::RoutineHandle m_queueRoutine;
    bool m_isQueue = false;
    bool m_isWaitLoad = false;
};

}  // namespace skrivo
