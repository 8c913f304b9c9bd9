#pragma once
// Makes the meta panel's components known to templates.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterMetaPanelComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
