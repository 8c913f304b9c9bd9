#pragma once
// Single-use asynchronous commands: started once with Execute, they finish later (or at once)
// and report a bool through their completion event. Start-up, module loading and saving are
// composed from them (see macro_command.h).
//
// Commands are shared objects: create them with std::make_shared (or a factory) so that a
// command stays alive while it reports its completion, even when a listener drops it.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/events.h"

namespace platform {
template <typename T, typename... Args>
class IFactory;
}  // namespace platform

namespace skrivo {

class ICommand {
public:
    // Receives the command that completed and its result.
    using CompletedHandler = platform::Delegate<void(ICommand&, bool)>;

    virtual ~ICommand() = default;

    virtual void AddCompleted(CompletedHandler handler) = 0;
    // Removes the first equal handler; false when there was none.
    virtual bool RemoveCompleted(const CompletedHandler& handler) = 0;
    virtual void Execute() = 0;

    // The run-time class name (e.g. "skrivo::ActionCommand"); used in failure log lines.
    virtual std::string ToString() const;
};

class AbstractCommand : public ICommand, public std::enable_shared_from_this<AbstractCommand> {
public:
    bool IsCompleted() const { return m_isCompleted; }

    void AddCompleted(CompletedHandler handler) override;
    bool RemoveCompleted(const CompletedHandler& handler) override;

protected:
    // Marks the command completed and tells every handler; handlers stay subscribed and the
    // command is not reset, so calling it again reports again.
    void OnCompleted(bool result);

    // Holds this command alive for the caller's scope when it is owned by a shared_ptr (empty
    // otherwise); a completion handler may release the last outside reference.
    std::shared_ptr<AbstractCommand> KeepAlive();

private:
    platform::Event<ICommand&, bool> m_completed;
    bool m_isCompleted = false;
};

// Wraps a function that receives a "done(bool)" callback; the command completes when the
// function (or whoever it hands the callback to) calls it.
class ActionCommand : public AbstractCommand {
public:
    using Action = std::function<void(std::function<void(bool)> complete)>;

    ActionCommand() = default;
    explicit ActionCommand(Action action) : m_action(std::move(action)) {}

    // Without an action nothing happens and the command never completes. The completion
    // callback handed to the action may outlive the command: it is then ignored.
    void Execute() override;

private:
    Action m_action;
};

// Bound by the core installer as c.BindFactory<ActionCommand, ActionCommand::Action>().
using ActionCommandFactory = platform::IFactory<ActionCommand, ActionCommand::Action>;

}  // namespace skrivo
