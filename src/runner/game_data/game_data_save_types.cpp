#include "runner/game_data/game_data_save_types.h"

#include "player_data/save_types.h"
#include "runner/game_data/pencil_item.h"

namespace skrivo {

void RegisterGameDataSaveTypes(platform::JsonTypeRegistry& registry) {
    registry.Register<PencilItem>(std::string(save_types::kPencilItem));
}

}  // namespace skrivo
