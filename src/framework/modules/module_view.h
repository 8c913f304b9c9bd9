#pragma once
// The visual part of a meta module: bound under ModuleViewBase in the module's container and
// given the module it shows.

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

}  // namespace skrivo
