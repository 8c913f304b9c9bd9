#pragma once
// The save-format names of the game's own item classes.

#include "platform/core/json_archive.h"

namespace skrivo {

// Registers PencilItem as "PencilItem, game-main".
void RegisterGameDataSaveTypes(platform::JsonTypeRegistry& registry);

}  // namespace skrivo
