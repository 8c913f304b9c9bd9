#pragma once
// Registers the tutorial hint's components with the component registry.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterTutorialComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
