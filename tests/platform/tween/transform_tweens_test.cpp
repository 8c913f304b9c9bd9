/*
 * Runs the transform tweens inside a real World and checks the pose they leave after chosen
 * frames. A test sets a starting pose, starts tweens on the shared Transform or on a second
 * object, then advances time with Step or StepFrames, and the expectations read the result of
 * those frames. Apart from the scale test, frame times are binary fractions such as 0.25, so
 * elapsed time adds up without rounding and end poses can be compared exactly.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

// Members are initialised in declaration order, so world must stay above object, and object above
// transform, since each is made from the one before. The world owns the object; the fixture holds
// just a pointer and a reference into it.
class TransformTweensTest : public ::testing::Test {
protected:
    TransformTweensTest() : object(world.CreateGameObject("Mover")), transform(object->GetTransform()) {}

    World world;
    GameObject* object;
    Transform& transform;
    int completions = 0;
};

TEST_F(TransformTweensTest, MoveCompletesOnTheFourthQuarterFrameOnItsTarget) {
    transform.SetPosition({0.1f, 0, 0});
    // OutBack overshoots on the way, so the exact comparison below holds only if the last frame
    // writes the target itself. The two extra frames later show that completion is reported once.
    DoMove(transform, {0.7f, 0.3f, -0.9f}, 1.0f).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
    world.StepFrames(3, 0.25f);
    EXPECT_EQ(completions, 0);
    world.Step(0.25f);
    EXPECT_EQ(transform.GetPosition(), (Vec3{0.7f, 0.3f, -0.9f}));
    EXPECT_EQ(completions, 1);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweensTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject* parent = world.CreateGameObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    transform.SetParent(&parent->GetTransform(), false);
    DoLocalMove(transform, {1, 0, 0}, 0.5f);
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), (Vec3{1, 0, 0}));
    // The parent sits at x = 10 and the child at local x = 1, so its world x is 11. Moving it to
    // world x = 0 must end at local x = 0 - 10 = -10.
    DoMove(transform, {0, 0, 0}, 0.5f);
    world.Step(0.5f);
    EXPECT_NEAR(transform.GetLocalPosition().x, -10.0f, 1e-5f);
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    DoLocalMoveY(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(0.5f);
    // Changes x and z halfway while keeping the tweened y, which is 1 here. A tween that wrote
    // back a whole vector remembered from its start would wipe out the 5 and the 7.
    transform.SetLocalPosition({5, transform.GetLocalPosition().y, 7});
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), (Vec3{5, 2, 7}));
}

TEST_F(TransformTweensTest, EndlessYoyoBobsBetweenStartAndHeight) {
    // One pass takes 0.5 s: up at 0.5 s, halfway down at 0.75 s, back at 0 after 1 s. The 40
    // frames at the end add 10 s, or 20 more passes, and the tween must still be running.
    DoLocalMoveY(transform, 1.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(transform.GetLocalPosition().y, 1.0f);
    world.Step(0.25f);
    EXPECT_NEAR(transform.GetLocalPosition().y, 0.5f, 1e-5f);
    world.Step(0.25f);
    EXPECT_NEAR(transform.GetLocalPosition().y, 0.0f, 1e-6f);
    world.StepFrames(40, 0.25f);
    EXPECT_TRUE(IsTweening(transform));
}

TEST_F(TransformTweensTest, RotationTakesTheShortWayOrTheLiteralAngles) {
    // From 0 to 270 degrees the short way is -90, so half time gives -45 rather than 135. The end
    // pose is the same either way, which is why the halfway check matters.
    DoRotate(transform, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_NEAR(Quat::Angle(transform.GetRotation(), Quat::Euler(0, -45, 0)), 0.0f, 0.05f);
    world.Step(0.5f);
    EXPECT_NEAR(Quat::Angle(transform.GetRotation(), Quat::Euler(0, 270, 0)), 0.0f, 0.05f);

    GameObject* spinner = world.CreateGameObject("Spinner");
    // FastBeyond360 takes the angles literally, so 720 means two full turns. A plain quaternion
    // blend would see equal start and end poses and not move. After 0.375 s the turn is 720 *
    // 0.375 = 270 degrees.
    DoLocalRotate(spinner->GetTransform(), {0, 720, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    world.Step(0.125f);  // a quarter turn per 0.125 s
    EXPECT_NEAR(Quat::Angle(spinner->GetTransform().GetLocalRotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.05f);
    world.Step(0.25f);
    EXPECT_NEAR(Quat::Angle(spinner->GetTransform().GetLocalRotation(), Quat::Euler(0, 270, 0)), 0.0f, 0.05f);

    const Quat target = Quat::Euler(30, 60, 90);
    DoLocalRotateQuaternion(transform, target, 0.5f);
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalRotation(), target.Normalized());
}

TEST_F(TransformTweensTest, ScaleFromZeroWithOutBackOvershootsThenLandsOnOne) {
    transform.SetLocalScale(Vec3::Zero());
    // The first 0.5 s is spent on the delay, so the scale is still zero afterwards. The loop then
    // plays the 0.5 s tween in 50 frames of 0.01 s, fine enough to catch the overshoot above 1
    // before it settles.
    DoScale(transform, 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.5f);
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalScale(), Vec3::Zero());
    float peak = 0.0f;
    for (int i = 0; i < 50; ++i) {
        world.Step(0.01f);
        peak = std::max(peak, transform.GetLocalScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(transform.GetLocalScale(), Vec3::One());
}

TEST_F(TransformTweensTest, JumpsRiseByThePowerAndLandBetweenJumps) {
    transform.SetPosition({0, 1, 0});
    int updates = 0;
    // Two jumps in 1 s give 0.5 s each, with the top at 0.25 s: x = 4 * 0.25 = 1 and y = 1 + 2 =
    // 3. At 0.625 s the second jump is a quarter done, and the arc gives 4 * 0.25 * 0.75 = 0.75 of
    // the power. Four steps must mean four OnUpdate calls.
    DoJump(transform, {4, 1, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    world.Step(0.25f);  // top of the first jump
    EXPECT_NEAR(transform.GetPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(transform.GetPosition().y, 3.0f, 1e-5f);
    world.Step(0.25f);  // first landing
    EXPECT_NEAR(transform.GetPosition().y, 1.0f, 1e-5f);
    world.Step(0.125f);
    EXPECT_NEAR(transform.GetPosition().y, 1.0f + 2.0f * 0.75f, 1e-5f);
    world.Step(0.375f);
    EXPECT_EQ(transform.GetPosition(), (Vec3{4, 1, 0}));
    EXPECT_EQ(updates, 4);
}

TEST_F(TransformTweensTest, TweensDieSilentlyWithTheirObject) {
    int kills = 0;
    TweenHandle move =
        DoMove(transform, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    float value = 0.0f;
    // This tween drives a plain float and has no transform to follow, so SetLink is what ties its
    // life to the object.
    TweenHandle linked = TweenSystem::Of(world).To(value, 1.0f, 1.0f).SetLink(object);

    GameObject* other = world.CreateGameObject("Other");
    Sequence sequence = TweenSystem::Of(world).NewSequence();
    sequence.Append(DoMove(transform, {0, 5, 0}, 0.5f)).Join(DoMove(other->GetTransform(), {0, 0, 5}, 1.0f));

    world.Step(0.25f);
    // Destruction takes effect after the next frame, so the tweens survive one more Step and are
    // gone in the one after. They end through OnKill, not OnComplete, because 1 s was never
    // reached.
    world.Destroy(object);
    world.Step(0.25f);  // still alive during this frame: the tweens go on
    EXPECT_TRUE(move.IsActive());
    world.Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sequence.IsActive());  // its other part carries on
    world.Step(0.25f);
    EXPECT_EQ(other->GetTransform().GetPosition(), (Vec3{0, 0, 5}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TransformTweensTest, KillTweensOfStopsTheTransformsTweensEvenInsideSequences) {
    GameObject* other = world.CreateGameObject("Other");
    TweenHandle own = DoScale(transform, 3.0f, 1.0f);
    Sequence sequence = TweenSystem::Of(world).NewSequence();
    sequence.Append(DoLocalMove(transform, {1, 1, 1}, 1.0f))
        .Join(DoLocalMove(other->GetTransform(), {2, 2, 2}, 1.0f));
    TweenHandle foreign = DoScale(other->GetTransform(), 2.0f, 1.0f);
    world.Step(0.5f);
    // The count is 2: the scale tween and the move inside the sequence. The sequence itself is not
    // counted, and its joined move on the other object still reaches its end.
    EXPECT_EQ(KillTweensOf(transform), 2);
    EXPECT_FALSE(IsTweening(transform));
    EXPECT_FALSE(own.IsActive());
    const Vec3 frozen = transform.GetLocalPosition();
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition(), frozen);
    EXPECT_EQ(other->GetTransform().GetLocalPosition(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(foreign.IsActive());  // completed normally
}

TEST_F(TransformTweensTest, UnscaledTweensRunWhileTheGameIsPaused) {
    // With a time scale of 0 the scaled frame time is 0 while the real one stays 0.5 s, so just
    // the tween set to unscaled time advances, and it finishes in this one frame.
    world.GetTime().SetTimeScale(0.0f);
    GameObject* panel = world.CreateGameObject("Panel");
    DoLocalMoveX(transform, 1.0f, 0.5f);
    DoLocalMoveX(panel->GetTransform(), 1.0f, 0.5f).SetUnscaledTime();
    world.Step(0.5f);
    EXPECT_EQ(transform.GetLocalPosition().x, 0.0f);
    EXPECT_EQ(panel->GetTransform().GetLocalPosition().x, 1.0f);
}

}  // namespace
}  // namespace platform
