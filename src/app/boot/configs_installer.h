#pragma once
// Binds the game's shared configurations, installed after the modules and the meta core:
// each under its own class (and as a RemoteConfig when remote values may set it), queued for
// injection. The game-core configuration belongs to its module (see module_installers.h).

#include "app/boot/game_configs.h"
#include "platform/core/container.h"

namespace skrivo {

struct ConfigsInstaller {
    static void InstallBindings(platform::Container& container, const GameConfigs& configs);
};

}  // namespace skrivo
