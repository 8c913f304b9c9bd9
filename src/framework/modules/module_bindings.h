#pragma once
// How a module part class binds itself in its module container besides its base class: as its
// own class and the interfaces it lists (which it derives from), and as its direct base when that is a
// concrete class below the part's base class.
//
//   class TestModule final : public ModuleBindings<TestModule, Module, ILoadingWaiter> { ... };
//   container.Resolve<TestModule>(); container.Resolve<ILoadingWaiter>();

#include <type_traits>

#include "framework/modules/base_module.h"
#include "platform/core/container.h"

namespace skrivo {

class Module;
class ModuleViewBase;
class DependedUiBase;

template <typename Self, typename Base, typename... Interfaces>
class ModuleBindings : public Base, public Interfaces... {
public:
    using Base::Base;

protected:
    void BindInherited(platform::Container& container) override {
        Self* self = static_cast<Self*>(this);
        container.Bind<Self, Interfaces...>().FromInstance(self);
        this->OnBindingInherited();
        constexpr bool baseIsRoot = std::is_same_v<Base, Module> || std::is_same_v<Base, ModuleViewBase> ||
                                    std::is_same_v<Base, DependedUiBase>;
        if constexpr (!baseIsRoot && !std::is_abstract_v<Base>) {
            container.Bind<Base>().FromInstance(static_cast<Base*>(self));
            this->OnBindingInherited();
        }
    }
};

}  // namespace skrivo
