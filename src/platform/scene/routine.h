#pragma once
// Routines: work that waits across frames, written as coroutines and owned by a component.
//
//   Routine Blink(int times) {
//       for (int i = 0; i < times; ++i) {
//           GetGameObject()->SetActive(...);
//           co_await WaitForSeconds(0.5f);       // game time, follows the time scale
//       }
//       co_await WaitUntil([this] { return m_ready; });
//       co_await Fade();                         // another Routine, run to its end first
//   }
//   m_blink = StartRoutine(Blink(3));
//
// StartRoutine runs the routine at once up to its first wait; later steps run in the routine
// phase of the frame (end-of-frame waits in the end-of-frame phase). A routine stops for good,
// without running further, when it is stopped, when its component is disabled or destroyed,
// or when its object is deactivated; reactivating does not restart it. Waits other than
// WaitUntil/WaitWhile (which check their condition at once) always last at least until the
// next frame. A routine may also co_await a Task<T>, which it polls each frame; when that task
// is abandoned (its producer gave up) the routine is stopped with a warning.
//
// Lifetime rule for authors: a routine's captures and `this` must live as long as the
// component that runs it; that is what makes stopping on destroy safe.
//
// g++ 12 destroys some temporaries of a co_await expression twice (a condition lambda whose
// captures have destructors, such as a shared_ptr, and the std::function made from it).
// Build such a wait in a statement of its own, then await it:
//   const WaitInstruction loaded = WaitUntil([handle] { return handle->IsDone(); });
//   co_await loaded;
// Lambdas capturing only `this` or plain values are safe inline.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/coro.h"
#include "platform/scene/task.h"
#include "platform/scene/wait.h"

namespace platform {

namespace detail {
struct RoutineState;
}  // namespace detail

namespace detail {

// Files the routine under `state` to be resumed at `leaf` once the wait is over.
void SuspendRoutine(RoutineState* state, coro::coroutine_handle<> leaf, WaitInstruction wait);
void SuspendRoutineOnTask(RoutineState* state, coro::coroutine_handle<> leaf,
                          std::shared_ptr<TaskStateBase> task);
// Control passes from the running routine to `leaf` (a child starting, or the parent of a
// child that ended): the runner resumes it as soon as the running one has suspended.
void HandOverRoutine(RoutineState* state, coro::coroutine_handle<> leaf);
// The root of the routine under `state` has finished.
void FinishRoutine(RoutineState* state);

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    template <class T>
    struct TaskAwaiter;

    struct ChildAwaiter {
        Routine& child;
        bool await_ready() const noexcept { return !child.m_handle; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        WaitInstruction wait;
        bool await_ready() const { return detail::IsWaitSatisfied(wait); }
        void await_suspend(Handle leaf);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;  // the routine that awaits this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine that throws is a programming error: it surfaces in the frame loop.
        void unhandled_exception() { throw; }

        WaitAwaiter await_transform(WaitInstruction wait) { return {std::move(wait)}; }
        ChildAwaiter await_transform(Routine& child) { return {child}; }
        ChildAwaiter await_transform(Routine&& child) { return {child}; }
        template <class T>
        TaskAwaiter<T> await_transform(const Task<T>& task) {
            return TaskAwaiter<T>{task};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine frame over to whoever runs it.
    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = nullptr;
    }

    Handle m_handle;
};

namespace detail {

// Shared by a running routine and the handles that name it.
struct RoutineControl {
    RoutineState* state = nullptr;  // nullptr once the routine has ended
};

}  // namespace detail

// Names a started routine; empty for "none". Copyable; reads not running once the routine
// has finished or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineControl> control) : m_control(std::move(control)) {}
    bool IsRunning() const { return m_control != nullptr && m_control->state != nullptr; }
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const { return m_control == other.m_control; }
    detail::RoutineState* State() const { return m_control != nullptr ? m_control->state : nullptr; }
    void Reset() { m_control.reset(); }

private:
    std::shared_ptr<detail::RoutineControl> m_control;
};

template <class T>
struct Routine::TaskAwaiter {
    Task<T> task;
    bool await_ready() const noexcept { return task.IsCompleted(); }
    void await_suspend(Handle leaf) {
        detail::SuspendRoutineOnTask(leaf.promise().state, leaf, task.State());
    }
    decltype(auto) await_resume() const { return task.GetResult(); }
};

}  // namespace platform
