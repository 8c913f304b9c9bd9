/*
 * Tests the tween engine alone, without a world or transforms, by feeding it frame times by hand
 * and watching plain variables. A tween made by To or Value is set up through its chained handle
 * and changes its variable when Update runs. The later tests cover what handles and callbacks may
 * do: pausing, killing, starting tweens during an update, and outliving both tween and engine.
 * Tweened variables are captured by reference or address, so they must live as long as the engine
 * may write to them.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"

namespace platform {
namespace {

class TweenEngineTest : public ::testing::Test {
protected:
    // Passes the same time as scaled and unscaled, so tests using this helper do not depend on
    // which clock a tween follows.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Update(dt, dt);
    }
    TweenEngine engine;
    float value = 0.0f;
    int completions = 0;
};

TEST_F(TweenEngineTest, OneSecondTweenInQuarterFramesCompletesOnTheFourthFrameExactlyOnItsEnd) {
    value = 0.1f;
    TweenHandle tween = engine.To(value, 0.3f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });

    for (int frame = 1; frame <= 3; ++frame) {
        Step(0.25f);
        EXPECT_TRUE(tween.IsActive()) << frame;
        // The value runs from 0.1 to 0.3, a distance of 0.2, so after frame 2 it is 0.1 + 0.2 *
        // 0.5 = 0.2. Blended values get a tolerance; the end value below does not.
        EXPECT_NEAR(value, 0.1f + 0.2f * 0.25f * frame, 1e-6f);
        EXPECT_EQ(completions, 0);
    }
    Step(0.25f);
    EXPECT_EQ(value, 0.3f);  // exactly, not 0.1 + 0.2 * 1
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    // Overwriting the variable after completion shows that a finished tween no longer writes to it
    // and does not report completion again.
    value = 5.0f;
    Step(0.25f, 3);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, FrameTimesThatDoNotAddUpExactlyStillFinishOnTime) {
    engine.To(value, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // 0.1 has no exact binary form, so ten such frames do not sum to exactly 1. The tween must
    // still be unfinished after nine frames and finished after ten, without needing an eleventh.
    Step(0.1f, 9);
    EXPECT_EQ(completions, 0);
    Step(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenEngineTest, DefaultEaseIsOutQuad) {
    // No ease is set here, so the result shows the default. A linear default would give 4 at half
    // time instead of 6.
    engine.To(value, 8.0f, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 6.0f, 1e-5f);  // 8 * (1 - 0.5^2)
}

TEST_F(TweenEngineTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    value = 1.0f;
    bool updated = false;
    // The start is read when the delay ends, so the change to 2 counts: half way from 2 to 3 is
    // 2.5. Had 1 been taken at creation, the result would be 2. The frame that ends the delay
    // already calls OnUpdate, with no progress made.
    engine.To(value, 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { updated = true; });
    Step(0.25f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(updated);
    value = 2.0f;  // moved by someone else during the delay
    Step(0.25f);   // delay over, zero progress
    EXPECT_TRUE(updated);
    EXPECT_EQ(value, 2.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-6f);
}

TEST_F(TweenEngineTest, ZeroDurationJumpsToTheEndOnTheFirstFrame) {
    // With a zero duration there is no elapsed fraction to work out, so the first update must
    // write the end value and complete, however short the frame is.
    engine.To(value, 4.0f, 0.0f).OnComplete([&] { ++completions; });
    Step(0.016f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
}

// One row of the loop table. The time should be a multiple of the 0.25 s frame used by the test,
// and active also decides the expected completions: 0 while running, 1 once finished.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float time;
    float expected;  // Linear 0 -> 10 over 1 s
    bool active;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValueAndActivityAtAGivenTime) {
    const LoopCase& c = GetParam();
    TweenEngine engine;
    float value = 0.0f;
    int completions = 0;
    TweenHandle tween =
        engine.To(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
    // The small margin keeps rounding in t from adding a frame. For 1.25 s the loop runs at t = 0,
    // 0.25, 0.5, 0.75 and 1, which makes five updates.
    for (float t = 0.0f; t < c.time - 1e-4f; t += 0.25f) engine.Update(0.25f, 0.25f);
    EXPECT_NEAR(value, c.expected, 1e-5f);
    EXPECT_EQ(tween.IsActive(), c.active);
    EXPECT_EQ(completions, c.active ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"restart_second_loop", 2, LoopType::Restart, 1.25f, 2.5f, true},
                      LoopCase{"restart_end", 2, LoopType::Restart, 2.0f, 10.0f, false},
                      LoopCase{"yoyo_back_half", 2, LoopType::Yoyo, 1.5f, 5.0f, true},
                      LoopCase{"yoyo_even_ends_at_start", 2, LoopType::Yoyo, 2.0f, 0.0f, false},
                      LoopCase{"yoyo_odd_ends_at_end", 3, LoopType::Yoyo, 3.0f, 10.0f, false},
                      LoopCase{"endless_restart", -1, LoopType::Restart, 7.25f, 2.5f, true},
                      LoopCase{"endless_yoyo", -1, LoopType::Yoyo, 7.25f, 7.5f, true},
                      LoopCase{"zero_means_once", 0, LoopType::Restart, 1.0f, 10.0f, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TweenEngineTest, KillStopsWhereItIsOrCompletes) {
    int kills = 0;
    TweenHandle stopped =
        engine.To(value, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    stopped.OnKill([&] { ++kills; });
    Step(0.5f);
    // A plain Kill leaves the value where it is, here 5, and calls OnKill but not OnComplete.
    stopped.Kill();
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_EQ(kills, 1);
    Step(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-6f);
    EXPECT_EQ(completions, 0);

    float other = 0.0f;
    // The 2 s delay is still running when this tween is killed with completion, so it must jump to
    // 3 without ever having played.
    TweenHandle finished = engine.To(other, 3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    Step(0.1f);
    finished.Kill(true);
    EXPECT_EQ(other, 3.0f);
    EXPECT_EQ(completions, 1);
    finished.Kill(true);  // already gone: nothing twice
    Step(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, KillingAnEndlessTweenWithCompletionLandsOnTheEnd) {
    TweenHandle tween =
        engine.To(value, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // At 1.5 s the second pass is on its way back. An endless tween has no last pass to take a
    // final value from, so completing it lands on the end value 2, not on the start.
    Step(1.5f);
    tween.Kill(true);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenEngineTest, UnscaledTweensFollowTheRealClock) {
    float scaled = 0.0f;
    engine.To(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    engine.To(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    // The first argument is the scaled frame time and the second the real one.
    engine.Update(0.0f, 0.5f);  // time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
}

TEST_F(TweenEngineTest, PausedTweensHoldTheirTime) {
    TweenHandle tween = engine.To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    // A paused tween stays active but is not playing. The 0.5 s that pass meanwhile are not caught
    // up, so the value after Play is 0.25 + 0.25 = 0.5.
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    tween.Play();
    Step(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
}

TEST_F(TweenEngineTest, ATweenMadeByACallbackDuringTheTweenPhaseStartsNextFrame) {
    float second = 0.0f;
    // The callback adds a tween while Update is still going through the tweens. The new one must
    // not also receive the current frame's 0.5 s, or it would be finished at once.
    engine.To(value, 1.0f, 0.5f).OnComplete([&] { engine.To(second, 1.0f, 0.5f).SetEase(Ease::Linear); });
    Step(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(second, 0.0f);
    Step(0.25f);
    EXPECT_NEAR(second, 0.5f, 1e-6f);
}

TEST_F(TweenEngineTest, CallbacksMayKillOtherTweensAndThemselves) {
    float other = 0.0f;
    TweenHandle victim = engine.To(other, 1.0f, 1.0f);
    // Declared before the tween is made so that the callback can capture it by reference. It is
    // filled in before the first Step, and so before the callback can run.
    TweenHandle self;
    self = engine.To(value, 1.0f, 1.0f).OnUpdate([&] {
        victim.Kill();
        self.Kill();
    });
    Step(0.25f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(engine.ActiveCount(), 0);
    const float otherBefore = other, valueBefore = value;
    Step(0.25f);
    EXPECT_EQ(other, otherBefore);
    EXPECT_EQ(value, valueBefore);
}

TEST_F(TweenEngineTest, CurveEasingStretchesTheKeyRangeOverTheDuration) {
    // Keys over 0..2 map onto the 1 s tween; the curve's last value need not be 1.
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.5f);
    // Half time maps to curve time 1, where the curve gives 0.25, so the value is 2.5. At the end
    // the curve gives 0.5 and the value stays at 5: completion must not force it to 10.
    engine.To(value, 10.0f, 1.0f).SetEase(curve).OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    Step(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-5f);
    EXPECT_EQ(completions, 1);

    float held = 3.0f;
    engine.To(held, 10.0f, 1.0f).SetEase(AnimationCurve());  // an empty curve holds the start
    Step(1.0f);
    EXPECT_EQ(held, 3.0f);
}

TEST_F(TweenEngineTest, ValueFormsDeliverEveryStep) {
    std::vector<float> seen;
    // The callback form has no variable to write to. It gets one call per frame, and the last call
    // carries the exact end value.
    engine.Value(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.5f, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 15.0f, 1e-5f);
    EXPECT_EQ(seen[1], 20.0f);

    Vec3 position{1, 2, 3};
    // With a getter and a setter, the engine can tween a value it holds no pointer to, and the
    // same blending serves vectors and colours.
    engine.To([&] { return position; }, [&](Vec3 v) { position = v; }, Vec3{3, 2, 1}, 1.0f)
        .SetEase(Ease::Linear);
    Color colour = Color::Black();
    engine.To([&] { return colour; }, [&](Color c) { colour = c; }, Color::White(), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(position.x, 2.0f, 1e-6f);
    EXPECT_NEAR(position.z, 2.0f, 1e-6f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-6f);
    Step(0.5f);
    EXPECT_EQ(position, (Vec3{3, 2, 1}));
    EXPECT_EQ(colour, Color::White());
}

TEST_F(TweenEngineTest, KillTweensOfStopsOnlyTheTaggedOnes) {
    int tagA = 0, tagB = 0;
    float a = 0.0f, b = 0.0f;
    // The tag is compared as an address, so the ints' values do not matter. Killing by tag with
    // completion returns 2, but completions is 1 because one of the two has a callback.
    engine.To(a, 1.0f, 1.0f).SetTarget(&tagA);
    engine.To(value, 1.0f, 1.0f).SetTarget(&tagA).OnComplete([&] { ++completions; });
    engine.To(b, 1.0f, 1.0f).SetTarget(&tagB);
    EXPECT_TRUE(engine.IsTweening(&tagA));
    EXPECT_EQ(engine.KillTweensOf(&tagA, true), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(engine.IsTweening(&tagA));
    EXPECT_TRUE(engine.IsTweening(&tagB));
    EXPECT_EQ(engine.ActiveCount(), 1);
}

TEST(TweenHandleLifetime, HandlesOutliveTheirTweensAndTheEngine) {
    // A handle without a tween accepts these calls and ignores them, including chained setters.
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
    empty.SetEase(Ease::InQuad).SetDelay(1.0f);

    // Declared outside the inner scope so that it outlives the engine. Afterwards it must report
    // inactive and ignore calls rather than reach into the destroyed engine.
    TweenHandle orphan;
    float value = 0.0f;
    {
        TweenEngine engine;
        orphan = engine.To(value, 1.0f, 1.0f);
        TweenHandle done = engine.To(value, 1.0f, 0.1f);
        engine.Update(0.2f, 0.2f);
        engine.Update(0.2f, 0.2f);
        // The freed slot is reused; the old handle must not see the new tween.
        TweenHandle reuse = engine.To(value, 2.0f, 1.0f);
        EXPECT_FALSE(done.IsActive());
        EXPECT_TRUE(reuse.IsActive());
        EXPECT_FALSE(done == reuse);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    orphan.OnComplete([] {});
}

}  // namespace
}  // namespace platform
