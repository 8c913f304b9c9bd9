/*
 * A coroutine carries start-up through a chain of waits, and m_stage records how far it has come.
 * Inject and the two Add methods fill the lists, then Run starts Load, which reads each list when
 * it reaches that stage. A module loader must therefore be added before the waiters finish, and a
 * holder before loading ends, or this run passes it by.
 */
#include "app/boot/loading_controller.h"

#include "framework/commands/macro_command.h"
#include "framework/commands/waiters.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "player_data/data_model.h"

namespace skrivo {

const char* ToString(LoadingController::Stage stage) {
    switch (stage) {
        case LoadingController::Stage::NotStarted:
            return "not started";
        case LoadingController::Stage::Waiters:
            return "waiters";
        case LoadingController::Stage::Modules:
            return "loading data and modules";
        case LoadingController::Stage::Holders:
            return "waiting for the modules";
        case LoadingController::Stage::Complete:
            return "complete";
    }
    return "unknown";
}

void LoadingController::Inject(platform::Container& container) {
    m_waiters = container.TryResolve<IWaitersController>();
    m_dataModels = container.ResolveAll<DataModel>();
}

void LoadingController::AddModuleLoader(std::shared_ptr<AbstractCommand> loader) {
    if (loader) {
        m_moduleLoaders.push_back(std::move(loader));
    }
}

void LoadingController::AddLoadingHolder(std::function<bool()> needWait) {
    if (needWait) {
        m_holders.push_back(std::move(needWait));
    }
}

void LoadingController::Run() {
    // Load leaves NotStarted before its first wait, so this test turns away a second call, even
    // after completion.
    if (m_stage == Stage::NotStarted) {
        StartRoutine(Load());
    }
}

// Every wait is named before it is awaited: g++ 12 destroys some temporaries of a co_await
// expression twice, which would release the commands the waits hold.
platform::Routine LoadingController::Load() {
    m_stage = Stage::Waiters;
    // With no controller or no loader the stage has nothing to await, and loading begins within
    // the Run call itself.
    const std::shared_ptr<AbstractCommand> waiters = m_waiters ? m_waiters->GetWaitersLoader() : nullptr;
    if (waiters) {
        waiters->Execute();
        const platform::WaitInstruction waitersDone =
            platform::WaitUntil([waiters] { return waiters->IsCompleted(); });
        co_await waitersDone;
    }

    m_stage = Stage::Modules;
    platform::Log::Info("Start-up: loading {0} data models and {1} modules", m_dataModels.size(),
                        m_moduleLoaders.size());
    auto loader = std::make_shared<SequenceCommand>();
    for (const auto& model : m_dataModels) {
        loader->Add(model->GetLoader());
    }
    for (const auto& module : m_moduleLoaders) {
        loader->Add(module);
    }
    loader->Execute();
    const platform::WaitInstruction loaded = platform::WaitUntil([loader] { return loader->IsCompleted(); });
    co_await loaded;

    m_stage = Stage::Holders;
    // Iterates over a copy, because AddLoadingHolder could grow m_holders while the routine is
    // suspended and invalidate its iterators. Holders are awaited one after another; one that has
    // let go is not asked again.
    const std::vector<std::function<bool()>> holders = m_holders;
    for (const auto& holder : holders) {
        const platform::WaitInstruction released = platform::WaitWhile(holder);
        co_await released;
    }

    m_stage = Stage::Complete;
    platform::Log::Info("Start-up complete");
}

}  // namespace skrivo
