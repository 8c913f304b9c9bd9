/*
 * Plays sequences on a private engine and checks values and callbacks at chosen times. Each test
 * builds a timeline from tweens, pauses and callbacks, then moves it on with Step; nothing
 * advances between steps. The tweens write straight into the fixture's floats, and callbacks leave
 * their trace in events or a local counter. Building has to be finished before the first step,
 * because a sequence that is playing refuses new parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace platform {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Steps are mostly multiples of 0.25, which binary floats hold exactly, so their sums land
    // precisely on boundaries such as 1.5. The same step is passed for both time arguments.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Update(dt, dt);
    }
    // Linear easing makes expected values simple proportions: 0 to 10 over 1 s is 2.5 after 0.25
    // s. The target is written during later updates, so it must outlive the tween.
    TweenHandle Linear(float& target, float to, float duration) {
        return engine.To(target, to, duration).SetEase(Ease::Linear);
    }
    TweenEngine engine;
    float a = 0.0f;
    float b = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksPlayOnOneTimeline) {
    // 0..1 a -> 10 with b -> 4 joined, 1..1.5 pause, callback at 1.5, 1.5..2.5 a -> 0.
    Sequence sequence = engine.NewSequence();
    sequence.Append(Linear(a, 10.0f, 1.0f))
        .Join(Linear(b, 4.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("middle"); })
        .Append(Linear(a, 0.0f, 1.0f))
        .OnComplete([&] { events.push_back("done"); });

    Step(0.25f);
    EXPECT_NEAR(a, 2.5f, 1e-5f);
    EXPECT_NEAR(b, 2.0f, 1e-5f);
    Step(0.25f, 3);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 4.0f);
    Step(0.25f);
    EXPECT_TRUE(events.empty());
    Step(0.25f);  // t = 1.5
    EXPECT_EQ(events, (std::vector<std::string>{"middle"}));
    EXPECT_EQ(a, 10.0f);  // the second tween starts with zero progress from where the first ended
    // Now t = 2, halfway through the return from 10 to 0.
    Step(0.5f);
    EXPECT_NEAR(a, 5.0f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, LaterTweensReadTheirStartWhenTheyBegin) {
    a = 1.0f;
    Sequence sequence = engine.NewSequence();
    sequence.Append(Linear(a, 2.0f, 1.0f)).Append(engine.To(a, 4.0f, 1.0f).SetEase(Ease::Linear));
    Step(1.0f);
    EXPECT_EQ(a, 2.0f);
    // Halfway from 2 to 4. A start value taken while building would be 1 and give 2.5 instead.
    Step(0.5f);
    EXPECT_NEAR(a, 3.0f, 1e-5f);  // from 2, not from the 1 the value had when the sequence was built
}

TEST_F(SequenceTest, InsertPlacesTweensAndCallbacksAtTimes) {
    Sequence sequence = engine.NewSequence();
    // Items may be inserted in any time order. The sequence lasts until its latest end, here 2 s
    // from the tween on a.
    sequence.Insert(0.5f, Linear(b, 1.0f, 0.5f))
        .Insert(0.0f, Linear(a, 1.0f, 2.0f))
        .InsertCallback(0.25f, [&] { events.push_back("quarter"); })
        .InsertCallback(0.0f, [&] { events.push_back("start"); });
    Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter", "start"}));  // item order within a frame
    EXPECT_EQ(b, 0.0f);
    // Now t = 0.75: b is halfway through its 0.5 to 1 span, and a is at 0.75 / 2 = 0.375.
    Step(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_NEAR(a, 0.375f, 1e-5f);
    Step(1.25f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    int calls = 0;
    Sequence sequence = engine.NewSequence();
    sequence.Append(Linear(a, 10.0f, 1.0f)).AppendCallback([&] { ++calls; }).SetLoops(3);
    // Lands exactly on the end of the first pass, where the callback must fire once and not again
    // when the next pass begins.
    Step(0.5f, 2);
    EXPECT_EQ(calls, 1);
    Step(0.25f);
    EXPECT_NEAR(a, 2.5f, 1e-5f);  // back at the start and a quarter in
    Step(0.75f);
    EXPECT_EQ(calls, 2);
    Step(1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(a, 10.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence sequence = engine.NewSequence();
    sequence.Append(Linear(a, 10.0f, 1.0f)).Append(Linear(b, 10.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // The forward pass takes 2 s, and the second loop runs it in reverse, so b goes back to 0
    // before a starts to move.
    Step(2.0f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    Step(0.5f);
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-5f);
    // Now t = 3.5, which is 1.5 s into the reverse pass and so position 0.5 on the timeline.
    Step(1.0f);
    EXPECT_NEAR(a, 5.0f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceKeepsLooping) {
    int calls = 0;
    Sequence sequence = engine.NewSequence();
    sequence.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLoops(-1);
    // 20 steps of 0.25 make 5 s, and one pass lasts 0.5 s, hence 10 calls.
    Step(0.25f, 20);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(sequence.IsActive());
    sequence.Kill();
    Step(0.5f);
    EXPECT_EQ(calls, 10);
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRestOfTheTimeline) {
    int childCompleted = 0;
    Sequence sequence = engine.NewSequence();
    sequence.Append(Linear(a, 1.0f, 1.0f))
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Linear(b, 2.0f, 1.0f).OnComplete([&] { ++childCompleted; }))
        .OnComplete([&] { events.push_back("done"); });
    Step(0.25f);
    // Passing true jumps to the end: tweens take their final values, and the remaining callbacks,
    // including a child's own OnComplete, run in timeline order.
    sequence.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(childCompleted, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "done"}));
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillingAPartLeavesTheRestPlayingAndKillingTheSequenceStopsItsParts) {
    TweenHandle first = Linear(a, 1.0f, 1.0f);
    TweenHandle second = Linear(b, 1.0f, 1.0f);
    Sequence sequence = engine.NewSequence();
    // Join on an empty sequence starts at time 0, so both tweens run side by side.
    sequence.Join(first).Join(second);
    Step(0.5f);
    first.Kill();
    Step(0.25f);
    // The killed tween leaves a at the 0.5 it had reached; it neither completes nor rewinds.
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 0.75f, 1e-5f);
    EXPECT_TRUE(sequence.IsActive());
    sequence.Kill();
    EXPECT_FALSE(second.IsActive());
    Step(0.25f);
    EXPECT_NEAR(b, 0.75f, 1e-5f);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesAndPartsWithDelaysAndLoops) {
    Sequence inner = engine.NewSequence();
    inner.Append(Linear(a, 1.0f, 0.5f)).SetLoops(2);  // 1 s
    Sequence outer = engine.NewSequence();
    outer.Append(inner).Append(Linear(b, 1.0f, 1.0f).SetDelay(0.5f));  // b runs from 1.5 to 2.5
    // The inner sequence is in its second 0.5 s loop, halfway through, so a has restarted and is
    // back at 0.5.
    Step(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // At t = 1.5 the delay has just run out, so b is still at its start.
    Step(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, MisuseIsLoggedAndIgnored) {
    LogCapture log;
    TweenHandle running = Linear(a, 1.0f, 1.0f);
    // One update is enough to count as started, which bars the tween from joining a sequence.
    Step(0.25f);
    Sequence sequence = engine.NewSequence();
    sequence.Append(running);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the tween has already started"));

    TweenHandle fresh = Linear(b, 1.0f, 1.0f);
    sequence.Append(fresh);
    // The tween stays with the sequence that took it first; a second one is refused.
    engine.NewSequence().Append(fresh);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the tween already belongs to a sequence"));

    sequence.Append(sequence);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "a sequence cannot contain itself"));

    // An endless part would leave the sequence with no end time. Looping the whole sequence with
    // -1 is allowed, as EndlessSequenceKeepsLooping shows.
    engine.NewSequence().Append(Linear(a, 1.0f, 1.0f).SetLoops(-1));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "cannot loop for ever"));

    // This update sets the sequence playing, after which it takes no more parts.
    Step(0.1f);
    sequence.AppendCallback([] {});
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the sequence is already playing"));
}

TEST_F(SequenceTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    engine.DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    Step(0.25f);
    EXPECT_EQ(calls, 1);
    Step(1.0f);
    EXPECT_EQ(calls, 1);
    // A delayed call takes up a place in the engine like a tween and must release it after firing.
    EXPECT_EQ(engine.ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
