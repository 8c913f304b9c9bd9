/*
 * Runs a group of commands, either one after another or all started in one loop, and reports a
 * single result for them. Each child gets the group's handler just before it is executed, so
 * control comes back through OnCommandCompleted whether the child finishes inside Execute or much
 * later. Children leave the list as they are used up, so a group is filled with Add first and then
 * run once.
 */
#include "framework/commands/macro_command.h"

#include <algorithm>

#include "platform/core/log.h"

namespace skrivo {

// Null commands are dropped here, so the run code can call each entry without a check.
void SequenceCommand::Add(std::shared_ptr<ICommand> command) {
    if (command) {
        _commands.push_back(std::move(command));
    }
}

void SequenceCommand::Execute() {
    auto keepAlive = KeepAlive();
    RunNext();
}

// Starts one command and leaves; its completion calls back in here for the next. An empty list
// means success, so a sequence with no commands completes with true at once.
void SequenceCommand::RunNext() {
    if (_commands.empty()) {
        m_running.reset();
        OnCompleted(true);
        return;
    }
    // Held locally: the command must outlive its own Execute even when it completes inside it
    // and the next one replaces it in m_running.
    std::shared_ptr<ICommand> command = std::move(_commands.front());
    // Popped before Execute, because a command that completes inside it re-enters RunNext, which
    // must find the following one at the front.
    _commands.pop_front();
    m_running = command;
    command->AddCompleted(CompletedHandler::Bind(this, &SequenceCommand::OnCommandCompleted));
    command->Execute();
}

void SequenceCommand::OnCommandCompleted(ICommand& command, bool result) {
    auto keepAlive = KeepAlive();
    command.RemoveCompleted(CompletedHandler::Bind(this, &SequenceCommand::OnCommandCompleted));
    if (result) {
        RunNext();
        return;
    }
    platform::Log::Error("Error on execute command {0}. Sequence command failed.", command.ToString());
    // The commands after the failed one are discarded without being started.
    _commands.clear();
    m_running.reset();
    OnCompleted(false);
}

void ParallelCommand::Add(std::shared_ptr<ICommand> command) {
    if (command) {
        _commands.push_back(std::move(command));
    }
}

void ParallelCommand::Execute() {
    auto keepAlive = KeepAlive();
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // The loop walks a copy because a child completing inside Execute erases itself from
    // _commands. Children not yet started remain in that list, so early finishers cannot complete
    // the group too soon.
    const std::vector<std::shared_ptr<ICommand>> commands = _commands;
    for (const auto& command : commands) {
        command->AddCompleted(CompletedHandler::Bind(this, &ParallelCommand::OnCommandCompleted));
        command->Execute();
    }
}

void ParallelCommand::OnCommandCompleted(ICommand& command, bool result) {
    auto keepAlive = KeepAlive();
    command.RemoveCompleted(CompletedHandler::Bind(this, &ParallelCommand::OnCommandCompleted));
    // A failure is reported without waiting for the others, which keep running. The failed child
    // stays in _commands, so the list cannot empty and later successes do not report true.
    if (!result) {
        platform::Log::Error("Error on execute command {0}. Parallel command failed.", command.ToString());
        OnCompleted(false);
        return;
    }
    auto it = std::find_if(_commands.begin(), _commands.end(),
                           [&command](const std::shared_ptr<ICommand>& c) { return c.get() == &command; });
    if (it != _commands.end()) {
        _commands.erase(it);
    }
    if (_commands.empty()) {
        OnCompleted(true);
    }
}

CustomMacroCommandsFactory::CustomMacroCommandsFactory(
    std::shared_ptr<SequenceCommandFactory> sequenceFactory,
    std::shared_ptr<ParallelCommandFactory> parallelFactory)
    : m_sequenceFactory(std::move(sequenceFactory)), m_parallelFactory(std::move(parallelFactory)) {}

void CustomMacroCommandsFactory::Inject(platform::Container& container) {
    m_sequenceFactory = container.TryResolve<SequenceCommandFactory>();
    m_parallelFactory = container.TryResolve<ParallelCommandFactory>();
}

// Without a factory the group is constructed directly, so Create also works when the container has
// no binding for it.
std::shared_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType type) {
    switch (type) {
        case MacroCommandType::Sequence:
            return m_sequenceFactory ? m_sequenceFactory->Create() : std::make_shared<SequenceCommand>();
        case MacroCommandType::Parallel:
            return m_parallelFactory ? m_parallelFactory->Create() : std::make_shared<ParallelCommand>();
    }
    return nullptr;
}

}  // namespace skrivo
