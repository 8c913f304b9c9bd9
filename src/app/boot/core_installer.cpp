/*
 * Fills the project container with the services that the ads, geo, module and meta installers are
 * added on top of; GameBoot calls it once the scene loader is bound.
 */
#include "app/boot/core_installer.h"

#include "framework/analytics/analytics_log.h"
#include "framework/commands/command.h"
#include "framework/commands/macro_command.h"
#include "framework/commands/waiters.h"
#include "platform/core/signal_bus.h"
#include "player_data/persistence_installer.h"

namespace skrivo {

void CoreInstaller::InstallBindings(platform::Container& container,
                                    const std::optional<std::filesystem::path>& analyticsLog) {
    container.Bind<platform::SignalBus>().AsSingle();

    container.BindFactory<SequenceCommand>();
    container.BindFactory<ParallelCommand>();
    // Bound under both the interface and the concrete class, so either lookup reaches the one
    // instance.
    container.Bind<MacroCommandsFactory, CustomMacroCommandsFactory>()
        .To<CustomMacroCommandsFactory>()
        .AsSingle();

    InstallPersistence(container);

    // This factory takes the action to run as an argument when a command is created.
    container.BindFactory<ActionCommand, ActionCommand::Action>();

    InstallAnalytics(container, analyticsLog);

    container.Bind<IWaitersController, WaitersController>().To<WaitersController>().AsSingle().NonLazy();
}

}  // namespace skrivo
