#pragma once
// Start-up waiters: configuration objects that each contribute one command to the sequence
// run before data and modules are loaded (the geo lookup is one).

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/macro_command.h"

namespace skrivo {

class IWaiter {
public:
    virtual ~IWaiter() = default;
    // The command to wait for, or nullptr when this waiter has nothing to wait for.
    virtual std::shared_ptr<AbstractCommand> GetWaiter() = 0;
};

// Base of the waiter configuration assets.
class Waiting : public IWaiter {};

class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    virtual std::shared_ptr<AbstractCommand> GetWaitersLoader() = 0;
};

// Builds one sequence of every waiter's command, sorted by IOrder. The sequence is built once
// and handed out on every call; it is built, never executed, here.
class WaitersController : public IWaitersController {
public:
    static constexpr const char* AUTO_START_WAITERS_ID = "AutoStartWaiters";

    WaitersController() = default;
    WaitersController(std::shared_ptr<skrivo::MacroCommandsFactory> macroCommandsFactory,
                      std::vector<std::shared_ptr<IWaiter>> waiters, bool autoStart = true);

    // Takes MacroCommandsFactory, the optional bool under AUTO_START_WAITERS_ID and every bound
    // IWaiter, then runs Init.
    void Inject(platform::Container& container);
    // Builds the loader at once when AutoStart is set.
    void Init();

    // The first call builds the loader; later calls log "Return existing waiter".
    std::shared_ptr<AbstractCommand> GetWaitersLoader() override;

    bool AutoStart = true;
    std::vector<std::shared_ptr<IWaiter>> Waiters;
    std::shared_ptr<skrivo::MacroCommandsFactory> MacroCommandsFactory;

private:
    std::shared_ptr<AbstractCommand> BuildLoader();

    std::shared_ptr<AbstractCommand> m_waitersLoader;
};

}  // namespace skrivo
