/*
 * Binds each render component type to the string under which a ComponentRegistry knows it, in a
 * single function that keeps no state. Templates refer to components by these strings, so renaming
 * one here breaks the templates that still use the old name.
 */
#include "platform/render/render_components.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_environment.h"
#include "platform/render/trail_renderer.h"
#include "platform/templates/component_registry.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<SceneEnvironment>("SceneEnvironment");
}

}  // namespace platform
