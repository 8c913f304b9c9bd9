#pragma once
// A state behaviour of an animator inside a module: the module's installation binds it in the
// module container as its own class and the interfaces it lists, from the instance the state
// machine holds, so the module's other parts can be given it.
//
//   class ShowingState final : public ModuleStateBehaviour<ShowingState, IShowingState> { ... };
//   moduleContainer.Resolve<ShowingState>(); moduleContainer.Resolve<IShowingState>();

#include "platform/animation/state_machine.h"
#include "platform/core/container.h"

namespace skrivo {

class IModuleStateBehaviour {
public:
    virtual ~IModuleStateBehaviour() = default;
    virtual void BindInModule(platform::Container& container) = 0;
};

template <typename Self, typename... Interfaces>
class ModuleStateBehaviour : public platform::StateMachineBehaviour,
                             public IModuleStateBehaviour,
                             public Interfaces... {
public:
    void BindInModule(platform::Container& container) override {
        container.Bind<Self, Interfaces...>().FromInstance(static_cast<Self*>(this));
    }
};

}  // namespace skrivo
