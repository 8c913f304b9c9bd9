#include "platform/render/render_components.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/trail_renderer.h"
#include "platform/templates/component_registry.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<TrailRenderer>("TrailRenderer");
}

}  // namespace platform
