#include "ui/ui_installer.h"

#include "platform/animation/animation_property_registry.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/ui_registration.h"
#include "ui/ui_manager.h"

namespace skrivo {

UIManager* UiInstaller::InstallBindings(platform::Container& container) {
    if (m_managerTemplate == nullptr) {
        platform::Log::Error("UiInstaller: there is no panel manager template; no panel can be shown");
        return nullptr;
    }
    // Panel animations fade canvas groups and move elements: the animators and clip players
    // made with this container find those properties next to the built-in ones.
    if (!container.TryResolve<platform::AnimationPropertyRegistry>()) {
        auto properties = std::make_shared<platform::AnimationPropertyRegistry>();
        platform::RegisterUiAnimationProperties(*properties);
        container.Bind<platform::AnimationPropertyRegistry>().FromInstance(properties);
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
