#pragma once
// The start-up configuration assets: "CoreLoaderConfigs" (the waiters and the template
// installers, order -100) and "LoaderConfigs" (the module configurations in load order and the
// main module shown when loading ends, order -50).

#include <memory>
#include <vector>

#include "framework/commands/order.h"
#include "framework/commands/waiters.h"
#include "framework/modules/loading_module_config.h"
#include "framework/modules/module_types.h"
#include "platform/core/json.h"

namespace platform {
class AssetCatalog;
class Container;
}  // namespace platform

namespace skrivo {

class CoreLoaderConfigs : public IOrder {
public:
    static constexpr const char* ResourceName = "CoreLoaderConfigs";
    int Order() const override { return -100; }

    // Without duplicates.
    void AddWaiter(std::shared_ptr<Waiting> waiter);
    void RemoveWaiter(const std::shared_ptr<Waiting>& waiter);

    // Itself as an instance; each waiter as IWaiter, queued for injection.
    void InstallBindings(platform::Container& container);

    std::vector<std::shared_ptr<Waiting>> m_waiters;
    // Run on the project container after the waiters: each binds one template-made service.
    std::vector<std::function<void(platform::Container&)>> m_prefabInstallers;
};

class LoaderConfigs : public IOrder {
public:
    static constexpr const char* ResourceName = "LoaderConfigs";
    int Order() const override { return -50; }

    // Itself and ModulesController (single), every module's configurations, every module's
    // installer, the module configurations queued for injection. The meta core follows.
    void InstallBindings(platform::Container& container);

    // Shown when loading ends; may be empty.
    std::shared_ptr<LoadingModuleConfig> m_mainModuleConfig;
    std::vector<std::shared_ptr<LoadingModuleConfig>> m_configs;
};

// Reads the "LoaderConfigs" asset:
//
//   {"m_mainModuleConfig": "GameCoreModule",
//    "m_configs": [{"m_name": "GameCoreModule", "m_loadMode": 2, "m_installer": "GameCoreInstaller",
//                   "m_scenes": [{"m_name": "GameCore", "m_mode": "Additive"}]},
//                  {"m_name": "GiftsModule", "m_moduleRef": "<template key>",
//                   "m_validator": {"type": "GiftsModuleValidator", ...its fields}}]}
//
// A module configuration that cannot be read (not an object, no name, a name given twice, an
// unknown installer or validator, a template key the catalogue does not have, a wrong field)
// logs one error line naming the module and is left out: the other modules load as usual. A
// main module that is not among the configurations is logged and left empty.
std::shared_ptr<LoaderConfigs> ReadLoaderConfigs(const platform::Json& json, const ModuleTypes& types,
                                                 const platform::AssetCatalog* catalog);

}  // namespace skrivo
