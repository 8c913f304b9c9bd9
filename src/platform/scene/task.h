#pragma once
// Task<T>: an asynchronous result whose continuations run on the main thread, in the
// routine phase of the World's frame loop. Tasks start at once when called and may co_await
// other tasks and the waits of routine.h (NextFrame, WaitForSeconds, ...).
//
//   Task<int> CountAsync() { co_await WaitForSeconds(1.0f); co_return 3; }
//   Task<void> Run() { int n = co_await CountAsync(); ... }
//
// A TaskCompletionSource completes a task from a callback:
//
//   TaskCompletionSource<bool> done;
//   ads.Show([done](bool ok) mutable { done.SetResult(ok); });
//   co_return co_await done.GetTask();
//
// Rules:
// - Everything here is main-thread only. Work finished on another thread is handed over with
//   World::PostFromAnyThread first.
// - Continuations go to the queue of the current World (the most recently created one that
//   is still alive on this thread) and run in its next routine phase; with no World they run
//   at once. A World that is destroyed drops what is still queued or waiting.
// - So one World runs tasks at a time per thread: a task started while a second World is
//   alive on the thread belongs to that one, whichever World its caller meant.
// - A task is abandoned when its producer gives up without a result: the last copy of its
//   TaskCompletionSource is destroyed, or its coroutine frame is destroyed while suspended.
//   Whatever awaits an abandoned task is dropped in turn (its frame destroyed, never resumed);
//   a routine awaiting it is stopped.
// - An exception thrown inside a task is kept and thrown again by GetResult / co_await.
// - Tasks belong to nobody: unlike a routine, a task keeps running when the component that
//   started it is destroyed. One that outlives its object checks a Ref after each co_await.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/coro.h"
#include "platform/scene/wait.h"

namespace platform {

class Routine;

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Something to run when a task completes: a suspended coroutine or a plain callback.
struct Continuation {
    coro::coroutine_handle<> frame;
    std::function<void()> callback;
};

// Queues `c` on the current World, or runs it now when there is none.
void PostContinuation(Continuation c);
// Suspends a task's coroutine until the wait is over; needs a current World.
void SuspendTaskOnWait(coro::coroutine_handle<> frame, const WaitInstruction& wait);
// The frame can never resume: destroy it (with whatever it owns).
void DropContinuation(Continuation& c);

class TaskStateBase {
public:
    enum class Status { Pending, Completed, Faulted, Abandoned };

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    Status GetStatus() const { return m_status; }
    // Completed with a value or with an exception.
    bool IsCompleted() const { return m_status == Status::Completed || m_status == Status::Faulted; }
    bool IsFaulted() const { return m_status == Status::Faulted; }
    bool IsAbandoned() const { return m_status == Status::Abandoned; }
    bool IsPending() const { return m_status == Status::Pending; }

    // Runs `c` once the task completes (queued at once when it already has).
    void AddContinuation(Continuation c);
    bool SetException(std::exception_ptr e);
    void RethrowIfFaulted() const {
        if (m_exception) std::rethrow_exception(m_exception);
    }
    // Gives up: every waiting coroutine frame is destroyed, callbacks are dropped.
    void Abandon();

protected:
    // Marks the task completed and hands the continuations to the loop.
    void MarkCompleted(Status status);

private:
    Status m_status = Status::Pending;
    std::exception_ptr m_exception;
    std::vector<Continuation> m_continuations;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool SetValue(T value) {
        if (!IsPending()) return false;
        m_value.emplace(std::move(value));
        MarkCompleted(Status::Completed);
        return true;
    }
    const T& Value() const {
        RethrowIfFaulted();
        if (!m_value) throw std::logic_error("Task result read before the task completed");
        return *m_value;
    }

private:
    std::optional<T> m_value;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool SetValue() {
        if (!IsPending()) return false;
        MarkCompleted(Status::Completed);
        return true;
    }
    void Value() const {
        RethrowIfFaulted();
        if (GetStatus() != Status::Completed)
            throw std::logic_error("Task result read before the task completed");
    }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->IsCompleted(); }
    void await_suspend(coro::coroutine_handle<> frame) { state->AddContinuation(Continuation{frame, {}}); }
    decltype(auto) await_resume() const { return state->Value(); }
};

