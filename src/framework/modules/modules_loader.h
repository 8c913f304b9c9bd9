#pragma once
// Builds the load commands of modules from their loading configurations: the start-up
// sequence (every data model, then every module) and the on-demand load of one module.

#include <functional>
#include <memory>

#include "framework/commands/command.h"
#include "framework/modules/loading_module_config.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class LoaderConfigs;
class LoadModuleByConfigCommand;
using LoadModuleByConfigCommandFactory =
    platform::IFactory<LoadModuleByConfigCommand, const LoadingModuleConfig&, bool>;

class ModulesLoader {
public:
    // Keeps the project container: each loader is built from what it holds then (the command
    // factories, every data model bound so far, the scheduler).
    void Inject(platform::Container& container);

    // One LoadDataCommand per data model in binding order, then one LoadModuleByConfigCommand
    // per configuration of `configs` in list order.
    std::shared_ptr<AbstractCommand> GetModulesLoader(const LoaderConfigs& configs, bool onStart);

    // Loads the module (onStart false); whatever the result, calls `callback` with the
    // configuration at the end of the frame in which the load completed.
    std::shared_ptr<AbstractCommand> GetModuleLoader(
        const std::shared_ptr<LoadingModuleConfig>& config,
        std::function<void(const LoadingModuleConfig&)> callback);

    // Starts unloading the scene through the scene loader.
    void UnloadScene(const std::string& name);

private:
    platform::Container* m_container = nullptr;
};

}  // namespace skrivo
