#pragma once
// Makes the render components that templates may name known to a component registry.

namespace platform {

class ComponentRegistry;

// "Camera", "Light", "MeshFilter", "MeshRenderer", "TrailRenderer", "LineRenderer",
// "ParticleSystem" and "SceneEnvironment". Renderers' material assets are taken from the
// RenderResources bound in the instantiating container.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace platform
