#pragma once
// Commands made of commands: a sequence runs its commands one after another and stops at the
// first failure; a parallel group starts them all at once and succeeds when every one has.

#include <deque>
#include <memory>
#include <vector>

#include "framework/commands/command.h"
#include "platform/core/container.h"

namespace skrivo {

class MacroCommand : public AbstractCommand {
public:
    virtual void Add(std::shared_ptr<ICommand> command) = 0;
};

// Completes with true when its queue runs empty. On a false result it logs
// "Error on execute command {0}. Sequence command failed." and completes with false; the
// commands after the failed one are dropped. Commands that complete inside their own Execute
// make the whole sequence complete inside Execute.
class SequenceCommand : public MacroCommand {
public:
    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    void RunNext();
    void OnCommandCompleted(ICommand& command, bool result);

    std::deque<std::shared_ptr<ICommand>> _commands;
    std::shared_ptr<ICommand> m_running;
};

// Completes with true once every command has completed with true (at once when empty). Each
// false result logs "Error on execute command {0}. Parallel command failed." and completes
// the group with false; the failed command stays listed, so the group never turns true later.
class ParallelCommand : public MacroCommand {
public:
    void Add(std::shared_ptr<ICommand> command) override;
    void Execute() override;

private:
    void OnCommandCompleted(ICommand& command, bool result);

    std::vector<std::shared_ptr<ICommand>> _commands;
};

enum class MacroCommandType { Sequence = 0, Parallel = 1 };

// Bound by the core installer, e.g. c.Bind<MacroCommandsFactory, CustomMacroCommandsFactory>().AsSingle().
using MacroCommandsFactory = platform::IFactory<MacroCommand, MacroCommandType>;
using SequenceCommandFactory = platform::IFactory<SequenceCommand>;
using ParallelCommandFactory = platform::IFactory<ParallelCommand>;

// Serves MacroCommandsFactory from the sequence and parallel factories bound in the container
// (c.BindFactory<SequenceCommand>(), c.BindFactory<ParallelCommand>()); without them, or
// when made outside a container, it creates plain instances.
class CustomMacroCommandsFactory : public MacroCommandsFactory {
public:
    CustomMacroCommandsFactory() = default;
    CustomMacroCommandsFactory(std::shared_ptr<SequenceCommandFactory> sequenceFactory,
                               std::shared_ptr<ParallelCommandFactory> parallelFactory);

    void Inject(platform::Container& container);

    // A new command of the type; nullptr for a value outside the enumeration.
    std::shared_ptr<MacroCommand> Create(MacroCommandType type) override;

private:
    std::shared_ptr<SequenceCommandFactory> m_sequenceFactory;
    std::shared_ptr<ParallelCommandFactory> m_parallelFactory;
};

}  // namespace skrivo
