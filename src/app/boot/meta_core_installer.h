#pragma once
// The meta core, installed after the modules: the User data model, then every data model that
// binds itself automatically (with the "$type" names of their item classes), the load command
// factories of data and modules, the asset provider, and the switch that leaves the start-up
// waiters to the loading controller instead of starting them on injection.

#include <memory>

#include "framework/asset_provider/assets_provider.h"
#include "platform/core/container.h"

namespace skrivo {

struct MetaCoreInstaller {
    static void InstallBindings(platform::Container& container,
                                std::shared_ptr<AssetsProvider> assetsProvider);

    // The data models alone (and so their part of the save format), as InstallBindings binds
    // them: also used to read the save format without starting the game.
    static void BindDataModels(platform::Container& container);
};

}  // namespace skrivo
