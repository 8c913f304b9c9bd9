/*
 * Binds a view under ModuleViewBase and links it to its module.
 */
#include "framework/modules/module_view.h"

#include "framework/modules/module.h"
#include "platform/core/container.h"

namespace skrivo {

void ModuleViewBase::BindBase(platform::Container& container, const std::string* id) {
    if (id != nullptr) {
        container.Bind<ModuleViewBase>().WithId(*id).FromInstance(this);
    } else {
        container.Bind<ModuleViewBase>().FromInstance(this);
    }
}

// Module must already be bound when the view is injected; only a bare pointer is kept.
void ModuleViewBase::OnInject(platform::Container& container) {
    BaseModule = container.Resolve<Module>().get();
}

}  // namespace skrivo
