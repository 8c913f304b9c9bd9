/*
 * Checks when coroutine routines start, resume and stop, by stepping a World by hand and comparing
 * tick counts or log entries. The fixture gives each test a fresh World with one object and one
 * Runner, whose coroutines are started through StartRoutine. A routine runs inside that call up to
 * its first unfinished wait, and later steps come from the frame loop. Marks carry the frame
 * number: 0 before the first step, 1 during it.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "recorder.h"

namespace platform {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;

// Runs the routines the tests hand it and records what they do.
class Runner : public Component {
public:
    CallLog log;
    int ticks = 0;

    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // The mark shows the frame in which the wait ended. A wait that is already over when the
    // routine starts gives "@0", since no frame has run yet.
    Routine WaitThenMark(WaitInstruction wait, std::string mark) {
        co_await std::move(wait);
        log.push_back(mark + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
    }
    Routine Child(std::string name) {
        log.push_back(name + ".begin");
        co_await NextFrame();
        log.push_back(name + ".end");
    }
    Routine Parent() {
        log.push_back("parent.begin");
        co_await Child("a");
        co_await Child("b");
        log.push_back("parent.end");
    }
    Routine Instant(int* count) {
        ++*count;
        co_return;
    }
    // Level 2000 ends without awaiting, so 2001 nested routines are alive at the deepest point and
    // then end one after another.
    Routine Depth(int level, int* deepest) {
        *deepest = std::max(*deepest, level);
        if (level < 2000) co_await Depth(level + 1, deepest);
    }
    Routine ManyInstantChildren(int children, int* count) {
        for (int i = 0; i < children; ++i) co_await Instant(count);
        log.push_back("done");
    }
    // The second mark shows that losing its own object does not cut a routine off in mid-step; the
    // wait after it is where it ends.
    Routine DeactivateSelf() {
        log.push_back("before");
        GetGameObject()->SetActive(false);
        log.push_back("after, same step");
        co_await NextFrame();
        log.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    GameObject* object = world.CreateGameObject("runner");
    Runner* runner = object->AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    RoutineHandle h = runner->StartRoutine(runner->Ticker());
    // One tick comes from StartRoutine itself and three from the frames, which makes 4.
    EXPECT_EQ(runner->ticks, 1);
    EXPECT_TRUE(h.IsRunning());
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(runner->ticks, 4);
    EXPECT_EQ(world.RoutineCount(), 1u);
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDestroyed) {
    RoutineHandle h = runner->StartRoutine(runner->Ticker());
    world.Step(0.01f);
    world.Destroy(object);
    world.Step(0.01f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenOnlyItsComponentIsDestroyed) {
    RoutineHandle h = runner->StartRoutine(runner->Ticker());
    // Only the component goes: the object survives, and its count of 0 shows that the Transform is
    // not counted as a component.
    world.Destroy(runner);
    world.Step(0.01f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(world.RoutineCount(), 0u);
    EXPECT_EQ(object->ComponentCount(), 0u);
}

TEST_F(RoutineTest, StopsForGoodWhenTheObjectIsDeactivated) {
    RoutineHandle h = runner->StartRoutine(runner->Ticker());
    world.Step(0.01f);
    object->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    object->SetActive(true);
    world.StepFrames(3, 0.01f);
    // One tick at the start and one from the single step before deactivation. The three frames
    // after reactivation add none.
    EXPECT_EQ(runner->ticks, 2) << "reactivating does not resume it";
}

TEST_F(RoutineTest, StopsWhenTheComponentIsDisabledOrAParentDeactivated) {
    GameObject* parent = world.CreateGameObject("parent");
    object->GetTransform().SetParent(&parent->GetTransform());
    RoutineHandle a = runner->StartRoutine(runner->Ticker());
    runner->SetEnabled(false);
    EXPECT_FALSE(a.IsRunning());
    runner->SetEnabled(true);
    // The first routine stays dead after the component is enabled again, so the parent case needs
    // a new one.
    RoutineHandle b = runner->StartRoutine(runner->Ticker());
    parent->SetActive(false);
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineTest, DeactivatingItselfFinishesTheCurrentStepOnly) {
    runner->StartRoutine(runner->DeactivateSelf());
    // Reactivated before any frame runs, so the missing "never" shows that the routine was really
    // ended and not just skipped while the object was inactive.
    object->SetActive(true);
    world.StepFrames(2, 0.01f);
    EXPECT_THAT(runner->log, ElementsAre("before", "after, same step"));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    LogCapture capture;
    object->SetActive(false);
    RoutineHandle h = runner->StartRoutine(runner->Ticker());
    // The refusal is an empty handle plus a logged error, not an exception. Calling Ticker() only
    // creates the coroutine; zero ticks show that its body was never entered.
    EXPECT_FALSE(h);
    EXPECT_EQ(runner->ticks, 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
    RoutineHandle a = runner->StartRoutine(runner->Ticker());
    RoutineHandle b = runner->StartRoutine(runner->Ticker());
    runner->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    runner->StopRoutine(a);  // twice is harmless
    // An empty handle is accepted and must leave the running routine b alone.
    runner->StopRoutine(RoutineHandle{});
    runner->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
    world.Step(0.01f);
    // Both ticks are the first steps of a and b, taken inside StartRoutine. The frame after the
    // stops adds nothing.
    EXPECT_EQ(runner->ticks, 2);
}

TEST_F(RoutineTest, WaitForSecondsFollowsGameTime) {
    // Frames of 0.1 s: started at time 0, due at 0.5 s, which frame 5 reaches.
    runner->StartRoutine(runner->WaitThenMark(WaitForSeconds(0.5f), "scaled"));
    runner->StartRoutine(runner->WaitThenMark(WaitForSecondsRealtime(0.5f), "real"));
    // The scale changes after both waits have begun, and the scaled one still follows it: each
    // frame now adds 0.05 s of game time, so 0.5 s is reached at frame 10, while real time gets
    // there at frame 5.
    world.GetTime().SetTimeScale(0.5f);
    world.StepFrames(12, 0.1f);
    EXPECT_THAT(runner->log, ElementsAre("real@5", "scaled@10"));
}

TEST_F(RoutineTest, WaitForSecondsStandsStillAtTimeScaleZero) {
    world.GetTime().SetTimeScale(0.0f);
    runner->StartRoutine(runner->WaitThenMark(WaitForSeconds(0.1f), "done"));
    world.StepFrames(20, 0.1f);
    EXPECT_TRUE(runner->log.empty());
    // Twenty frames at scale 0 added no game time, so the whole 0.1 s is still to run and frame 21
    // supplies it.
    world.GetTime().SetTimeScale(1.0f);
    world.Step(0.1f);
    EXPECT_THAT(runner->log, ElementsAre("done@21"));
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsAFrame) {
    // A zero delay is already due, yet it must not finish inside StartRoutine; the mark belongs to
    // frame 1.
    runner->StartRoutine(runner->WaitThenMark(WaitForSeconds(0.0f), "zero"));
    EXPECT_TRUE(runner->log.empty());
    world.Step(0.1f);
    EXPECT_THAT(runner->log, ElementsAre("zero@1"));
}

TEST_F(RoutineTest, ConditionsAreCheckedAtOnceThenEveryFrame) {
    bool open = true;
    // Unlike a zero delay, a condition that already holds does not suspend, so the mark is written
    // during StartRoutine, at frame 0.
    runner->StartRoutine(runner->WaitThenMark(WaitUntil([&] { return open; }), "until-now"));
    EXPECT_THAT(runner->log, ElementsAre("until-now@0"));

    int checks = 0;
    open = false;
    runner->StartRoutine(runner->WaitThenMark(WaitUntil([&] {
                                                  ++checks;
                                                  return open;
                                              }),
                                              "until"));
    runner->StartRoutine(runner->WaitThenMark(WaitWhile([&] { return !open; }), "while"));
    world.StepFrames(3, 0.01f);
    // One check at the start plus one in each of three frames. The predicates capture locals by
    // reference, so these must live until the waits are over.
    EXPECT_EQ(checks, 4);
    open = true;
    world.Step(0.01f);
    EXPECT_THAT(runner->log, ElementsAre("until-now@0", "until@4", "while@4"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        CallLog* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    object->AddComponent<Late>()->log = &runner->log;
    // Gets frame 1 out of the way. The log is then cleared, so that only entries from frame 2 are
    // compared.
    world.Step(0.01f);
    runner->log.clear();
    // Starting the routine from a scheduler callback puts the start inside frame 2, so "eof@2"
    // means that the wait ended in the very frame it began.
    world.GetScheduler()
        .NextFrame([this] { runner->StartRoutine(runner->WaitThenMark(WaitForEndOfFrame(), "eof")); })
        .Detach();
    world.Step(0.01f);
    EXPECT_THAT(runner->log, ElementsAre("late", "eof@2"));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    runner->StartRoutine(runner->Parent());
    // Each child waits one frame, and three steps are enough for both to end and for the parent to
    // finish. The parent and its children share one entry in the routine count, if any were left.
    world.StepFrames(3, 0.01f);
    EXPECT_THAT(runner->log,
                ElementsAre("parent.begin", "a.begin", "a.end", "b.begin", "b.end", "parent.end"));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

// Children that end without waiting hand control back through the runner rather than
// resuming their parent from inside themselves: neither a long loop of them nor a deep
// nesting grows the stack, and all of it runs in the same step.
TEST_F(RoutineTest, ChildrenThatEndAtOnceRunInTheSameStepWithAFlatStack) {
    int count = 0, deepest = 0;
    runner->StartRoutine(runner->ManyInstantChildren(1'000'000, &count));
    runner->StartRoutine(runner->Depth(0, &deepest));
    // These checks come before any frame has been stepped, so all the work was done inside the two
    // StartRoutine calls.
    EXPECT_EQ(count, 1'000'000);
    EXPECT_EQ(deepest, 2000);
    EXPECT_THAT(runner->log, ElementsAre("done"));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild) {
    RoutineHandle h = runner->StartRoutine(runner->Parent());
    runner->StopRoutine(h);
    world.StepFrames(3, 0.01f);
    // Neither "a.end" nor "b.begin" appears: the suspended child is dropped together with its
    // parent, and the second child is never created.
    EXPECT_THAT(runner->log, ElementsAre("parent.begin", "a.begin"));
}

TEST_F(RoutineTest, RoutineStartedInUpdateWaitsForTheNextFrame) {
    struct Starter : Component {
        int resumed = 0;
        bool started = false;
        Routine Body() {
            co_await NextFrame();
            ++resumed;
        }
        void Update() override {
            // Body runs up to its wait inside this call. Routines are resumed after Update in the
            // same frame, so without a rule against it this one would resume in frame 1 instead of
            // frame 2.
            if (!started) StartRoutine(Body());
            started = true;
        }
    };
    Starter* s = object->AddComponent<Starter>();
    world.Step(0.01f);
    EXPECT_EQ(s->resumed, 0);
    world.Step(0.01f);
    EXPECT_EQ(s->resumed, 1);
}

TEST_F(RoutineTest, OwnerlessRoutineLivesUntilTheWorldGoes) {
    int steps = 0;
    // The counter is a parameter and not a capture, because a coroutine frame keeps its parameters
    // while captures stay in the lambda object. It is a reference, so steps must outlive the
    // routine.
    auto body = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    RoutineHandle h = world.StartRoutine(body(steps));
    world.StepFrames(2, 0.01f);
    // One step at the start and two from the frames. With no component to end it, the routine is
    // stopped through the World.
    EXPECT_EQ(steps, 3);
    world.StopRoutine(h);
    world.Step(0.01f);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, ManySuspendedRoutinesAllAdvance) {
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 100; ++i) handles.push_back(runner->StartRoutine(runner->Ticker()));
    world.StepFrames(5, 0.01f);
    // 100 routines tick once at the start and once in each of 5 frames: 100 * 6 = 600.
    EXPECT_EQ(runner->ticks, 600);
    // Stops the 50 routines at even indexes, so the next frame adds only 50 ticks, giving 650.
    // Gaps between stopped neighbours must not make the World skip a live one.
    for (size_t i = 0; i < handles.size(); i += 2) runner->StopRoutine(handles[i]);
    world.Step(0.01f);
    EXPECT_EQ(runner->ticks, 650);
    EXPECT_EQ(world.RoutineCount(), 50u);
}

}  // namespace
}  // namespace platform
