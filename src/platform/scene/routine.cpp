/*
 * Runs coroutines in steps across frames. Each started routine has a record in m_states holding
 * its root frame, the innermost frame to resume and what it waits for. When a coroutine suspends,
 * its awaiter writes the next step into that record: a wait, a task or a hand-over to another
 * frame. Resume then carries on or returns, and the two phase passes later pick up records whose
 * wait is over. Retire marks ended records, and Compact erases them only while m_iterating is
 * zero, so pointers and indexes hold during a pass.
 */
#include "platform/scene/routine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/routine_runner.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace platform {

namespace detail {

// A missing condition counts as met, so such a wait never blocks. Time and frame waits give false
// here, which makes the awaiter suspend; IsDue judges them later.
bool IsWaitSatisfied(const WaitInstruction& wait) {
    switch (wait.kind) {
        case WaitKind::Until:
            return !wait.condition || wait.condition();
        case WaitKind::While:
            return !wait.condition || !wait.condition();
        default:
            return false;
    }
}

void SuspendRoutine(RoutineState* state, coro::coroutine_handle<> leaf, WaitInstruction wait) {
    state->runner->Suspend(state, leaf, std::move(wait));
}

void SuspendRoutineOnTask(RoutineState* state, coro::coroutine_handle<> leaf,
                          std::shared_ptr<TaskStateBase> task) {
    state->runner->SuspendOnTask(state, leaf, std::move(task));
}

void HandOverRoutine(RoutineState* state, coro::coroutine_handle<> leaf) {
    state->leaf = leaf;
    state->handOver = true;
}

void FinishRoutine(RoutineState* state) {
    // Only a flag, because the root is still inside its final awaiter. Resume retires the record
    // after leaf.resume() has returned.
    state->finished = true;
}

RoutineRunner::~RoutineRunner() {
    // Destroying a frame runs the destructors of its locals, which may stop other routines. The
    // raised count keeps Compact from erasing m_states under this loop.
    ++m_iterating;
    for (auto& s : m_states) {
        if (s->retired) continue;
        s->retired = s->dead = true;
        if (s->control) s->control->state = nullptr;
        // A waiting task can never resume now: destroying its frame abandons it, which
        // drops whatever waits on it in turn.
        if (s->root) s->root.destroy();
    }
    m_states.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_unique<RoutineState>();
    state->owner = owner;
    state->root = handle;
    state->leaf = handle;
    state->runner = this;
    state->control = std::make_shared<RoutineControl>();
    state->control->state = state.get();
    // Only the root gets its state here; a child routine takes it over from its parent when it is
    // awaited.
    handle.promise().state = state.get();
    RoutineState* raw = state.get();
    m_states.push_back(std::move(state));
    ++m_live;
    if (owner != nullptr) ++owner->m_routineCount;
    // Taken before the first step, because a routine that ends within Resume may already have been
    // erased, leaving `raw` dangling.
    RoutineHandle result(raw->control);
    Resume(raw);
    return result;
}

void RoutineRunner::AddTaskWait(coro::coroutine_handle<> frame, const WaitInstruction& wait) {
    auto state = std::make_unique<RoutineState>();
    state->root = frame;
    // With a borrowed frame, Retire drops the record without destroying the coroutine. There is no
    // owner or control either, so neither StopAllOf nor a handle can reach it.
    state->ownsFrame = false;
    state->runner = this;
    RoutineState* raw = state.get();
    m_states.push_back(std::move(state));
    ++m_live;
    Suspend(raw, frame, wait);
}

void RoutineRunner::Suspend(RoutineState* state, coro::coroutine_handle<> leaf, WaitInstruction wait) {
    const Time& time = m_world.GetTime();
    state->leaf = leaf;
    // IsDue looks at the task before the wait, so an old task left here would hide the new wait.
    state->task.reset();
    state->suspendedFrame = time.FrameCount();
    state->suspendedAtEndOfFrame = m_world.CurrentPhase() == FramePhase::EndOfFrame;
    // A wait of 0.5 filed at game time 10.0 is due at 10.5; the clock is read now, not at the next
    // pass.
    if (wait.kind == WaitKind::GameSeconds) state->due = time.GameTimeAsDouble() + wait.seconds;
    if (wait.kind == WaitKind::RealSeconds) state->due = time.RealTimeAsDouble() + wait.seconds;
    // Gives back an earlier count first, so a record is counted at most once in m_endOfFrameWaits.
    LeaveWait(state);
    if (wait.kind == WaitKind::EndOfFrame) {
        state->countedAtEndOfFrame = true;
        ++m_endOfFrameWaits;
    }
    state->wait = std::move(wait);
}

void RoutineRunner::LeaveWait(RoutineState* state) {
    // The flag makes repeated calls harmless: the unsigned counter drops once for each time it was
    // raised.
    if (state->countedAtEndOfFrame) {
        state->countedAtEndOfFrame = false;
        --m_endOfFrameWaits;
    }
}

void RoutineRunner::SuspendOnTask(RoutineState* state, coro::coroutine_handle<> leaf,
                                  std::shared_ptr<TaskStateBase> task) {
    LeaveWait(state);
    state->leaf = leaf;
    // The old `wait` stays in place, which is why both passes test `task` before they look at the
    // wait kind.
    state->task = std::move(task);
    state->suspendedFrame = m_world.GetTime().FrameCount();
}

void RoutineRunner::Resume(RoutineState* state) {
    LeaveWait(state);
    state->running = true;
    // Keeps the record alive while its code runs, even if that code stops this routine or others.
    ++m_iterating;
    try {
        // A child starting or ending hands control over instead of resuming the next frame
        // from inside the last one: the stack stays flat however long the chain, and no
        // tail calls are needed (WebAssembly has them only in the newest browsers).
        do {
            // Cleared before each step, so the loop goes on only if this step asked for it. When a
            // parent awaits a child, the loop resumes parent, child, then parent again, all from
            // this one stack level.
            state->handOver = false;
            state->leaf.resume();
        } while (state->handOver && !state->dead);
    } catch (...) {
        // Must be cleared before Retire, which otherwise returns early and keeps the frame. A
        // child's exception also lands here rather than in its parent, as the loop resumed the
        // child directly, so the whole routine ends.
        state->running = false;
        --m_iterating;
        Retire(state);
        throw;
    }
    state->running = false;
    --m_iterating;
    // A waiting task's state served one wait; if the task waits again it files a new one.
    if (state->finished || state->dead || !state->ownsFrame) Retire(state);
}

void RoutineRunner::Retire(RoutineState* state) {
    if (state->retired) return;
    // A routine that stops itself passes here twice: the first call marks it dead and empties its
    // handles, the second, from Resume, releases the frame and the counts.
    state->dead = true;
    if (state->control) state->control->state = nullptr;
    // Stopped from inside itself: the frame goes once control comes back to Resume.
    if (state->running) return;
    state->retired = true;
    LeaveWait(state);
    --m_live;
    if (state->root && state->ownsFrame) state->root.destroy();
    state->root = nullptr;
    if (state->owner != nullptr) --state->owner->m_routineCount;
    state->task.reset();
    state->wait.condition = nullptr;
    m_needsCompact = true;
    // Outside any pass or resume the record itself is freed here, so callers must not use `state`
    // afterwards.
    if (m_iterating == 0) Compact();
}

void RoutineRunner::Stop(RoutineState* state) {
    // Handles that are empty or whose routine has ended yield null from State().
    if (state == nullptr) return;
    Retire(state);
}

void RoutineRunner::StopAllOf(Component* owner) {
    if (owner == nullptr || owner->m_routineCount == 0) return;
    ++m_iterating;
    // Goes by index because destroying a frame may start routines and grow the list. A routine
    // stopping itself keeps its count until Resume ends, so the loop may then run to the end of
    // the list.
    for (size_t i = 0; i < m_states.size() && owner->m_routineCount > 0; ++i) {
        RoutineState* s = m_states[i].get();
        if (s->owner == owner && !s->dead) Retire(s);
    }
    --m_iterating;
    if (m_iterating == 0 && m_needsCompact) Compact();
}

bool RoutineRunner::IsDue(const RoutineState& s, int64_t frame, double gameNow, double realNow) const {
    // A task wait ignores the frame number, so it can end in the frame in which it began.
    if (s.task) return !s.task->IsPending();
    if (frame <= s.suspendedFrame) return false;
    switch (s.wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return gameNow + kDueTolerance >= s.due;
        case WaitKind::RealSeconds:
            return realNow + kDueTolerance >= s.due;
        case WaitKind::Until:
        case WaitKind::While:
            return IsWaitSatisfied(s.wait);
        case WaitKind::EndOfFrame:
            // These waits belong to RunEndOfFramePhase alone.
            return false;
    }
    return false;
}

void RoutineRunner::RunRoutinePhase() {
    const Time& time = m_world.GetTime();
    const int64_t frame = time.FrameCount();
    const double gameNow = time.GameTimeAsDouble();
    const double realNow = time.RealTimeAsDouble();
    ++m_iterating;
    // Routines started during this pass already ran their first step.
    const size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = m_states[i].get();
        if (s->dead || s->running || !IsDue(*s, frame, gameNow, realNow)) continue;
        // An abandoned task is no longer pending, so IsDue lets it through. The routine is ended
        // here instead of being resumed to read a result.
        if (s->task && s->task->IsAbandoned()) {
            Log::Warning(
                "A routine of \"{0}\" was stopped: the task it awaited was abandoned.",
                s->owner != nullptr ? s->owner->GetGameObject()->GetName() : std::string("the world"));
            Retire(s);
            continue;
        }
        // The awaiter inside the coroutine frame holds its own Task, from which it still reads the
        // result.
        s->task.reset();
        Resume(s);
    }
    --m_iterating;
    if (m_iterating == 0 && m_needsCompact) Compact();
}

