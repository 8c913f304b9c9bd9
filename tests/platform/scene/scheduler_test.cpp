/*
 * Covers callbacks queued on the Scheduler of a World: delays, intervals, next frame and end of
 * frame. Callbacks run only while the World is stepped, and Mark tags them with the frame number.
 * A ScheduleHandle owns its entry and cancels it when destroyed, so the tests either keep the
 * handle or call Detach.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

class SchedulerTest : public ::testing::Test {
public:
    World world;
    Scheduler& scheduler = world.GetScheduler();
    std::vector<std::string> log;
    void Mark(const std::string& what) {
        log.push_back(what + "@" + std::to_string(world.GetTime().FrameCount()));
    }
};

TEST_F(SchedulerTest, DelaysFollowTheirClock) {
    world.GetTime().SetTimeScale(0.5f);
    // Game time moves 0.05 s per frame here, so 0.3 s takes 6 frames against 3 in real time.
    ScheduleHandle game = scheduler.After(0.3f, [this] { Mark("game"); });
    ScheduleHandle real = scheduler.After(
        0.3f, [this] { Mark("real"); }, TimeKind::Real);
    world.StepFrames(8, 0.1f);
    EXPECT_THAT(log, ElementsAre("real@3", "game@6"));
    EXPECT_FALSE(game.IsPending());
}

TEST_F(SchedulerTest, HandleCancelsWhenItGoesAndDetachLetsItRun) {
    {
        // The handle dies at the closing brace, before any frame, which cancels the callback.
        ScheduleHandle dropped = scheduler.After(0.1f, [this] { Mark("dropped"); });
    }
    ScheduleId id = scheduler.After(0.1f, [this] { Mark("detached"); }).Detach();
    ScheduleId cancelled = scheduler.After(0.1f, [this] { Mark("cancelled"); }).Detach();
    // True means that a pending entry was removed; the second call finds none and returns false.
    EXPECT_TRUE(scheduler.Cancel(cancelled));
    EXPECT_FALSE(scheduler.Cancel(cancelled));
    world.StepFrames(2, 0.1f);
    EXPECT_THAT(log, ElementsAre("detached@1"));
    EXPECT_FALSE(scheduler.IsPending(id));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, IntervalRepeatsWithoutBurstsAfterAStall) {
    int calls = 0;
    ScheduleHandle h = scheduler.Every(0.1f, [&calls] { ++calls; });
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(calls, 5);
    // This frame spans ten intervals but makes one call. The missed ones are dropped, and the next
    // 0.1 s frame fires as usual.
    world.Step(1.0f);
    EXPECT_EQ(calls, 6) << "one call for a long frame";
    world.Step(0.1f);
    EXPECT_EQ(calls, 7);
    h.Cancel();
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(calls, 7);
}

TEST_F(SchedulerTest, IntervalCanCancelItself) {
    int calls = 0;
    ScheduleHandle h;
    // The lambda cancels through h by reference, which works because Every does not call back
    // before it returns. An interval of 0 fires once per frame.
    h = scheduler.Every(0.0f, [&] {
        if (++calls == 3) h.Cancel();
    });
    world.StepFrames(6, 0.01f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, NextFrameRescheduledFromItsCallbackDoesNotHangTheFrame) {
    std::function<void()> again;
    int calls = 0;
    again = [&] {
        ++calls;
        // If new entries ran in the frame that adds them, this would loop forever; three frames
        // must give exactly three calls.
        scheduler.NextFrame(again).Detach();
    };
    scheduler.NextFrame(again).Detach();
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, EndOfFrameRunsThisFrameOrTheNextWhenAskedDuringIt) {
    struct Asker : Component {
        SchedulerTest* test;
        void Update() override {
            if (GetWorld().GetTime().FrameCount() != 1) return;
            test->scheduler
                .EndOfFrame([t = test] {
                    // The first request comes from Update and is served in frame 1. The nested one
                    // is made while end-of-frame callbacks run, so it moves to frame 2.
                    t->Mark("eof");
                    t->scheduler.EndOfFrame([t] { t->Mark("eof-again"); }).Detach();
                })
                .Detach();
        }
    };
    world.CreateGameObject("a")->AddComponent<Asker>()->test = this;
    world.StepFrames(3, 0.01f);
    EXPECT_THAT(log, ElementsAre("eof@1", "eof-again@2"));
}

TEST_F(SchedulerTest, HandleOutlivingItsSchedulerIsHarmless) {
    ScheduleHandle survivor;
    {
        World other;
        survivor = other.GetScheduler().After(1.0f, [] {});
        EXPECT_TRUE(survivor.IsPending());
    }
    // The scheduler is gone by now, so the handle must report false and ignore Cancel without
    // reaching into it.
    EXPECT_FALSE(survivor.IsPending());
    survivor.Cancel();
}

}  // namespace
}  // namespace platform
