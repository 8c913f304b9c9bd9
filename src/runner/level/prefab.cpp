/*
 * Turns a template reference into a live object. The container supplies the loaded assets and the
 * component registry, the assets supply the template, and an instantiator builds it in the given
 * world.
 */
#include "runner/level/prefab.h"

#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

platform::GameObject* InstantiatePrefab(platform::Container& container, platform::World& world,
                                        const platform::AssetRef& prefab,
                                        const platform::InstantiateOptions& options, std::string_view user) {
    // TryResolve lets a container without these services end in the logged error below, with
    // nothing created.
    auto assets = container.TryResolve<platform::LoadedAssets>();
    auto registry = container.TryResolve<platform::ComponentRegistry>();
    if (!assets || !registry) {
        platform::Log::Error("{0}: no loaded assets or component registry to create '{1}' from", user,
                             prefab.key);
        return nullptr;
    }
    auto source = assets->Object<const platform::Template>(prefab, "template", user);
    if (!source) return nullptr;
    platform::TemplateInstantiator instantiator(*registry);
    return instantiator.Instantiate(*source, world, container, options);
}

}  // namespace skrivo
