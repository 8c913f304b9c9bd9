#pragma once
// The code modules of this game, each registered from its own folder: the installers and
// validators that the "LoaderConfigs" asset may name. Adding a module adds its Register...
// call here and its configuration to that asset.

#include "framework/modules/module_types.h"

namespace skrivo {

struct GameConfigs;

// `configs` holds the configurations the modules' installers bind (the game core's, the
// result screen's...).
ModuleTypes GameModuleTypes(const GameConfigs& configs);

}  // namespace skrivo
