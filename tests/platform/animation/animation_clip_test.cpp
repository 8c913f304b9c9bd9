/*
 * Checks that clip JSON becomes sorted, typed tracks and that sampling and time wrapping give the
 * expected numbers. A clip maps a play time through its wrap mode to a time inside its length, and
 * a track turns such a time into component values. The last test feeds broken input and then
 * follows good clips into the states of an animator controller, which take their length and
 * looping from them.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

// Covers four kinds of value: a vector, a single number, a flag and a colour. The alpha keys are
// listed latest first on purpose, so parsing has to sort them.
constexpr const char* kPanelShow = R"({
  "name": "panel_show", "length": 0.5, "wrap": "Once",
  "tracks": [
    {"path": "Content", "property": "localScale", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [1, 1, 1]}]},
    {"path": "", "property": "CanvasGroup.alpha", "interpolation": "Smooth",
     "keys": [{"time": 0.2, "value": 1}, {"time": 0, "value": 0}]},
    {"path": "Content/Badge", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.3, "value": true}]},
    {"path": "Content/Title", "property": "Text.color", "keys": [{"time": 0, "value": "#FF000000"}, {"time": 0.5, "value": "#FF0000"}]}
  ]})";

}  // namespace

TEST(AnimationClip, TracksSampleLinearSmoothAndStepKeys) {
    auto clip = ParseAnimationClip(kPanelShow, "panel_show.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "panel_show");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    ASSERT_EQ(clip->Tracks().size(), 4u);

    const ClipTrack& scale = clip->Tracks()[0];
    EXPECT_EQ(scale.components, 3);
    // 0.1 of the 0.4 seconds between the keys is a quarter of the way from 0 to 1.
    EXPECT_FLOAT_EQ(scale.Sample(0.1f)[0], 0.25f);
    // A time before the first key holds the first value.
    EXPECT_FLOAT_EQ(scale.Sample(-1.0f)[1], 0.0f);
    EXPECT_FLOAT_EQ(scale.Sample(0.45f)[2], 1.0f);  // holds past the last key

    const ClipTrack& alpha = clip->Tracks()[1];  // keys were out of order in the file
    // Halfway between the keys at 0 and 0.2, easing and a straight line both give 0.5. The next
    // check tells them apart: a straight line would give exactly 0.25 at 0.05.
    EXPECT_FLOAT_EQ(alpha.Sample(0.1f)[0], 0.5f);
    EXPECT_LT(alpha.Sample(0.05f)[0], 0.25f);  // eased, not linear

    const ClipTrack& badge = clip->Tracks()[2];
    EXPECT_EQ(badge.interpolation, KeyInterpolation::Step);  // flags step by default
    // A step track keeps the old value right up to the key and changes exactly at its time.
    EXPECT_EQ(badge.Sample(0.29f)[0], 0.0f);
    EXPECT_EQ(badge.Sample(0.3f)[0], 1.0f);

    const ClipTrack& colour = clip->Tracks()[3];
    EXPECT_EQ(colour.components, 4);
    // The first colour ends in alpha 00 and the second leaves alpha out, which counts as opaque,
    // so halfway gives 0.5 while red stays at 1.
    EXPECT_FLOAT_EQ(colour.Sample(0.25f)[3], 0.5f);
    EXPECT_FLOAT_EQ(colour.Sample(0.25f)[0], 1.0f);
}

TEST(AnimationClip, WrapModes) {
    AnimationClip once("a", 2.0f, ClipWrapMode::Once, {});
    AnimationClip loop("b", 2.0f, ClipWrapMode::Loop, {});
    AnimationClip pingPong("c", 2.0f, ClipWrapMode::PingPong, {});
    struct Case {
        // With length 2, time 2.5 stops at 2 when played once, starts over at 0.5 in a loop, and
        // runs back to 4 - 2.5 = 1.5 in ping-pong, whose full cycle is 4. At -1 the once clip
        // stays at 0 and the others give 1.
        float time, once, loop, pingPong;
    };
    for (Case c : {Case{0.5f, 0.5f, 0.5f, 0.5f}, Case{2.5f, 2.0f, 0.5f, 1.5f}, Case{4.5f, 2.0f, 0.5f, 0.5f},
                   Case{-1.0f, 0.0f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(once.WrapTime(c.time), c.once, 1e-5f) << c.time;
        EXPECT_NEAR(loop.WrapTime(c.time), c.loop, 1e-5f) << c.time;
        EXPECT_NEAR(pingPong.WrapTime(c.time), c.pingPong, 1e-5f) << c.time;
    }
    // 1.25 lengths are 2.5 seconds, which wrap to 0.5.
    EXPECT_NEAR(loop.TimeAtNormalized(1.25f), 0.5f, 1e-5f);
    // A clip without length has nothing to wrap around, so the answer is 0 and not the result of a
    // division by zero.
    EXPECT_EQ(AnimationClip("empty", 0, ClipWrapMode::Loop, {}).WrapTime(3), 0.0f);
}

TEST(AnimationClip, BadTracksAreReportedAndStatesTakeTheClipLength) {
    LogCapture log;
    // The first three tracks each break one rule and are dropped with a message; the fourth is
    // valid and must survive them.
    auto clip = ParseAnimationClip(R"({"name": "x", "wrap": "Sideways", "tracks": [
        {"path": "a"},
        {"property": "localPosition", "keys": [{"time": 0, "value": [1, 2]}, {"time": 1, "value": [1, 2, 3]}]},
        {"property": "localPosition", "keys": [{"time": 0, "value": {"x": 1}}]},
        {"property": "localScale", "keys": [{"time": 1.5, "value": [2, 2, 2]}]}
      ]})",
                                   "x.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Tracks().size(), 1u);
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f);  // no length given: the last key
    // An unknown wrap mode is reported and falls back to playing once.
    EXPECT_EQ(clip->WrapMode(), ClipWrapMode::Once);
    for (const char* message : {"unknown wrap mode 'Sideways'", "needs a \"property\"", "the same size",
                                "needs a \"time\" and a \"value\""}) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, message)) << message;
    }
    // Broken JSON yields no clip at all, unlike a bad track inside a readable clip.
    EXPECT_FALSE(ParseAnimationClip("[1, 2", "broken.json"));

    // State clips are looked up by name among the controller's own clips and those passed in as
    // the last argument.
    auto controller = ParseAnimatorController(R"({
        "clips": [{"name": "spin", "wrap": "Loop", "length": 2.0, "tracks": []}],
        "layers": [{"states": [{"name": "spinning", "clip": "spin"}, {"name": "fade", "clip": "panel_show"}]}]})",
                                              "c.json", {ParseAnimationClip(kPanelShow, "panel_show.json")});
    ASSERT_TRUE(controller);
    const AnimatorState& spinning = controller->layers[0].states[0];
    EXPECT_TRUE(spinning.clip);
    EXPECT_FLOAT_EQ(spinning.length, 2.0f);
    EXPECT_TRUE(spinning.loop);
    const AnimatorState& fade = controller->layers[0].states[1];
    ASSERT_TRUE(fade.clip);  // found among the clips loaded elsewhere
    // The state names neither a length nor a loop flag; both come from the clip.
    EXPECT_FLOAT_EQ(fade.length, 0.5f);
    EXPECT_FALSE(fade.loop);
}
