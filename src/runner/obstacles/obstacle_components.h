#pragma once
// Makes the obstacle components known to templates by their class names.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

// "Glass", "GlassTrigger", "LiquidWobble", "AnimationTrigger", "FallingObject",
// "CupWithPencils", "Stapler", "RotatingObject", "CactusBlendshapesAnimation",
// "MovingObject" and "ProceduralMesh".
void RegisterObstacleComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
