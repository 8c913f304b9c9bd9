#include "framework/commands/command.h"

#include <typeinfo>

#include "platform/core/type_name.h"

namespace skrivo {

std::string ICommand::ToString() const {
    return platform::TypeName(typeid(*this));
}

void AbstractCommand::AddCompleted(CompletedHandler handler) {
    m_completed.Add(std::move(handler));
}

bool AbstractCommand::RemoveCompleted(const CompletedHandler& handler) {
    return m_completed.Remove(handler);
}

void AbstractCommand::OnCompleted(bool result) {
    auto keepAlive = KeepAlive();
    m_isCompleted = true;
    m_completed.Invoke(*this, result);
}

std::shared_ptr<AbstractCommand> AbstractCommand::KeepAlive() {
    return weak_from_this().lock();
}

void ActionCommand::Execute() {
    if (!m_action) {
        return;
    }
    auto keepAlive = KeepAlive();
    // A weak handle when shared, so a late "done" after the command died does nothing.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    const bool shared = !weak.expired();
    ActionCommand* self = this;
    // Copied so that the action survives a handler that drops this command mid-call.
    Action action = m_action;
    action([weak, shared, self](bool result) {
        if (shared) {
            if (auto alive = weak.lock()) {
                static_cast<ActionCommand*>(alive.get())->OnCompleted(result);
            }
            return;
        }
        self->OnCompleted(result);
    });
}

}  // namespace skrivo
