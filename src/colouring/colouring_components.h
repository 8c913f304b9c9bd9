#pragma once
// Makes the colouring components known to templates by their class names.
namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

// "ColoringPart", "ColoringPartMesh", "TestColoringController", "TestColoringManager",
// "BakeMaterial" and the controllers and manager of the colouring phase.
void RegisterColouringComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
