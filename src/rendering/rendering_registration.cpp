/*
 * Ties three component types to their registered names in a single call, on whichever registry the
 * caller passes in.
 */
#include "rendering/rendering_registration.h"

#include "platform/templates/component_registry.h"
#include "rendering/light_settings.h"
#include "rendering/vertex_animation_shifter.h"
#include "rendering/vignette_renderer.h"

namespace skrivo {

void RegisterRenderingComponents(platform::ComponentRegistry& registry) {
    registry.Register<LightSettings>("LightSettings");
    registry.Register<VignetteRenderer>("VignetteRenderer");
    registry.Register<VertexAnimationShifter>("VertexAnimationShifter");
}

}  // namespace skrivo
