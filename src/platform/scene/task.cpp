/*
 * Moves a task's shared state out of Pending and settles the continuations waiting on it:
 * completion or failure posts them, abandonment drops them. SetException and Abandon do nothing
 * unless the state is still pending, so the first outcome stands against them.
 */
#include "platform/scene/task.h"

#include <stdexcept>

#include "platform/core/log.h"

namespace platform::detail {

TaskStateBase::~TaskStateBase() = default;

void TaskStateBase::AddContinuation(Continuation c) {
    switch (m_status) {
        case Status::Pending:
            m_continuations.push_back(std::move(c));
            return;
        case Status::Completed:
        case Status::Faulted:
            // The outcome is already known, so a late continuation is posted at once instead of
            // being stored.
            PostContinuation(std::move(c));
            return;
        case Status::Abandoned:
            DropContinuation(c);
            return;
    }
}

bool TaskStateBase::SetException(std::exception_ptr e) {
    if (!IsPending()) return false;
    m_exception = std::move(e);
    MarkCompleted(Status::Faulted);
    return true;
}

void TaskStateBase::MarkCompleted(Status status) {
    m_status = status;
    // The status is set and the list moved out first, so a continuation added while these are
    // posted follows the new status and cannot disturb the loop.
    std::vector<Continuation> ready = std::move(m_continuations);
    m_continuations.clear();
    for (Continuation& c : ready) PostContinuation(std::move(c));
}

void TaskStateBase::Abandon() {
    if (!IsPending()) return;
    m_status = Status::Abandoned;
    std::vector<Continuation> waiting = std::move(m_continuations);
    m_continuations.clear();
    // Destroying a waiting frame may abandon further tasks; this state stays alive meanwhile
    // because its producer is the one calling.
    for (Continuation& c : waiting) DropContinuation(c);
}

void DropContinuation(Continuation& c) {
    if (c.frame) {
        coro::coroutine_handle<> frame = c.frame;
        // Cleared before the destroy, so dropping the same continuation again cannot destroy the
        // frame twice.
        c.frame = nullptr;
        frame.destroy();
    }
    c.callback = nullptr;
}

void LogTaskFailure(const TaskStateBase& state) {
    try {
        // Rethrowing is how the stored exception's message is reached; a state without a fault
        // logs nothing.
        state.RethrowIfFaulted();
    } catch (const std::exception& e) {
        Log::Error("A task failed: {0}", e.what());
        return;
    } catch (...) {
        Log::Error("A task failed with an unknown error.");
        return;
    }
}

}  // namespace platform::detail
