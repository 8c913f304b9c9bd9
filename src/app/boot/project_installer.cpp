/*
 * Puts the services handed over by the caller into the container as existing instances, then adds
 * the properties that interface animations use.
 */
#include "app/boot/project_installer.h"

#include "platform/assets/asset_loader.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "ui/ui_registration.h"

namespace skrivo {

void ProjectInstaller::InstallBindings(platform::Container& container, const ProjectServices& services) {
    // Tested before the first Bind, so this error leaves the container as it was. Both are raw
    // pointers, so the caller must keep their objects alive while the container's users can reach
    // them.
    if (services.world == nullptr || services.scheduler == nullptr) {
        throw platform::ContainerError("ProjectInstaller needs the World and its frame scheduler");
    }
    container.Bind<platform::World>().FromInstance(services.world);
    container.Bind<platform::IPreferences>().FromInstance(services.preferences);
    container.Bind<platform::Scheduler>().FromInstance(services.scheduler);
    container.Bind<platform::AssetLoader>().FromInstance(services.assetLoader);
    container.Bind<platform::ComponentRegistry>().FromInstance(services.componentRegistry);
    BindUiAnimationProperties(container);
}

}  // namespace skrivo
