#pragma once
// The interface part of a meta module: bound under DependedUiBase in the module's container.
// It follows the shown state of the object it depends on (its module, or its module's view)
// and, while shown, keeps its start panel up through the panel manager with a panel data
// record that carries the module (and its arguments).
//
//   class GiftsUi final : public ModuleBindings<GiftsUi, ModuleUi<GiftsModule>> {};
//   // template: {"type": "GiftsUi", "m_startPanelRef": "<panel key>"}

#include <memory>
#include <stdexcept>
#include <typeindex>

#include "framework/asset_provider/asset_reference.h"
#include "framework/modules/base_module.h"
#include "framework/modules/module.h"
#include "framework/modules/module_ui_panel_data.h"
#include "framework/modules/module_view.h"
#include "platform/core/container.h"
#include "ui/ui_panel_data.h"

namespace skrivo {

class UIManager;

class DependedUiBase : public BaseModule {
public:
    // Its asset id is the key of the panel shown while this part is shown.
    PanelAssetReference m_startPanelRef;
    // The panel manager, injected.
    std::shared_ptr<skrivo::UIManager> UiManager;

protected:
    std::type_index BaseClass() const override { return typeid(DependedUiBase); }
    void BindBase(platform::Container& container, const std::string* id) override;
    void OnInject(platform::Container& container) override;

    // Shows the start panel (when its reference holds a valid key) with CreatePanelData.
    void OnShow() override;
    void OnHide() override;
    virtual std::shared_ptr<UIPanelData> CreatePanelData() { return std::make_shared<UIPanelData>(); }

    // Follows `showed` (a module's or a view's IsShowed) from OnInit on, for the part's life.
    void FollowShownState(const platform::ReactiveProperty<bool>& showed);
};

// Depends on an object of class TDepend bound in the same module container.
template <typename TDepend, typename TDependBase>
class DependedUi : public DependedUiBase {
public:
    TDepend* DependObject = nullptr;

protected:
    void OnInject(platform::Container& container) override {
        DependedUiBase::OnInject(container);
        DependObject = dynamic_cast<TDepend*>(container.Resolve<TDependBase>().get());
        if (DependObject == nullptr) {
            throw platform::ContainerError("the interface part depends on a " +
                                           platform::TypeName<TDepend>() +
                                           ", which its module container does not hold");
        }
    }
    void OnInit() override {
        DependedUiBase::OnInit();
        FollowShownState(DependObject->IsShowed);
    }
};

// The interface of a module.
template <typename TModule>
class ModuleUi : public DependedUi<TModule, skrivo::Module> {
public:
    TModule* Module() const { return this->DependObject; }

protected:
    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleUiPanelDataOf<TModule>>(Module());
    }
};

template <typename TModule>
class ModuleUiWithArgs : public ModuleUi<TModule> {
public:
    const std::shared_ptr<typename TModule::Args_t>& Args() const { return this->Module()->Args; }

protected:
    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleWithArgsUiPanelData<TModule>>(this->Module());
    }
};

// The interface of a module's view.
template <typename TView, typename TModule>
class ViewUi : public DependedUi<TView, ModuleViewBase> {
public:
    TView* View() const { return this->DependObject; }
    TModule* Module() const { return dynamic_cast<TModule*>(View()->BaseModule); }
};

template <typename TView, typename TModule>
class ViewUiWithArgs : public ViewUi<TView, TModule> {
public:
    const std::shared_ptr<typename TModule::Args_t>& Args() const { return this->Module()->Args; }
};

}  // namespace skrivo
