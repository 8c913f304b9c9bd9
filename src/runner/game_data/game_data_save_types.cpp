/*
 * Enters the pencil skin class in the JSON registry under its saved name.
 */
#include "runner/game_data/game_data_save_types.h"

#include "runner/game_data/pencil_item.h"

namespace skrivo {

void RegisterGameDataSaveTypes(platform::JsonTypeRegistry& registry) {
    registry.Register<PencilItem>("PencilItem, game-main");
}

}  // namespace skrivo
