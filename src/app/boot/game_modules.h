#pragma once
// The code modules of this game, each registered from its own folder: the installers and
// validators that the "LoaderConfigs" asset may name. Adding a module adds its Register...
// call here and its configuration to that asset.

#include <memory>

#include "framework/modules/module_types.h"

namespace skrivo {

class GameCoreConfig;

// `gameCore` is the configuration the game-core module's installer binds.
ModuleTypes GameModuleTypes(std::shared_ptr<GameCoreConfig> gameCore);

}  // namespace skrivo
