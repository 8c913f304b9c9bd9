#pragma once
// The visual part of a meta module: bound under ModuleViewBase in the module's container and
// given the module it shows.

#include <memory>
#include <typeindex>

#include "framework/modules/base_module.h"

namespace skrivo {

class Module;

class ModuleViewBase : public BaseModule {
public:
    // The module of the same container, injected.
    skrivo::Module* BaseModule = nullptr;

protected:
    std::type_index BaseClass() const override { return typeid(ModuleViewBase); }
    void BindBase(platform::Container& container, const std::string* id) override;
    void OnInject(platform::Container& container) override;
};

// The view of a module of class TModule.
template <typename TModule>
class ModuleView : public ModuleViewBase {
public:
    TModule* Module() const { return dynamic_cast<TModule*>(BaseModule); }
};

template <typename TModule>
class ModuleViewWithArgs : public ModuleView<TModule> {
public:
    const std::shared_ptr<typename TModule::Args_t>& Args() const { return this->Module()->Args; }
};

}  // namespace skrivo
