/*
 * Checks the JSON form of a curve in both directions: text is parsed, read into a curve, written
 * out and read again, and malformed input must give an exact message while the target curve keeps
 * its old keys.
 */
#include "platform/tween/animation_curve_json.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimationCurveJson, ReadsKeysWithOptionalTangentsAndWritesThemBack) {
    // The later key comes first and the other has no tangents, so the checks below show that
    // reading sorts by time and fills absent tangents with 0.
    std::optional<Json> json =
        ParseJson(R"({"keys": [{"time": 1, "value": 2, "inTangent": 0.5, "outTangent": -1},
                                                      {"time": 0, "value": 0.1}]})");
    ASSERT_TRUE(json);
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(ReadAnimationCurve(*json, curve, &error)) << error;
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{0.0f, 0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(curve.Keys()[1], (Keyframe{1.0f, 2.0f, 0.5f, -1.0f}));

    const Json written = WriteAnimationCurve(curve);
    // The exact text fixes the member order and the number format. 0.1 must not be widened naively
    // from float to double, which would print 0.10000000149011612.
    EXPECT_EQ(written.dump(), R"({"keys":[{"time":0.0,"value":0.1,"inTangent":0.0,"outTangent":0.0},)"
                              R"({"time":1.0,"value":2.0,"inTangent":0.5,"outTangent":-1.0}]})");
    AnimationCurve again;
    ASSERT_TRUE(ReadAnimationCurve(written, again));
    EXPECT_EQ(again, curve);

    AnimationCurve empty;
    ASSERT_TRUE(ReadAnimationCurve(*ParseJson(R"({"keys": []})"), empty));
    EXPECT_TRUE(empty.Empty());
}

TEST(AnimationCurveJson, RejectsMalformedCurvesAndLeavesTheCurveAlone) {
    // Messages about a key start with its path, keys/index/member. 1e300 fits a double but not a
    // float, whose largest value is about 3.4e38.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([1, 2])", "expected a curve object with \"keys\""},
        {R"({"keys": 3})", "expected \"keys\": an array of keyframes"},
        {R"({"keys": [{"value": 1}]})", "keys/0: \"time\" is missing"},
        {R"({"keys": [{"time": 0, "value": "high"}]})", "keys/0/value: expected a number"},
        {R"({"keys": [{"time": 0, "value": 1, "weight": 2}]})", "keys/0/weight: unknown keyframe member"},
        {R"({"keys": [{"time": 0, "value": 1}, {"time": 0, "value": 2}]})", "keys/1: two keys at time 0"},
        {R"({"keys": [{"time": 1e300, "value": 1}]})", "keys/0/time: the number is out of range"},
    };
    for (const auto& c : cases) {
        // Starts with two keys rather than none, so that a reader which clears or partly fills the
        // curve before failing is caught.
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
        std::string error;
        // Each text must be valid JSON, since the parse result is dereferenced directly; only the
        // curve's shape is wrong.
        EXPECT_FALSE(ReadAnimationCurve(*ParseJson(c.json), curve, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_EQ(curve, AnimationCurve::Linear(0, 0, 1, 1));
    }
}

}  // namespace
}  // namespace platform
