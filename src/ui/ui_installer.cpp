#include "ui/ui_installer.h"

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "ui/ui_manager.h"

namespace skrivo {

UIManager* UiInstaller::InstallBindings(platform::Container& container) {
    if (m_managerTemplate == nullptr) {
        platform::Log::Error("UiInstaller: there is no panel manager template; no panel can be shown");
        return nullptr;
    }
    auto registry = container.Resolve<platform::ComponentRegistry>();
    platform::TemplateInstantiator instantiator(*registry);
    // Bound before the instance wakes, so that nothing made with it finds the container without
    // it; undone when the template fails.
    UIManager* manager = instantiator.InstantiateAs<UIManager>(*m_managerTemplate, m_world, container);
    if (manager == nullptr) {
        platform::Log::Error("UiInstaller: the template '{0}' makes no UIManager; no panel can be shown",
                             m_managerTemplate->File());
        return nullptr;
    }
    container.Bind<UIManager>().FromInstance(manager);
    return manager;
}

}  // namespace skrivo
