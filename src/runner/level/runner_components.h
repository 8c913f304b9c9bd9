#pragma once
// Makes the runner level's components known to templates by their class names.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterRunnerComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
