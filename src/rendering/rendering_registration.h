#pragma once
// Registers the scene rendering helpers with the component registry: "LightSettings",
// "VignetteRenderer" and "VertexAnimationShifter".

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterRenderingComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
