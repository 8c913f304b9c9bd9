#pragma once
// The game-flow components that templates and scenes may name.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

// "LevelInfo" (the placeholder levels' controller) and "LevelLoader".
void RegisterGameFlowComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
