#pragma once
// Makes the render components that templates may name known to a component registry.

namespace platform {

class ComponentRegistry;

// "Camera", "Light" and "TrailRenderer" (its materials are set by code).
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
