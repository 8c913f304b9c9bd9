#pragma once
// The one service through which the game shows and hides meta modules by name. It loads a
// module on demand from its loading configuration, asks the configuration's validator whether
// it may be shown, shows it with an argument record, reports show and hide events, and unloads
// it on hide when its configuration says so. Which module follows which is the caller's
// business: the result screen chains them on TryShowModule's answer and OnModuleHideEvent.
//
//   if (!modules.TryShowModule("GiftsModule")) NextScreen();   // refused or unknown
//   modules.OnModuleHideEvent.Add(...);                        // the shown module was hidden

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/commands/command.h"
#include "framework/commands/macro_command.h"
#include "framework/modules/abstract_args.h"
#include "framework/modules/loader_configs.h"
#include "framework/modules/modules_container.h"
#include "framework/modules/modules_loader.h"
#include "platform/core/events.h"
#include "platform/core/reactive.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class IWaitersController;

class ModulesController final : public IModulesController {
public:
    ModulesController();
    ~ModulesController() override;

    // Takes LoaderConfigs, the command factories and the waiters controller, and
    // hands the same container to the loader.
    void Inject(platform::Container& container);

    // False (and nothing else happens) when IsCanShow refuses. Otherwise the module is shown
    // with `args`: during this call when it is registered, at the end of the frame in which its
    // load completes when it had to be loaded.
    bool TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args = nullptr) override;
    bool TryShowModule(const LoadingModuleConfig& config, std::shared_ptr<AbstractArgs> args = nullptr);
    [[deprecated("use TryShowModule")]] void ShowModule(std::string_view moduleName,
                                                        std::shared_ptr<AbstractArgs> args = nullptr);

    // False for an unknown module name; true when its configuration has no validator; else
    // the validator's answer. Two configurations with one name are a programming error.
    bool IsCanShow(std::string_view moduleName, const std::shared_ptr<AbstractArgs>& args = nullptr) const;

    // Hide only a shown module. An unknown name raises the not-found error.
    void TryHideModule(std::string_view moduleName);
    void TryHideModule(Module* module);
    // Hide at once, then unload when the configuration says UnloadOnHide.
    void HideModule(std::string_view moduleName);
    void HideModule(Module& module);

    // The start-up load: a load command per data model, then one per module configuration
    // (with onStart, so only those marked LoadOnStart load).
    std::shared_ptr<AbstractCommand> GetModulesLoader(bool onStart);
    std::shared_ptr<AbstractCommand> GetWaitersLoader();

    // Called by a module container's Registrator.
    void AddModuleFromContainer(platform::Container& context);
    void RemoveModule(platform::Container& context);

    ModulesContainer& Container() { return m_container; }
    const ModulesContainer& Container() const { return m_container; }
    ModulesLoader& Loader() { return m_loader; }
    // The loader configuration's main module; null when none is set.
    std::shared_ptr<LoadingModuleConfig> MainModuleConfig() const;
    // The configuration named `moduleName`; null when there is none.
    std::shared_ptr<LoadingModuleConfig> FindConfig(std::string_view moduleName) const;

    platform::Event<Module&> ModuleAddedEvent;
    platform::Event<Module&> ModuleRemoveEvent;
    platform::Event<Module&> OnModuleShowEvent;
    platform::Event<Module&> OnModuleHideEvent;

private:
    std::shared_ptr<AbstractCommand> GetModuleLoader(
        std::string_view moduleName, std::function<void(const LoadingModuleConfig&)> callback);
    void Unload(Module& module, const LoadingModuleConfig& config);

    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::shared_ptr<MacroCommandsFactory> m_macroCommandsFactory;
    std::shared_ptr<ActionCommandFactory> m_actionCommandFactory;
    std::shared_ptr<IWaitersController> WaitersController;
    std::map<const Module*, platform::Subscription> m_subscribes;
    // Loads started by TryShowModule, held until they complete.
    std::vector<std::shared_ptr<AbstractCommand>> m_pendingLoads;
    ModulesContainer m_container;
    ModulesLoader m_loader;
};

}  // namespace skrivo
