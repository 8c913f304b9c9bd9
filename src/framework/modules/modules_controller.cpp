/*
 * Shows and hides modules by name and keeps the registry in step with module containers as they
 * come and go. A show request passes the configuration's validator, then runs a command whose
 * completion looks the module up and shows it; a module that had to be loaded has registered
 * itself in between through AddModuleFromContainer. Hiding may go on to dispose the module's
 * container, which leads back into RemoveModule. Inject has to run first, because configuration
 * lookups and loads use what it resolves.
 */
#include "framework/modules/modules_controller.h"

#include <stdexcept>

#include "framework/commands/waiters.h"
#include "framework/modules/depended_ui.h"
#include "framework/modules/module.h"
#include "framework/modules/module_view.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scheduler.h"

namespace skrivo {

ModulesController::ModulesController() = default;
ModulesController::~ModulesController() = default;

void ModulesController::Inject(platform::Container& container) {
    m_loaderConfigs = container.Resolve<LoaderConfigs>();
    m_macroCommandsFactory = container.Resolve<MacroCommandsFactory>();
    m_actionCommandFactory = container.Resolve<ActionCommandFactory>();
    WaitersController = container.Resolve<IWaitersController>();
    m_loader.Inject(container);
}

// Walks the whole list instead of stopping at the first match, so that a second entry with the
// same name raises std::logic_error rather than being hidden by list order. Null entries are
// skipped.
std::shared_ptr<LoadingModuleConfig> ModulesController::FindConfig(std::string_view moduleName) const {
    std::shared_ptr<LoadingModuleConfig> found;
    for (const auto& config : m_loaderConfigs->m_configs) {
        if (config && config->m_name == moduleName) {
            if (found) {
                throw std::logic_error(
                    platform::Format("two loading configurations are named '{0}'", moduleName));
            }
            found = config;
        }
    }
    return found;
}

std::shared_ptr<LoadingModuleConfig> ModulesController::MainModuleConfig() const {
    return m_loaderConfigs->m_mainModuleConfig;
}

bool ModulesController::IsCanShow(std::string_view moduleName,
                                  const std::shared_ptr<AbstractArgs>& args) const {
    const std::shared_ptr<LoadingModuleConfig> config = FindConfig(moduleName);
    // Refusing an unknown name here is what lets TryShowModule dereference its own lookup of the
    // same name afterwards.
    if (!config) {
        return false;
    }
    if (!config->m_validator) {
        return true;
    }
    return config->m_validator->CanShow(args);
}

bool ModulesController::TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args) {
    if (!IsCanShow(moduleName, args)) {
        return false;
    }
    // A module that is not registered and whose configuration names neither a template nor a
    // scene can never be shown: answering true would leave the caller waiting for its hide.
    const std::shared_ptr<LoadingModuleConfig> config = FindConfig(moduleName);
    if (m_container.TryGetModule(moduleName) == nullptr && !config->IsAssetRefValid() &&
        config->m_scenes.empty()) {
        return false;
    }
    // The callback keeps args alive and looks the module up only when it runs, because a module
    // that must be loaded has no registry entry yet. The load's result is not passed in, so a load
    // that registers nothing ends in the error line although the caller was already told true.
    auto loader = GetModuleLoader(moduleName, [this, args](const LoadingModuleConfig& loaded) {
        if (Module* module = m_container.TryGetModule(loaded.m_name)) {
            module->Show(args);
        } else {
            platform::Log::Error("Module '{0}' was loaded but did not register; it is not shown",
                                 loaded.m_name);
        }
    });
    // Stored before Execute, because the command of a registered module completes inside that call
    // and its handler must find the entry to erase. The handler compares a raw pointer; capturing
    // the shared_ptr would make the command own itself through its handler.
    m_pendingLoads.push_back(loader);
    AbstractCommand* started = loader.get();
    loader->AddCompleted(ICommand::CompletedHandler([this, started](ICommand&, bool) {
        std::erase_if(m_pendingLoads, [started](const auto& pending) { return pending.get() == started; });
    }));
    loader->Execute();
    return true;
}

bool ModulesController::TryShowModule(const LoadingModuleConfig& config, std::shared_ptr<AbstractArgs> args) {
    return TryShowModule(config.m_name, std::move(args));
}

void ModulesController::ShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args) {
    TryShowModule(moduleName, std::move(args));
}

