/*
 * Ties the two component names to their classes; the strings must match those used in the data.
 */
#include "game_flow/game_flow_components.h"

#include "game_flow/level_info.h"
#include "game_flow/level_loader.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterGameFlowComponents(platform::ComponentRegistry& registry) {
    registry.Register<LevelInfo>("LevelInfo");
    registry.Register<LevelLoader>("LevelLoader");
}

}  // namespace skrivo
