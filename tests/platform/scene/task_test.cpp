/*
 * Exercises Task coroutines and TaskCompletionSource: results, exceptions, abandonment, and how
 * both tie in with the frame loop and with routines. A task runs at once up to its first
 * unfinished wait. Setting a result does not resume the awaiter directly; its continuation runs
 * when the World is next stepped. Time waits take no World argument, so a World must exist before
 * a task reaches one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/log.h"
#include "recorder.h"

namespace platform {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;

Task<int> Double(Task<int> input) {
    co_return 2 * co_await input;
}

Task<int> AfterSeconds(float seconds, int value) {
    co_await WaitForSeconds(seconds);
    co_return value;
}

// Holds the log by reference across the wait, so the log must live until this coroutine has ended.
Task<void> Record(CallLog& log, Task<int> input, std::string name) {
    const int v = co_await input;
    log.push_back(name + "=" + std::to_string(v));
}

// Waits a frame first, so callers receive a task that is still pending and fails later.
Task<int> Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST(Task, ContinuationRunsInTheRoutinePhaseNotInsideSetResult) {
    CallLog log;
    World world;
    TaskCompletionSource<int> source;
    // Two links hang on the source: Double turns 21 into 42, then Record logs it. Both finish
    // within the single step below.
    Task<void> done = Record(log, Double(source.GetTask()), "doubled");
    source.SetResult(21);
    EXPECT_TRUE(log.empty()) << "continuations wait for the frame loop";
    EXPECT_FALSE(done.IsCompleted());

    struct Marker : Component {
        CallLog* log;
        void Update() override { log->push_back("update"); }
        void LateUpdate() override { log->push_back("late"); }
    };
    world.CreateGameObject("m")->AddComponent<Marker>()->log = &log;
    world.Step(0.01f);
    // The position of the middle entry fixes the phase: continuations run after Update and before
    // LateUpdate.
    EXPECT_THAT(log, ElementsAre("update", "doubled=42", "late"));
    EXPECT_TRUE(done.IsCompleted());
}

TEST(Task, WaitsForGameSecondsInsideATask) {
    CallLog log;
    World world;
    Task<void> t = Record(log, AfterSeconds(0.3f, 7), "v");
    // The wait began at time 0, when AfterSeconds was called. Two frames reach 0.2 s, and the
    // third reaches the 0.3 s it needs.
    world.StepFrames(2, 0.1f);
    EXPECT_TRUE(log.empty());
    world.Step(0.1f);
    EXPECT_THAT(log, ElementsAre("v=7"));
}

TEST(Task, CompletedTasksAreReadyAtOnce) {
    Task<int> t = Task<int>::FromResult(5);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult(), 5);
    EXPECT_TRUE(Task<>::Completed().IsCompleted());
    World world;
    CallLog log;
    Task<void> r = Record(log, t, "x");
    EXPECT_THAT(log, ElementsAre("x=5")) << "awaiting a finished task does not suspend";
}

TEST(Task, ExceptionsTravelToTheAwaiter) {
    World world;
    Task<int> failing = Throws();
    CallLog log;
    // Takes the log and the task as parameters, because they are kept in the coroutine frame while
    // lambda captures are not.
    auto guard = [](CallLog& l, Task<int> t) -> Task<void> {
        try {
            co_await t;
        } catch (const std::runtime_error& e) {
            l.push_back(e.what());
        }
    };
    Task<void> g = guard(log, failing);
    world.StepFrames(2, 0.01f);
    EXPECT_TRUE(failing.IsFaulted());
    // The awaiter has already caught this exception, but the task keeps it and throws it again
    // from GetResult.
    EXPECT_THROW(failing.GetResult(), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("boom"));
}

TEST(Task, ThenCallsBackWithTheValueOrLogsAFailure) {
    LogCapture capture;
    World world;
    int seen = 0;
    TaskCompletionSource<int> source;
    source.GetTask().Then([&seen](const int& v) { seen = v; });
    source.SetResult(3);
    world.Step(0.01f);
    EXPECT_EQ(seen, 3);

    Throws().Then([&seen](const int&) { seen = -1; });
    world.StepFrames(2, 0.01f);
    // A failed task never calls the callback, so the value 3 from the first part stays. With
    // nobody awaiting it, the failure shows up only in the log.
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "A task failed: boom"));
}

TEST(Task, VoidTasksComplete) {
    World world;
    TaskCompletionSource<> source;
    bool after = false;
    auto waiter = [](Task<> t, bool& flag) -> Task<> {
        co_await t;
        flag = true;
    };
    Task<> w = waiter(source.GetTask(), after);
    bool thenCalled = false;
    w.Then([&thenCalled] { thenCalled = true; });
    source.SetResult();
    // One step carries completion through the whole chain: the source, then the waiter, then the
    // callback on the waiter's task.
    world.Step(0.01f);
    EXPECT_TRUE(after);
    EXPECT_TRUE(w.IsCompleted());
    EXPECT_NO_THROW(w.GetResult());
    EXPECT_TRUE(thenCalled);
}

TEST(Task, SettingAResultTwiceIsRefused) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    // TrySetResult reports a second result by returning false, SetResult by throwing. The first
    // value, 1, survives both.
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_EQ(source.GetTask().GetResult(), 1);
    // A task with no state and one that is still pending both throw here; GetResult never blocks
    // to wait for a value.
    EXPECT_THROW(Task<int>{}.GetResult(), std::logic_error);
    TaskCompletionSource<int> pending;
    EXPECT_THROW(pending.GetTask().GetResult(), std::logic_error);
}

TEST(Task, DroppedSourceAbandonsTheTaskAndFreesItsAwaiters) {
    World world;
    // Lives as a local inside the coroutine frame, so its destructor running is the sign that the
    // frame was destroyed.
    struct Tracker {
        bool* destroyed;
        ~Tracker() { *destroyed = true; }
    };
    bool frameFreed = false;
    bool resumed = false;
    auto waiter = [](Task<int> t, bool& freed, bool& ran) -> Task<void> {
        Tracker tracker{&freed};
        co_await t;
        ran = true;
    };
    // Declared outside the block so that its state can be read after the source has gone. Holding
    // this task does not keep the waiting frame alive.
    Task<void> outer;
    {
        TaskCompletionSource<int> source;
        outer = waiter(source.GetTask(), frameFreed, resumed);
        EXPECT_FALSE(frameFreed);
    }
    // No frame is stepped in between: dropping the source destroys the waiting frame right away.
    EXPECT_TRUE(frameFreed) << "the waiting frame was destroyed, not leaked";
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(outer.IsAbandoned()) << "abandonment spreads to the tasks that waited";
}

TEST(Task, WorldTeardownDropsWaitingTasks) {
    bool freed = false;
    struct Tracker {
        bool* destroyed;
        ~Tracker() { *destroyed = true; }
    };
    auto waiter = [](bool& f) -> Task<void> {
        Tracker tracker{&f};
        co_await WaitForSeconds(10.0f);
    };
    // Outlives the World on purpose, to show what a task reports once the loop that would have
    // resumed it is gone.
    Task<void> t;
    {
        World world;
        t = waiter(freed);
        world.Step(0.1f);
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
    EXPECT_TRUE(t.IsAbandoned());
}

TEST(Task, WaitingWithoutAWorldFaultsTheTask) {
    // The call itself does not throw. The error raised at the wait is stored in the task and comes
    // out of GetResult.
    Task<int> t = AfterSeconds(1.0f, 1);
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.GetResult(), std::logic_error);
}

TEST(Task, RoutineAwaitsATask) {
    struct User : Component {
        CallLog log;
        Routine Body(Task<int> t) {
            log.push_back("waiting");
            const int v = co_await t;
            log.push_back("got " + std::to_string(v));
        }
    };
    World world;
    User* u = world.CreateGameObject("u")->AddComponent<User>();
    TaskCompletionSource<int> source;
    u->StartRoutine(u->Body(source.GetTask()));
    world.StepFrames(2, 0.01f);
    // The two frames before this leave the routine suspended on the task; it picks up the 9 in the
    // next step.
    source.SetResult(9);
    world.Step(0.01f);
    EXPECT_THAT(u->log, ElementsAre("waiting", "got 9"));
}

TEST(Task, RoutineAwaitingAnAbandonedTaskIsStopped) {
    LogCapture capture;
    struct User : Component {
        bool after = false;
        Routine Body(Task<int> t) {
            co_await t;
            after = true;
        }
    };
    World world;
    User* u = world.CreateGameObject("u")->AddComponent<User>();
    RoutineHandle h;
    {
        TaskCompletionSource<int> source;
        // The source dies at the end of this block without a result, while the routine is still
        // waiting on its task.
        h = u->StartRoutine(u->Body(source.GetTask()));
    }
    world.Step(0.01f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(u->after);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "A routine of \"u\" was stopped: the task it awaited was abandoned."));
}

TEST(Task, PostFromAnyThreadRunsOnTheMainLoop) {
    World world;
    int value = 0;
    std::thread worker([&world, &value] { world.PostFromAnyThread([&value] { value = 1; }); });
    // Joining makes sure that the callback is queued before the step. The worker only posts it;
    // value is written later by the stepping thread, so the plain int needs no lock.
    worker.join();
    EXPECT_EQ(value, 0);
    world.Step(0.01f);
    EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace platform
