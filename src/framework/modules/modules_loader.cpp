/*
 * Builds load commands from what the project container holds at the time of the call and leaves
 * executing them to the caller. Inject must come first, as the other methods resolve through the
 * stored pointer.
 */
#include "framework/modules/modules_loader.h"

#include "framework/commands/macro_command.h"
#include "framework/modules/load_commands.h"
#include "framework/modules/loader_configs.h"
#include "platform/core/container.h"
#include "platform/scene/scheduler.h"
#include "player_data/data_model.h"

namespace skrivo {

void ModulesLoader::Inject(platform::Container& container) {
    m_container = &container;
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModulesLoader(const LoaderConfigs& configs, bool onStart) {
    std::shared_ptr<MacroCommand> sequence =
        m_container->Resolve<MacroCommandsFactory>()->Create(MacroCommandType::Sequence);
    // Data model loaders are added ahead of the module commands, so in this sequence the player
    // data comes before any module.
    for (const auto& model : m_container->ResolveAll<DataModel>()) {
        sequence->Add(model->GetLoader());
    }
    auto factory = m_container->Resolve<LoadModuleByConfigCommandFactory>();
    for (const auto& config : configs.m_configs) {
        sequence->Add(factory->Create(*config, onStart));
    }
    return sequence;
}

std::shared_ptr<AbstractCommand> ModulesLoader::GetModuleLoader(
    const std::shared_ptr<LoadingModuleConfig>& config,
    std::function<void(const LoadingModuleConfig&)> callback) {
    std::shared_ptr<LoadModuleByConfigCommand> command =
        m_container->Resolve<LoadModuleByConfigCommandFactory>()->Create(*config, false);
    platform::Scheduler* scheduler = m_container->Resolve<platform::Scheduler>().get();
    // The success flag is ignored, so the callback must check for itself whether the module
    // arrived. Configuration and callback are captured by value because the command may already be
    // released when the end of the frame comes.
    command->AddCompleted(ICommand::CompletedHandler([config, callback, scheduler](ICommand&, bool) {
        scheduler->EndOfFrame([config, callback] { callback(*config); }).Detach();
    }));
    return command;
}

void ModulesLoader::UnloadScene(const std::string& name) {
    m_container->Resolve<ISceneLoader>()->UnloadScene(name);
}

}  // namespace skrivo
