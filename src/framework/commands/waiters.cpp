/*
 * Gathers the commands of the bound waiters into one sequence and keeps it in m_waitersLoader.
 * Inject fills the public fields and calls Init, which builds early when AutoStart allows it;
 * otherwise the first GetWaitersLoader builds. Both go through BuildLoader, so a change to Waiters
 * after the build has no effect.
 */
#include "framework/commands/waiters.h"

#include "framework/commands/order.h"
#include "platform/core/log.h"

namespace skrivo {

// Nothing is built here: autoStart takes effect only once Init is called.
WaitersController::WaitersController(std::shared_ptr<skrivo::MacroCommandsFactory> macroCommandsFactory,
                                     std::vector<std::shared_ptr<IWaiter>> waiters, bool autoStart)
    : AutoStart(autoStart),
      Waiters(std::move(waiters)),
      MacroCommandsFactory(std::move(macroCommandsFactory)) {}

void WaitersController::Inject(platform::Container& container) {
    MacroCommandsFactory = container.Resolve<skrivo::MacroCommandsFactory>();
    if (auto autoStart = container.TryResolve<bool>(AUTO_START_WAITERS_ID)) {
        AutoStart = *autoStart;
    }
    Waiters = container.ResolveAll<IWaiter>();
    Init();
}

void WaitersController::Init() {
    if (AutoStart && !m_waitersLoader) {
        m_waitersLoader = BuildLoader();
    }
}

std::shared_ptr<AbstractCommand> WaitersController::GetWaitersLoader() {
    if (m_waitersLoader) {
        platform::Log::Info("Return existing waiter");
        return m_waitersLoader;
    }
    m_waitersLoader = BuildLoader();
    return m_waitersLoader;
}

std::shared_ptr<AbstractCommand> WaitersController::BuildLoader() {
    std::shared_ptr<MacroCommand> sequence =
        MacroCommandsFactory ? MacroCommandsFactory->Create(MacroCommandType::Sequence) : nullptr;
    if (!sequence) {
        // No factory is a wiring mistake; an empty sequence still lets start-up go on.
        platform::Log::Error("WaitersController has no macro command factory; waiters are skipped");
        // It is cached like a full sequence, so a factory set later is not used.
        return std::make_shared<SequenceCommand>();
    }
    // Sorting a copy leaves the public list as it was. Orders 5, 0, 0 are added as 0, 0, 5.
    std::vector<std::shared_ptr<IWaiter>> waiters = Waiters;
    OrderExtension::Sorter(waiters);
    for (const auto& waiter : waiters) {
        if (!waiter) {
            continue;
        }
        if (auto command = waiter->GetWaiter()) {
            sequence->Add(std::move(command));
        }
    }
    return sequence;
}

}  // namespace skrivo
