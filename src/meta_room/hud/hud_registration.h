#pragma once
// Registers the HUD's components with the component registry.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterHudComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
