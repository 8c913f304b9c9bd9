#pragma once
// The panel data records of module interfaces: a module's start panel receives its module (and
// the module's arguments) through them, and the panels over such data read them back.

#include <memory>

#include "framework/modules/module.h"
#include "ui/ui_panel.h"
#include "ui/ui_panel_data.h"

namespace skrivo {

class ModuleUiPanelData : public UIPanelData {
public:
    explicit ModuleUiPanelData(skrivo::Module* module) : ModuleBase(module) {}
    skrivo::Module* ModuleBase;
};

template <typename TModule>
class ModuleUiPanelDataOf : public ModuleUiPanelData {
public:
    explicit ModuleUiPanelDataOf(TModule* module) : ModuleUiPanelData(module), Module(module) {}
    TModule* Module;
};

template <typename TModule>
class ModuleWithArgsUiPanelData : public ModuleUiPanelDataOf<TModule> {
public:
    explicit ModuleWithArgsUiPanelData(TModule* module)
        : ModuleUiPanelDataOf<TModule>(module), Args(module != nullptr ? module->Args : nullptr) {}
    std::shared_ptr<typename TModule::Args_t> Args;
};

// A panel over a module's data.
template <typename TModule>
class ModuleUiPanel : public UiPanel<ModuleUiPanelDataOf<TModule>> {
public:
    TModule* Module() const { return this->Data() ? this->Data()->Module : nullptr; }
};

template <typename TModule>
class UiPanelWithArgs : public UiPanel<ModuleWithArgsUiPanelData<TModule>> {
public:
    TModule* Module() const { return this->Data() ? this->Data()->Module : nullptr; }
    std::shared_ptr<typename TModule::Args_t> Args() const {
        return this->Data() ? this->Data()->Args : nullptr;
    }
};

}  // namespace skrivo
