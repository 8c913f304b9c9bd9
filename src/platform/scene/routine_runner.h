#pragma once
// Inside the World: the routines it runs and the tasks that wait on frames or seconds.
// Not for game code; see routine.h and task.h.

#include <memory>
#include <vector>

#include "platform/scene/routine.h"

namespace platform {

class Component;
class World;

namespace detail {

struct RoutineState {
    Component* owner = nullptr;
    coro::coroutine_handle<> root;
    coro::coroutine_handle<> leaf;  // the innermost routine, resumed when the wait is over
    // Routines own their frames; a waiting task's frame belongs to the task itself and this
    // state only holds it until the wait is over.
    bool ownsFrame = true;
    WaitInstruction wait;
    std::shared_ptr<TaskStateBase> task;  // set while the routine awaits a task
    double due = 0.0;
    int64_t suspendedFrame = 0;
    bool suspendedAtEndOfFrame = false;
    bool countedAtEndOfFrame = false;  // included in RoutineRunner::m_endOfFrameWaits
    bool running = false;
    bool handOver = false;  // the leaf changed while running and is to be resumed at once
    bool finished = false;
    bool dead = false;     // stopped or ended; skipped from now on
    bool retired = false;  // its frame and counts have been let go
    std::shared_ptr<RoutineControl> control;
    class RoutineRunner* runner = nullptr;
};

class RoutineRunner {
public:
    explicit RoutineRunner(World& world) : m_world(world) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    // Destroys every frame it still holds; nothing is resumed.
    ~RoutineRunner();

    RoutineHandle Start(Routine routine, Component* owner);
    void AddTaskWait(coro::coroutine_handle<> frame, const WaitInstruction& wait);
    void Stop(RoutineState* state);
    void StopAllOf(Component* owner);
    void RunRoutinePhase();
    void RunEndOfFramePhase();
    size_t Count() const { return m_live; }

    // Called from the awaiters.
    void Suspend(RoutineState* state, coro::coroutine_handle<> leaf, WaitInstruction wait);
    void SuspendOnTask(RoutineState* state, coro::coroutine_handle<> leaf,
                       std::shared_ptr<TaskStateBase> task);

private:
    void Resume(RoutineState* state);
    void Retire(RoutineState* state);
    bool IsDue(const RoutineState& state, int64_t frame, double gameNow, double realNow) const;
    void Compact();
    void LeaveWait(RoutineState* state);

    World& m_world;
    std::vector<std::unique_ptr<RoutineState>> m_states;
    size_t m_live = 0;
    size_t m_endOfFrameWaits = 0;  // lets the end-of-frame pass skip the list when none wait
    int m_iterating = 0;
    bool m_needsCompact = false;
};

}  // namespace detail
}  // namespace platform