std::shared_ptr<AbstractCommand> ModulesController::GetModuleLoader(
    std::string_view moduleName, std::function<void(const LoadingModuleConfig&)> callback) {
    std::shared_ptr<LoadingModuleConfig> config = FindConfig(moduleName);
    // A registered module needs no load, so its callback runs inside Execute, without the
    // end-of-frame delay of the loader's path. Both paths dereference the configuration, so the
    // name must have one.
    if (m_container.TryGetModule(moduleName) != nullptr) {
        auto command =
            m_actionCommandFactory->Create([](std::function<void(bool)> complete) { complete(true); });
        command->AddCompleted(
            ICommand::CompletedHandler([config, callback](ICommand&, bool) { callback(*config); }));
        return command;
    }
    return m_loader.GetModuleLoader(config, std::move(callback));
}

void ModulesController::TryHideModule(std::string_view moduleName) {
    TryHideModule(&m_container.GetModule(moduleName));
}

void ModulesController::TryHideModule(Module* module) {
    if (module != nullptr && module->IsShowed.Value()) {
        HideModule(*module);
    }
}

void ModulesController::HideModule(std::string_view moduleName) {
    HideModule(m_container.GetModule(moduleName));
}

void ModulesController::HideModule(Module& module) {
    module.Hide();
    // The lookup uses the module's TypeName, so an unload happens only when that equals a
    // configuration's name. After an unload the caller must no longer use the module reference.
    const std::shared_ptr<LoadingModuleConfig> config = FindConfig(module.TypeName());
    if (config && config->UnloadOnHide()) {
        Unload(module, *config);
    }
}

void ModulesController::Unload(Module& module, const LoadingModuleConfig& config) {
    if (config.IsAssetRefValid()) {
        // Context and root are read up front, so the module is not touched after its container is
        // disposed. The climb ends at the topmost ancestor: for a module on C under B under A, the
        // object destroyed is A.
        platform::Container* context = module.Context;
        platform::GameObject* root = module.GetGameObject();
        while (root->GetTransform().GetParent() != nullptr) {
            root = root->GetTransform().GetParent()->GetGameObject();
        }
        // The container goes first: its Registrator removes the module while it is still alive.
        if (context != nullptr) {
            context->Dispose();
        }
        root->GetWorld().Destroy(root);
        const_cast<ModuleAssetReference&>(config.m_moduleRef).ReleaseAsset();
    }
    for (const SceneLoadingSettings& scene : config.m_scenes) {
        m_loader.UnloadScene(scene.m_name);
    }
}

std::shared_ptr<AbstractCommand> ModulesController::GetModulesLoader(bool onStart) {
    return m_loader.GetModulesLoader(*m_loaderConfigs, onStart);
}

std::shared_ptr<AbstractCommand> ModulesController::GetWaitersLoader() {
    return WaitersController->GetWaitersLoader();
}

void ModulesController::AddModuleFromContainer(platform::Container& context) {
    std::vector<std::shared_ptr<Module>> modules = context.ResolveAll<Module>();
    if (modules.empty()) {
        platform::Log::Error("A module container was registered without a module; it is ignored");
        return;
    }
    // Several modules are reported but not refused: the first one resolved is registered and the
    // others stay out of the registry.
    if (modules.size() > 1) {
        std::string names;
        for (const auto& module : modules) {
            names += (names.empty() ? "" : ", ") + module->TypeName();
        }
        platform::Log::Error("Found many modules for {0} that: {1}", std::hash<const void*>{}(&context),
                             names);
    }
    skrivo::Container record;
    record.Module = modules.front().get();
    auto views = context.ResolveAll<ModuleViewBase>();
    record.View = views.empty() ? nullptr : views.front().get();
    auto uis = context.ResolveAll<DependedUiBase>();
    record.Ui = uis.empty() ? nullptr : uis.front().get();
    // Add precedes the subscription so that a duplicate name, which makes it throw, leaves no
    // subscription behind. The record holds raw pointers, so the entry must be removed before the
    // module dies.
    m_container.Add(record, context);

    Module* module = record.Module;
    m_subscribes[module] = module->IsShowed.SubscribeSkipCurrent([this, module](const bool& showed) {
        if (showed) {
            OnModuleShowEvent.Invoke(*module);
        } else {
            OnModuleHideEvent.Invoke(*module);
        }
    });
    // Raised last, so a handler already finds the module in the registry, and a show it starts is
    // reported.
    ModuleAddedEvent.Invoke(*module);
}

void ModulesController::RemoveModule(platform::Container& context) {
    Module* module = m_container.GetModule(context);
    // A container that AddModuleFromContainer ignored also ends up here, since its Registrator
    // still counts itself as registered.
    if (module == nullptr) {
        return;
    }
    // Handlers run while the module is still registered; its subscription and registry entry are
    // dropped afterwards.
    ModuleRemoveEvent.Invoke(*module);
    auto it = m_subscribes.find(module);
    if (it != m_subscribes.end()) {
        it->second.Dispose();
        m_subscribes.erase(it);
    }
    m_container.Remove(context);
}

}  // namespace skrivo
