#pragma once
// The components of the game-flow tools that templates name: the menu panel.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterGameFlowDebugComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