void RoutineRunner::RunEndOfFramePhase() {
    if (m_endOfFrameWaits == 0) return;
    const int64_t frame = m_world.GetTime().FrameCount();
    ++m_iterating;
    const size_t count = m_states.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* s = m_states[i].get();
        if (s->dead || s->running || s->task || s->wait.kind != WaitKind::EndOfFrame) continue;
        // A wait filed in the routine phase of frame 7 ends at the close of frame 7. If the
        // routine waits again from there, it is skipped until the end of frame 8.
        if (s->suspendedFrame == frame && s->suspendedAtEndOfFrame) continue;
        Resume(s);
    }
    --m_iterating;
    if (m_iterating == 0 && m_needsCompact) Compact();
}

void RoutineRunner::Compact() {
    m_needsCompact = false;
    // Tests `retired`, not `dead`: a dead routine that is still running needs its record until
    // Resume is done with it.
    m_states.erase(std::remove_if(m_states.begin(), m_states.end(), [](const auto& s) { return s->retired; }),
                   m_states.end());
}

}  // namespace detail

void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    // A finished child stays suspended at its end; its frame is destroyed by the Routine object
    // that the parent awaited.
    if (p.continuation)
        detail::HandOverRoutine(p.state, p.continuation);
    else
        detail::FinishRoutine(p.state);
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.m_handle.promise();
    // Parent and child share one record, so a wait at any depth suspends the whole chain and
    // resumes at its innermost frame.
    c.state = parent.promise().state;
    c.continuation = parent;
    detail::HandOverRoutine(c.state, child.m_handle);
}

void Routine::WaitAwaiter::await_suspend(Handle leaf) {
    detail::SuspendRoutine(leaf.promise().state, leaf, std::move(wait));
}

}  // namespace platform
