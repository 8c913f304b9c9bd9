#pragma once
// Registers the upgrade panel's components with the component registry.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterUpgradesComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
