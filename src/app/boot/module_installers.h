#pragma once
// The modules loaded at start, in load order: first each module's configuration, then each
// module's installer. The game-core module brings its configuration and its installer (the
// state hub, the level resource loaders and its data model); the meta modules (gifts, shop,
// temporary reward, result screen) bring the bindings of their saved records. Those records
// belong to the save format already, so every start reads and keeps them even before those
// modules play.

#include <memory>

#include "platform/core/container.h"

namespace skrivo {

class GameCoreConfig;

struct ModuleInstallers {
    static void InstallBindings(platform::Container& container,
                                const std::shared_ptr<GameCoreConfig>& gameCore);
};

}  // namespace skrivo
