/*
 * Shows, hides, updates and swaps UI panels by turning each request into an operation on one
 * queue. Enqueue starts QueueRoutine when none runs; it takes requests in order, stops a running
 * opposite request for the same panel and starts a routine for the new one. Operations may overlap
 * while panels animate, but m_isWaitLoad holds the queue during a load. LoadPanel makes the panel
 * on the PanelLayer of its order and enters it in m_panels and m_panelOrder, which hold the same
 * keys. UnloadPanel undoes this and destroys a layer left empty.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/asset_provider/assets_provider.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/asset.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/template.h"
#include "ui/panel_layer.h"
#include "ui/ui_animated_widget.h"

namespace skrivo {

namespace {

using OperationType = UIPanelOperation::OperationType;

// The panel order a panel template declares on its root, read before the panel is made so
// that it wakes on its own layer; 1 (the panels' default) when it declares none.
int32_t DeclaredPanelOrder(const platform::Asset& asset) {
    const platform::Json* json = asset.JsonValue();
    if (json == nullptr || !json->is_object()) return 1;
    auto objects = json->find("objects");
    if (objects == json->end() || !objects->is_array() || objects->empty()) return 1;
    auto components = objects->front().find("components");
    if (components == objects->front().end() || !components->is_array()) return 1;
    // The first component of the root object with an integer m_layerOrder decides. If the second
    // component holds "m_layerOrder": 3 and the first has no such field, the result is 3; a value
    // written as text is passed over.
    for (const platform::Json& component : *components) {
        auto order = component.find("m_layerOrder");
        if (order != component.end() && order->is_number_integer()) return order->get<int32_t>();
    }
    return 1;
}

}  // namespace

void UIManager::Describe(platform::FieldList<UIManager>& fields) {
    fields.Add("m_uiCamera", &UIManager::m_uiCamera);
    fields.Add("m_startPanels", &UIManager::m_startPanels);
    fields.Add("m_layersRoot", &UIManager::m_layersRoot);
    fields.Add("m_panelLayerTemplate", &UIManager::m_panelLayerTemplate);
    fields.Add("m_panelAnimatorController", &UIManager::m_panelAnimatorController);
}

// CreatePanel and GetOrCreateLayer dereference both the registry and the container, so injection
// has to come before the first panel is loaded. The container is held by bare pointer and has to
// stay alive as long as panels can be made.
void UIManager::Inject(platform::Container& container) {
    m_container = &container;
    m_registry = container.Resolve<platform::ComponentRegistry>();
    Initialize(container.Resolve<AssetsProvider>());
}

void UIManager::Initialize(std::shared_ptr<AssetsProvider> assetsProvider) {
    m_assetsProvider = std::move(assetsProvider);
}

// Requests ---------------------------------------------------------------------------------

void UIManager::ShowPanel(std::string_view panelGuid, std::shared_ptr<UIPanelData> data,
                          platform::Container* injectContainer, Action showAction, bool showInstance) {
    // The guid is copied into a string because the operation may run after the caller's view has
    // ended. injectContainer stays a bare pointer, so it must live until the panel has been made.
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::ShowPanel, std::string(panelGuid),
                                               std::move(data), injectContainer, std::move(showAction),
                                               showInstance));
}

void UIManager::HidePanel(std::string_view panelGuid, Action hideAction, bool hideInstance) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::HidePanel, std::string(panelGuid),
                                               std::move(hideAction), hideInstance));
}

void UIManager::UpdatePanel(std::string_view panelGuid, std::shared_ptr<UIPanelData> data) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::UpdatePanel, std::string(panelGuid),
                                               std::move(data)));
}

void UIManager::ChangePanel(std::string_view hidingPanelGuid, std::string_view showingPanelGuid,
                            std::shared_ptr<UIPanelData> data) {
    ChangePanel(hidingPanelGuid, showingPanelGuid, std::move(data), nullptr, nullptr, false);
}

void UIManager::ChangePanel(std::string_view hidingPanelGuid, std::string_view showingPanelGuid,
                            std::shared_ptr<UIPanelData> data, platform::Container* injectContainer,
                            Action changeAction, bool changeInstance) {
    Enqueue(std::make_shared<UIPanelOperation>(OperationType::ChangePanel, std::string(hidingPanelGuid),
                                               std::string(showingPanelGuid), std::move(data),
                                               injectContainer, std::move(changeAction), changeInstance));
}

// Queries ----------------------------------------------------------------------------------

bool UIManager::IsShow(std::string_view panelGuid) const {
    const UIPanel* panel = TryGetPanel(panelGuid);
    return panel != nullptr && panel->State() == UIPanel::PanelState::Show;
}

UIPanel* UIManager::TryGetPanel(std::string_view panelGuid) const {
    auto found = m_panels.find(panelGuid);
    // The Ref yields null once its object is destroyed, so callers get nullptr both for an unknown
    // key and for a panel destroyed outside the manager.
    return found != m_panels.end() ? found->second.panel.Get() : nullptr;
}

PanelLayer* UIManager::FindLayer(int32_t order) const {
    auto found = m_layers.find(order);
    return found != m_layers.end() ? found->second.Get() : nullptr;
}

// Frame hooks ------------------------------------------------------------------------------

void UIManager::Start() {
    for (const std::string& key : m_startPanels) {
        ShowPanel(key);
    }
}

void UIManager::Update() {
    // A panel's Tick may hide panels; the copy keeps the walk valid.
    const std::vector<std::string> keys = m_panelOrder;
    // Panels tick in the order they were registered. Each key is looked up again, so one unloaded
    // by an earlier Tick is skipped, and one registered during the walk first ticks on the next
    // Update.
    for (const std::string& key : keys) {
        if (UIPanel* panel = TryGetPanel(key)) panel->Tick();
    }
}

void UIManager::OnDestroy() {
    // Routines stop first: an operation resumed during the teardown would work on panels that are
    // being unloaded.
    StopAllRoutines();
    m_queueRoutine.Reset();
    m_operationQueue.clear();
    m_currentOperations.clear();
    m_isQueue = false;
    m_isWaitLoad = false;
    // Newest panel first. The loop ends because UnloadPanel takes its key off m_panelOrder, which
    // relies on each key there also being in m_panels.
    while (!m_panelOrder.empty()) {
        UnloadPanel(m_panelOrder.back());
    }
}

// The queue --------------------------------------------------------------------------------

void UIManager::Enqueue(OperationPtr operation) {
    m_operationQueue.push_back(std::move(operation));
    // m_isQueue keeps QueueRoutine single. While it is set, a new request only joins the list, so
    // one made from a callback during a pass waits for its turn instead of running inside it.
    if (!m_isQueue) {
        m_queueRoutine = StartRoutine(QueueRoutine());
    }
}

platform::Routine UIManager::QueueRoutine() {
    m_isQueue = true;
    for (;;) {
        // Only loading blocks the queue; animations do not. With Hide A, Show B and Show C waiting
        // and neither B nor C loaded, A's hide and B's load start in one pass. C is taken once B's
        // load has cleared m_isWaitLoad, while A may still be hiding.
        while (!m_isWaitLoad) {
            if (m_operationQueue.empty()) {
                // Cleared before the routine ends so that the next Enqueue starts a new one; left
                // set, later requests would pile up unserved.
                m_isQueue = false;
                m_queueRoutine.Reset();
                co_return;
            }
            OperationPtr operation = std::move(m_operationQueue.front());
            m_operationQueue.pop_front();
            // Has to come before the start: the new operation must not run beside the old one, and
            // it reads the panel's state in its first step.
            InterruptOpposite(*operation);
            StartOperation(operation);
        }
        co_await platform::NextFrame();
    }
}

void UIManager::StartOperation(const OperationPtr& operation) {
    platform::Routine routine;
    switch (operation->Type()) {
        case OperationType::ShowPanel:
            routine = ShowPanelOperation(operation);
            break;
        case OperationType::HidePanel:
            routine = HidePanelOperation(operation);
            break;
        case OperationType::UpdatePanel:
            routine = UpdatePanelOperation(operation);
            break;
        case OperationType::ChangePanel:
            routine = ChangePanelOperation(operation);
            break;
        default:
            throw std::out_of_range("UIManager: a panel request of unknown type " +
                                    std::to_string(static_cast<int>(operation->Type())));
    }
    // Recorded before it runs: its first step runs now and may already complete it.
    m_currentOperations.push_back({operation, {}});
    platform::RoutineHandle handle = StartRoutine(std::move(routine));
    // The record is searched for by operation rather than taken from the end: an operation that
    // completed in its first step has already dropped its record, and then the handle is not kept.
    for (RunningOperation& running : m_currentOperations) {
        if (running.operation == operation) running.routine = handle;
    }
}

// Clears the way for a show by ending a running hide of the same panel, and the reverse. Update
// and change requests neither interrupt nor get interrupted, since the opposite looked for is a
// plain show or hide.
void UIManager::InterruptOpposite(const UIPanelOperation& operation) {
    OperationType opposite;
    if (operation.Type() == OperationType::ShowPanel) {
        opposite = OperationType::HidePanel;
    } else if (operation.Type() == OperationType::HidePanel) {
        opposite = OperationType::ShowPanel;
    } else {
        return;
    }
    // The newest match is taken and the search stops there. A reverse iterator's base lies one
    // element further on, so std::next(it).base() names the element that it points to: for the
    // last of three records, index 2.
    for (auto it = m_currentOperations.rbegin(); it != m_currentOperations.rend(); ++it) {
        if (it->operation->Type() != opposite || it->operation->PanelId() != operation.PanelId()) continue;
        RunningOperation interrupted = std::move(*it);
        m_currentOperations.erase(std::next(it).base());
        // With its routine stopped, the old request runs no complete action and raises no event.
        // The panel then gets the old request's call again with the instance flag set, before the
        // new operation starts. After an interrupted hide the panel stays loaded, because
        // unloading was part of the stopped routine.
        StopRoutine(interrupted.routine);
        if (UIPanel* panel = TryGetPanel(interrupted.operation->PanelId())) {
            if (opposite == OperationType::HidePanel) {
                panel->HidePanel(true);
            } else {
                panel->ShowPanel(true);
            }
        }
        return;
    }
}

void UIManager::DropOperation(const UIPanelOperation* operation) {
    auto found =
        std::find_if(m_currentOperations.begin(), m_currentOperations.end(),
                     [operation](const RunningOperation& r) { return r.operation.get() == operation; });
    if (found != m_currentOperations.end()) {
        m_currentOperations.erase(found);
    }
}

// Operations -------------------------------------------------------------------------------

bool UIManager::IsAnyPanelLeaving() const {
    // A request counts only while the panel it would hide is still loaded; for a change that is
    // HidePanelId, not PanelId.
    const auto hides = [this](const UIPanelOperation& operation) {
        const bool hide = operation.Type() == OperationType::HidePanel;
        const bool change = operation.Type() == OperationType::ChangePanel;
        return (hide || change) &&
               TryGetPanel(change ? operation.HidePanelId() : operation.PanelId()) != nullptr;
    };
    for (const OperationPtr& queued : m_operationQueue) {
        if (hides(*queued)) return true;
    }
    for (const RunningOperation& running : m_currentOperations) {
        if (hides(*running.operation)) return true;
    }
    for (const auto& [key, loaded] : m_panels) {
        const UIPanel* panel = loaded.panel.Get();
        if (panel != nullptr && panel->State() == UIPanel::PanelState::Hiding) return true;
    }
    return false;
}

bool UIManager::IsGoneOr(const std::string& id, UIPanel::PanelState state) const {
    const UIPanel* panel = TryGetPanel(id);
    // A destroyed panel ends the wait too; otherwise its operation would wait forever and keep its
    // place in m_currentOperations.
    return panel == nullptr || panel->State() == state;
}

// Each drops itself from the running list before it calls back, so that a request made from
// a callback never meets (and interrupts) the request that is calling it.

platform::Routine UIManager::ShowPanelOperation(OperationPtr operation) {
    const UIPanelOperation* op = operation.get();
    // A panel already shown only takes the new data: this path runs no complete action and raises
    // no EventPanelShow.
    if (IsShow(op->PanelId())) {
        TryGetPanel(op->PanelId())->UpdatePanel(op->Data());
        co_await platform::NextFrame();
        DropOperation(op);
        co_return;
    }
    co_await LoadPanel(op->PanelId(), op->Data(), op->InjectContainer());
    UIPanel* panel = TryGetPanel(op->PanelId());
    if (panel == nullptr) {
        DropOperation(op);
        co_return;
    }
    panel->ShowPanel(op->IsInstanceAnim());
    co_await platform::WaitUntil([this, op] { return IsGoneOr(op->PanelId(), UIPanel::PanelState::Show); });
    DropOperation(op);
    if (TryGetPanel(op->PanelId()) == nullptr) co_return;
    if (op->CompleteAction()) op->CompleteAction()();
    EventPanelShow.Invoke(op->PanelId());
}

platform::Routine UIManager::HidePanelOperation(OperationPtr operation) {
    const UIPanelOperation* op = operation.get();
    UIPanel* panel = TryGetPanel(op->PanelId());
    if (panel == nullptr) {
        // Nothing to hide: the request is dropped.
        DropOperation(op);
        co_return;
    }
    panel->HidePanel(op->IsInstanceAnim());
    co_await platform::WaitUntil([this, op] { return IsGoneOr(op->PanelId(), UIPanel::PanelState::Hide); });
    DropOperation(op);
    // The action and the event come before the unloading, so listeners can still find the hidden
    // panel by its id. A panel destroyed during the hide gets neither.
    if (TryGetPanel(op->PanelId()) != nullptr) {
        if (op->CompleteAction()) op->CompleteAction()();
        EventPanelHide.Invoke(op->PanelId());
        // A callback or listener may have shown the panel again meanwhile; then it stays.
        UIPanel* hidden = TryGetPanel(op->PanelId());
        if (hidden != nullptr && hidden->State() == UIPanel::PanelState::Hide) {
            UnloadPanel(op->PanelId());
        }
    }
    co_await platform::NextFrame();
}

platform::Routine UIManager::UpdatePanelOperation(OperationPtr operation) {
    const UIPanelOperation* op = operation.get();
    UIPanel* panel = TryGetPanel(op->PanelId());
    if (panel == nullptr) {
        DropOperation(op);
        co_return;
    }
    panel->UpdatePanel(op->Data());
    DropOperation(op);
    co_await platform::NextFrame();
}

platform::Routine UIManager::ChangePanelOperation(OperationPtr operation) {
    const UIPanelOperation* op = operation.get();
    // The incoming panel is loaded before the outgoing one is touched, so a failed load leaves the
    // outgoing panel as it was.
    co_await LoadPanel(op->PanelId(), op->Data(), op->InjectContainer());
    if (TryGetPanel(op->PanelId()) == nullptr) {
        DropOperation(op);
        co_return;
    }
    if (UIPanel* outgoing = TryGetPanel(op->HidePanelId())) {
        outgoing->HidePanel(op->IsInstanceAnim());
        co_await platform::WaitUntil(
            [this, op] { return IsGoneOr(op->HidePanelId(), UIPanel::PanelState::Hide); });
        // The outgoing panel is unloaded without EventPanelHide; a change reports itself once,
        // through EventPanelChange with the incoming id.
        if (TryGetPanel(op->HidePanelId()) != nullptr) {
            UnloadPanel(op->HidePanelId());
        }
    }
    UIPanel* incoming = TryGetPanel(op->PanelId());
    if (incoming == nullptr) {
        DropOperation(op);
        co_return;
    }
    incoming->ShowPanel(op->IsInstanceAnim());
    co_await platform::WaitUntil([this, op] { return IsGoneOr(op->PanelId(), UIPanel::PanelState::Show); });
    DropOperation(op);
    if (TryGetPanel(op->PanelId()) == nullptr) co_return;
    if (op->CompleteAction()) op->CompleteAction()();
    EventPanelChange.Invoke(op->PanelId());
}

// Loading and unloading --------------------------------------------------------------------

platform::Routine UIManager::LoadPanel(std::string key, std::shared_ptr<UIPanelData> data,
                                       platform::Container* injectContainer) {
    if (UIPanel* loaded = TryGetPanel(key)) {
        loaded->Initialize(std::move(data));
        m_isWaitLoad = false;
        co_return;
    }
    // Holds QueueRoutine, so one panel loads at a time. Each way out below clears it again; an
    // exit that left it set would stop the queue for good.
    m_isWaitLoad = true;
    // What is left of a panel destroyed behind the manager's back.
    if (m_panels.count(key) != 0) UnloadPanel(key);
    std::string why;
    UIPanel* panel = nullptr;
    int32_t order = 1;
    platform::AssetLoader* loader = m_assetsProvider ? m_assetsProvider->Loader() : nullptr;
    if (loader == nullptr) {
        why = "there is no asset loader";
    } else if (loader->Catalog().FindByKey(key) == nullptr) {
        why = "no such panel in the asset catalogue";
    } else {
        // Template handles are kept by key, so a panel shown again reuses its template. A handle
        // that failed is requested anew, which gives a later show another try.
        platform::AssetHandle& cached = m_panelTemplates[key];
        if (!cached.IsValid() || cached.Status() == platform::AssetStatus::Failed) {
            cached = m_assetsProvider->LoadByGuid(key);
        }
        platform::AssetHandle handle = cached;
        if (!m_layerTemplateHandle.IsValid()) {
            m_layerTemplateHandle = m_assetsProvider->LoadByGuid(m_panelLayerTemplate.key);
        }
        platform::AssetHandle layerHandle = m_layerTemplateHandle;
        // The default panel animator loads alongside, so that most panels need no further wait.
        platform::AssetHandle animatorHandle = ControllerHandle(m_panelAnimatorController.key);
        const platform::WaitInstruction loaded = platform::WaitUntil([handle, layerHandle, animatorHandle] {
            return handle.IsDone() && layerHandle.IsDone() && animatorHandle.IsDone();
        });
        co_await loaded;

        const platform::Asset* asset = handle.Get();
        std::shared_ptr<const platform::Template> source =
            asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
        if (source == nullptr) {
            why = asset == nullptr ? handle.Error() : std::string("the asset is not a template");
        } else {
            order = DeclaredPanelOrder(*asset);
            panel = CreatePanel(key, *source, order, injectContainer, why);
        }
    }
    if (panel == nullptr) {
        platform::Log::Error("UIManager: panel '{0}' could not be shown: {1}", key, why);
        m_isWaitLoad = false;
        co_return;
    }
    // Registered and initialised together, once its animators have their controllers.
    const platform::Ref<UIPanel> created(panel);
    // Kept for comparison only: if the panel is destroyed during the wait, RemovePanel still needs
    // its address to take it off the layer.
    const UIPanel* address = panel;
    co_await GiveControllers(*panel);
    panel = created.Get();
    if (panel == nullptr) {
        if (PanelLayer* layer = FindLayer(order)) {
            layer->RemovePanel(address);
            DestroyLayerIfEmpty(layer);
        }
        platform::Log::Error("UIManager: panel '{0}' was destroyed while it was being loaded", key);
        m_isWaitLoad = false;
        co_return;
    }
    // Registration comes first, so code run by Initialize can already find the panel. The queue is
    // released last, so requests queued meanwhile meet a panel that is initialised.
    RegisterPanel(key, *panel, order);
    panel->Initialize(std::move(data));
    m_isWaitLoad = false;
}

UIPanel* UIManager::CreatePanel(const std::string& key, const platform::Template& source, int32_t& order,
                                platform::Container* injectContainer, std::string& why) {
    PanelLayer* layer = GetOrCreateLayer(order, why);
    if (layer == nullptr) return nullptr;
    platform::InstantiateOptions options;
    options.parent = &layer->GetTransform();
    platform::TemplateInstantiator instantiator(*m_registry);
    std::vector<platform::TemplateError> errors;
    platform::Container& container = injectContainer != nullptr ? *injectContainer : *m_container;
    UIPanel* panel = instantiator.InstantiateAs<UIPanel>(source, GetWorld(), container, options, &errors);
    if (panel == nullptr) {
        why = errors.empty() ? std::string("its template makes no panel") : errors.front().ToString();
        DestroyLayerIfEmpty(layer);
        return nullptr;
    }
    // A panel class may choose its order in code rather than in its template.
    if (const int32_t own = panel->GetPanelOrder(); own != order) {
        // With order 1 from the template and 5 from GetPanelOrder, the panel moves to layer 5,
        // layer 1 is destroyed if no panel is listed on it, and order becomes 5. The move has to
        // precede that destruction, as the panel is still a child of layer 1. If layer 5 cannot be
        // made, the panel stays where it is.
        if (PanelLayer* ownLayer = GetOrCreateLayer(own, why)) {
            panel->GetTransform().SetParent(&ownLayer->GetTransform(), false);
            DestroyLayerIfEmpty(layer);
            layer = ownLayer;
            order = own;
        }
    }
    layer->AddPanel(panel);
    panel->SetPanelId(key);
    panel->SetLayer(layer->GetCanvas(), layer->GetCanvasScaler());
    panel->SetUiCamera(m_uiCamera);
    return panel;
}

void UIManager::RegisterPanel(const std::string& key, UIPanel& panel, int32_t order) {
    // The order and the raw address are stored beside the Ref so that UnloadPanel can clear the
    // layer when the panel itself is gone. LoadPanel has removed a stale entry of the key before
    // this, so m_panelOrder gets no duplicate.
    m_panels[key] = LoadedPanel{platform::Ref<UIPanel>(&panel), &panel, order};
    m_panelOrder.push_back(key);
}

platform::AssetHandle UIManager::ControllerHandle(const std::string& key) {
    if (key.empty()) return {};
    auto found = m_controllerHandles.find(key);
    if (found == m_controllerHandles.end()) {
        found = m_controllerHandles.emplace(key, m_assetsProvider->LoadByGuid(key)).first;
    }
    return found->second;
}

platform::Routine UIManager::GiveControllers(UIPanel& panel) {
    // Animators of the panel and of its widgets that came without a controller get the one
    // their entry names, or the default.
    std::vector<const UIPanelAnimator*> entries;
    for (const UIPanelAnimator& entry : panel.Animators()) entries.push_back(&entry);
    for (const UIAnimatedWidget* widget :
         panel.GetGameObject()->GetComponentsInChildren<UIAnimatedWidget>(true)) {
        entries.push_back(&widget->Animator());
    }
    std::vector<std::pair<platform::Animator*, platform::AssetHandle>> pending;
    for (const UIPanelAnimator* entryPtr : entries) {
        const UIPanelAnimator& entry = *entryPtr;
        platform::Animator* animator = entry.GetAnimator();
        if (animator == nullptr || animator->GetController() != nullptr) continue;
        const std::string& key =
            entry.ControllerKey().IsSet() ? entry.ControllerKey().key : m_panelAnimatorController.key;
        if (key.empty()) continue;
        pending.emplace_back(animator, ControllerHandle(key));
    }
    if (pending.empty()) co_return;
    const std::string key = panel.PanelId();
    const platform::Ref<UIPanel> alive(&panel);
    // Waits for each controller requested so far, not only for those of this panel.
    const platform::WaitInstruction loaded = platform::WaitUntil([this] {
        for (const auto& [id, handle] : m_controllerHandles) {
            if (!handle.IsDone()) return false;
        }
        return true;
    });
    co_await loaded;
    // The pending animators belong to the panel and its children, so their pointers must not be
    // touched once it is destroyed. LoadPanel makes the same check afterwards and tidies the
    // layer.
    if (!alive) co_return;
    for (auto& [animator, handle] : pending) {
        const platform::Asset* asset = handle.Get();
        auto controller =
            asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
        // A controller that did not load is logged and skipped; the panel is still registered,
        // with that animator left as it was.
        if (controller == nullptr) {
            platform::Log::Error("UIManager: panel '{0}' has an animator whose controller '{1}' did not load",
                                 key, asset != nullptr ? asset->Entry().Describe() : handle.Error());
            continue;
        }
        animator->SetController(std::move(controller));
    }
}

// The key is taken by value: OnDestroy passes m_panelOrder.back(), and a reference to it would
// dangle when the erase below removes that element.
void UIManager::UnloadPanel(std::string key) {
    auto found = m_panels.find(key);
    if (found == m_panels.end()) return;
    const LoadedPanel loaded = found->second;
    UIPanel* panel = loaded.panel.Get();
    // DeInitialize runs while the panel is still registered and on its layer; the object is
    // destroyed only after the maps and the layer no longer name it.
    if (panel != nullptr) panel->DeInitialize();
    m_panels.erase(key);
    m_panelOrder.erase(std::remove(m_panelOrder.begin(), m_panelOrder.end(), key), m_panelOrder.end());
    PanelLayer* layer = FindLayer(loaded.order);
    if (layer != nullptr) layer->RemovePanel(loaded.address);
    if (panel != nullptr) GetWorld().Destroy(panel->GetGameObject());
    DestroyLayerIfEmpty(layer);
}

PanelLayer* UIManager::GetOrCreateLayer(int32_t order, std::string& why) {
    // FindLayer also gives null for a layer destroyed from outside; the new one then replaces the
    // stale entry in m_layers.
    if (PanelLayer* layer = FindLayer(order)) return layer;
    const platform::Asset* asset = m_layerTemplateHandle.Get();
    std::shared_ptr<const platform::Template> source =
        asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
    if (source == nullptr) {
        why = "the panel layer template '" + m_panelLayerTemplate.key + "' did not load";
        return nullptr;
    }
    platform::InstantiateOptions options;
    options.parent = m_layersRoot;
    platform::TemplateInstantiator instantiator(*m_registry);
    PanelLayer* layer = instantiator.InstantiateAs<PanelLayer>(*source, GetWorld(), *m_container, options);
    if (layer == nullptr) {
        why = "the panel layer template makes no PanelLayer";
        return nullptr;
    }
    // The canvas order set here has to equal the key in m_layers, because DestroyLayerIfEmpty
    // erases by LayerOrder.
    layer->SetLayer(order);
    m_layers[order] = platform::Ref<PanelLayer>(layer);
    return layer;
}

void UIManager::DestroyLayerIfEmpty(PanelLayer* layer) {
    if (layer == nullptr || layer->HasPanel()) return;
    // The entry goes first, while the layer can still be asked for its order; afterwards FindLayer
    // no longer returns it, and the next panel of that order gets a new layer.
    m_layers.erase(layer->LayerOrder());
    GetWorld().Destroy(layer->GetGameObject());
}

}  // namespace skrivo