struct TaskWaitAwaiter {
    const WaitInstruction& wait;
    bool await_ready() const { return IsWaitSatisfied(wait); }
    void await_suspend(coro::coroutine_handle<> frame) const { SuspendTaskOnWait(frame, wait); }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetException(std::current_exception()); }

    template <class U>
    TaskAwaiter<U> await_transform(const Task<U>& task) {
        return TaskAwaiter<U>{task.State()};
    }
    TaskWaitAwaiter await_transform(const WaitInstruction& wait) { return TaskWaitAwaiter{wait}; }
    // Routines belong to components; start one with StartRoutine and await a task instead.
    void await_transform(Routine&) = delete;
    void await_transform(Routine&&) = delete;

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    ~TaskPromiseBase() {
        // Destroyed before reaching co_return: nobody will ever complete this task.
        if (state->IsPending()) state->Abandon();
    }
};

}  // namespace detail

template <class T>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        void return_value(T value) { this->state->SetValue(std::move(value)); }
    };

    // An empty task: neither completed nor awaitable. Assign a real one before use.
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    static Task FromResult(T value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->SetValue(std::move(value));
        return Task(std::move(state));
    }

    bool IsValid() const { return m_state != nullptr; }
    bool IsCompleted() const { return m_state != nullptr && m_state->IsCompleted(); }
    bool IsFaulted() const { return m_state != nullptr && m_state->IsFaulted(); }
    bool IsAbandoned() const { return m_state != nullptr && m_state->IsAbandoned(); }
    // The value; throws the task's exception, or std::logic_error when it is not complete.
    const T& GetResult() const {
        if (m_state == nullptr) throw std::logic_error("GetResult on an empty Task");
        return m_state->Value();
    }
    // Calls `callback` with the value in a routine phase after the task completes; not at all
    // when it fails (the failure is logged) or is abandoned.
    void Then(std::function<void(const T&)> callback) const;

    const std::shared_ptr<detail::TaskState<T>>& State() const { return m_state; }

private:
    std::shared_ptr<detail::TaskState<T>> m_state;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->SetValue(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : m_state(std::move(state)) {}

    static Task Completed() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->SetValue();
        return Task(std::move(state));
    }

    bool IsValid() const { return m_state != nullptr; }
    bool IsCompleted() const { return m_state != nullptr && m_state->IsCompleted(); }
    bool IsFaulted() const { return m_state != nullptr && m_state->IsFaulted(); }
    bool IsAbandoned() const { return m_state != nullptr && m_state->IsAbandoned(); }
    void GetResult() const {
        if (m_state == nullptr) throw std::logic_error("GetResult on an empty Task");
        m_state->Value();
    }
    void Then(std::function<void()> callback) const;

    const std::shared_ptr<detail::TaskState<void>>& State() const { return m_state; }

private:
    std::shared_ptr<detail::TaskState<void>> m_state;
};

namespace detail {
void LogTaskFailure(const TaskStateBase& state);
}  // namespace detail

template <class T>
void Task<T>::Then(std::function<void(const T&)> callback) const {
    if (m_state == nullptr) return;
    // The callback keeps the state alive: nobody else may hold the task by the time it
    // completes. Abandoning drops the callback, which ends that hold.
    m_state->AddContinuation(detail::Continuation{{}, [state = m_state, cb = std::move(callback)] {
                                                      if (state->IsFaulted()) {
                                                          detail::LogTaskFailure(*state);
                                                          return;
                                                      }
                                                      cb(state->Value());
                                                  }});
}

inline void Task<void>::Then(std::function<void()> callback) const {
    if (m_state == nullptr) return;
    m_state->AddContinuation(detail::Continuation{{}, [state = m_state, cb = std::move(callback)] {
                                                      if (state->IsFaulted()) {
                                                          detail::LogTaskFailure(*state);
                                                          return;
                                                      }
                                                      cb();
                                                  }});
}

// The producer side of a task. Copies share one task; when the last copy is destroyed
// before a result was set, the task is abandoned.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_producer(std::make_shared<Producer>()) {}

    Task<T> GetTask() const { return Task<T>(m_producer->state); }
    bool IsCompleted() const { return m_producer->state->IsCompleted(); }

    // False (and nothing changes) when the task already has a result.
    template <class... V>
    bool TrySetResult(V&&... value) {
        return m_producer->state->SetValue(std::forward<V>(value)...);
    }
    // Setting a result twice is a programming error.
    template <class... V>
    void SetResult(V&&... value) {
        if (!TrySetResult(std::forward<V>(value)...))
            throw std::logic_error("TaskCompletionSource already completed");
    }
    bool TrySetException(std::exception_ptr e) { return m_producer->state->SetException(std::move(e)); }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (state->IsPending()) state->Abandon();
        }
    };
    std::shared_ptr<Producer> m_producer;
};

}  // namespace platform
