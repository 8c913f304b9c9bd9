#include "runner/obstacles/obstacle_components.h"

#include "platform/templates/component_registry.h"
#include "runner/obstacles/animation_trigger.h"
#include "runner/obstacles/cactus_blendshapes_animation.h"
#include "runner/obstacles/cup_with_pencils.h"
#include "runner/obstacles/glass.h"
#include "runner/obstacles/glass_trigger.h"
#include "runner/obstacles/liquid_wobble.h"
#include "runner/obstacles/moving_object.h"
#include "runner/obstacles/procedural_mesh.h"
#include "runner/obstacles/rotating_object.h"
#include "runner/obstacles/stapler.h"

namespace skrivo {

// Binds eleven component types to the strings that template data uses for them, in one call that
// has to come before such templates are built. The string and the class are separate: renaming a
// class can leave its string alone, while changing a string cuts off the data that still uses the
// old one.
void RegisterObstacleComponents(platform::ComponentRegistry& registry) {
    registry.Register<Glass>("Glass");
    registry.Register<GlassTrigger>("GlassTrigger");
    registry.Register<LiquidWobble>("LiquidWobble");
    registry.Register<AnimationTrigger>("AnimationTrigger");
    // This type has no header of its own name above; its declaration arrives through another of
    // the includes.
    registry.Register<FallingObject>("FallingObject");
    registry.Register<CupWithPencils>("CupWithPencils");
    registry.Register<Stapler>("Stapler");
    registry.Register<RotatingObject>("RotatingObject");
    registry.Register<CactusBlendshapesAnimation>("CactusBlendshapesAnimation");
    registry.Register<MovingObject>("MovingObject");
    registry.Register<ProceduralMesh>("ProceduralMesh");
}

}  // namespace skrivo
