#pragma once
// The meta core, installed after the modules: the User data model, then every data model that
// binds itself automatically, the asset provider, and the switch that leaves the start-up
// waiters to the loading controller instead of starting them on injection.

#include <memory>

#include "framework/asset_provider/assets_provider.h"
#include "platform/core/container.h"

namespace skrivo {

struct MetaCoreInstaller {
    static void InstallBindings(platform::Container& container,
                                std::shared_ptr<AssetsProvider> assetsProvider);
};

}  // namespace skrivo
