#pragma once
// Binds the engine services the game reaches through the project container: the saved
// preferences, the World and its frame scheduler, the asset loader and the component registry that
// templates are read with.

#include <memory>

#include "platform/core/container.h"

namespace platform {
class AssetLoader;
class ComponentRegistry;
class IPreferences;
class Scheduler;
class World;
}  // namespace platform

namespace skrivo {

struct ProjectServices {
    std::shared_ptr<platform::IPreferences> preferences;
    // Not owned: the World of the run and its scheduler, which outlive the container's users.
    platform::World* world = nullptr;
    platform::Scheduler* scheduler = nullptr;
    std::shared_ptr<platform::AssetLoader> assetLoader;
    std::shared_ptr<platform::ComponentRegistry> componentRegistry;
};

struct ProjectInstaller {
    // Every service must be given; a missing one is a programming error (ContainerError).
    static void InstallBindings(platform::Container& container, const ProjectServices& services);
};

}  // namespace skrivo
