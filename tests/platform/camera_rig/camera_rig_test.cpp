/*
 * Drives virtual cameras through a CameraBrain by stepping a World and compares the pose that
 * comes out with values worked out by hand. A camera's own settings, its follow target or a
 * weighted mix of children give a pose; the brain picks a camera by priority, blends towards it
 * over simulated time and writes the result to its output, its transform and an optional sink.
 * Changes to priorities, weights or offsets show up only after the next step, so the checks come
 * after Step or StepFrames. The last test calls the pose and blend functions directly, without a
 * world.
 */
#include <gtest/gtest.h>

#include "platform/camera_rig/camera_brain.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Two cameras that differ in position, yaw and field of view, so that a blend between them shows
// in each part of the pose. The pointers are borrowed from objects made by the world and are not
// deleted here.
class Rig : public ::testing::Test {
protected:
    void SetUp() override {
        runner = world.CreateGameObject("runner")->AddComponent<VirtualCamera>();
        runner->GetTransform().SetPosition({0, 0, 0});
        runner->SetFieldOfView(40);
        colouring = world.CreateGameObject("coloring")->AddComponent<VirtualCamera>();
        colouring->GetTransform().SetPosition({10, 0, 0});
        colouring->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
        colouring->SetFieldOfView(60);
        colouring->SetPriority(0);
        brain = world.CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
        brain->AddCamera(runner);
        brain->AddCamera(colouring);
        // A linear blend of one second makes the elapsed time equal to the progress: five steps of
        // 0.1 are exactly half way.
        brain->SetDefaultBlend({CameraBlendStyle::Linear, 1.0f});
    }

    World world;
    VirtualCamera* runner = nullptr;
    VirtualCamera* colouring = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace

TEST_F(Rig, BlendHalfWayMixesPositionRotationAndFieldOfView) {
    float sinkFov = 0;
    // The sink writes to a local by reference, so that local has to outlive the steps below that
    // call it.
    brain->SetOutputSink([&](const CameraPose& pose) { sinkFov = pose.fieldOfView; });
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(brain->GetActiveCamera(), runner);
    EXPECT_FLOAT_EQ(brain->GetFieldOfView(), 40.0f);
    EXPECT_FALSE(brain->IsBlending());  // the first camera is cut to

    // Priority 20 now beats the runner. After 0.5 of 1 second x is half of 0 to 10, the field of
    // view half of 40 to 60 and the yaw half of 0 to 90 degrees.
    colouring->SetPriority(20);
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(brain->GetActiveCamera(), colouring);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->GetBlendProgress(), 0.5f, 1e-4f);
    ExpectNear(brain->GetOutput().position, {5, 0, 0});
    EXPECT_NEAR(brain->GetFieldOfView(), 50.0f, 1e-4f);
    EXPECT_NEAR(sinkFov, 50.0f, 1e-4f);
    EXPECT_NEAR(Quat::Angle(brain->GetOutput().rotation, Quat::Euler(0, 45, 0)), 0.0f, 0.1f);
    // The real camera's transform carries the pose.
    ExpectNear(brain->GetTransform().GetPosition(), {5, 0, 0});

    world.StepFrames(5, 0.1f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->GetOutput().position, {10, 0, 0});
    EXPECT_FLOAT_EQ(brain->GetFieldOfView(), 60.0f);
}

TEST_F(Rig, EasedBlendsCutsAndInterruptedBlends) {
    brain->SetBlend("runner", "coloring", {CameraBlendStyle::EaseInOut, 1.0f});
    // The star stands for any destination, so leaving "coloring" is a cut while the way from the
    // runner to it stays eased.
    brain->SetBlend("coloring", "*", {CameraBlendStyle::Cut, 0});
    world.StepFrames(2, 0.1f);
    colouring->SetPriority(20);
    world.StepFrames(2, 0.125f);  // a blend advances from the frame that starts it
    // A quarter through an ease-in-out blend: 0.15625 of the way.
    EXPECT_NEAR(brain->GetOutput().position.x, 10.0f * 0.15625f, 1e-3f);

    // Back to the runner: "coloring" -> anything is a cut.
    colouring->SetPriority(0);
    // One step is enough for a cut: the new pose is reached in the same frame that the change is
    // noticed.
    world.Step(0.1f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(brain->GetOutput().position, {0, 0, 0});

    // Interrupting a running blend starts the next one from what was on screen.
    brain->SetBlend("coloring", "*", {CameraBlendStyle::Linear, 1.0f});
    // This direction still uses the eased rule from the start of the test; only the rule for
    // leaving "coloring" was replaced.
    colouring->SetPriority(20);
    world.StepFrames(5, 0.1f);  // half way: x = 5 (ease-in-out is symmetric)
    float onScreen = brain->GetOutput().position.x;
    EXPECT_NEAR(onScreen, 5.0f, 1e-3f);
    colouring->SetPriority(0);
    world.Step(0.1f);  // a tenth into a linear blend back from the frozen x = 5
    // The runner is at x = 0, so a tenth of the way back from 5 is 4.5. Starting from the
    // colouring camera's own x = 10 would give 9, a visible jump.
    EXPECT_NEAR(brain->GetOutput().position.x, onScreen * 0.9f, 1e-3f);
}

TEST(CameraRig, VirtualCamerasFollowAndLookAtTheirTargets) {
    World world;
    GameObject* target = world.CreateGameObject("cameraPoint");
    target->GetTransform().SetPosition({2, 0, 5});
    target->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    auto* camera = world.CreateGameObject("runner")->AddComponent<VirtualCamera>();
    camera->SetFollow(&target->GetTransform());
    camera->SetLookAt(&target->GetTransform());
    camera->SetFollowOffset({0, 3, -4});
    auto* brain = world.CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
    brain->AddCamera(camera);

    world.StepFrames(2, 0.02f);
    // The offset is in world axes here and ignores the target's yaw: (2, 0, 5) + (0, 3, -4) = (2,
    // 3, 1).
    ExpectNear(brain->GetOutput().position, {2, 3, 1});
    // From (2, 3, 1) to the target at (2, 0, 5) is (0, -3, 4), which is normalised because a
    // rotated forward vector has length 1.
    ExpectNear(brain->GetOutput().rotation * Vec3::Forward(), Vec3{0, -3, 4}.Normalized());
    ExpectNear(camera->GetTransform().GetPosition(), {2, 3, 1});  // the camera's own object follows

    // In the target's space the offset turns with it: behind a target facing +X is -X.
    camera->SetOffsetSpace(VirtualCamera::OffsetSpace::Target);
    // A yaw of 90 degrees turns the offset (0, 3, -4) into (-4, 3, 0); added to (2, 0, 5) this is
    // (-2, 3, 5).
    world.Step(0.02f);
    ExpectNear(brain->GetOutput().position, {-2, 3, 5});

    // A destroyed target leaves the camera where it was.
    world.Destroy(target);
    world.StepFrames(2, 0.02f);
    // The follow pointer reads as null once the target is gone, so it does not dangle.
    EXPECT_EQ(camera->GetFollow(), nullptr);
    ExpectNear(brain->GetOutput().position, {-2, 3, 5});
}

TEST(CameraRig, MixingCameraShowsTheWeightedMixOfItsChildren) {
    World world;
    GameObject* mixObject = world.CreateGameObject("mixing");
    auto* mixing = mixObject->AddComponent<MixingCamera>();
    auto* a = world.CreateGameObject("runner", &mixObject->GetTransform())->AddComponent<VirtualCamera>();
    auto* b = world.CreateGameObject("coloring", &mixObject->GetTransform())->AddComponent<VirtualCamera>();
    a->SetFieldOfView(40);
    b->SetFieldOfView(60);
    b->GetTransform().SetPosition({8, 4, 0});
    auto* brain = world.CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
    brain->AddCamera(mixing);

    ASSERT_EQ(mixing->GetChildCameras().size(), 2u);
    world.StepFrames(2, 0.02f);
    // No weights yet: the first child is shown.
    ExpectNear(brain->GetOutput().position, {0, 0, 0});
    EXPECT_FLOAT_EQ(brain->GetFieldOfView(), 40.0f);

    // A weight can be set by child index or by camera pointer. The mix is 0.75 * 8 = 6 for x, 0.75
    // * 4 = 3 for y and 0.25 * 40 + 0.75 * 60 = 55 for the field of view.
    mixing->SetWeight(0, 0.25f);
    mixing->SetWeight(b, 0.75f);
    world.Step(0.02f);
    ExpectNear(brain->GetOutput().position, {6, 3, 0});
    EXPECT_NEAR(brain->GetFieldOfView(), 55.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mixing->GetWeight(a), 0.25f);
    // There are only two children; an index past the end reads as weight 0.
    EXPECT_FLOAT_EQ(mixing->GetWeight(5), 0.0f);

    // Weights need not add up to 1: they are normalised.
    mixing->SetWeight(0, 1.0f);
    mixing->SetWeight(1, 1.0f);
    world.Step(0.02f);
    // Weights 1 and 1 count as a half each, so 40 and 60 give 50.
    EXPECT_NEAR(brain->GetFieldOfView(), 50.0f, 1e-4f);
}

TEST(CameraPose, MixAndBlendMath) {
    CameraPose a{{0, 0, 0}, Quat::Identity(), 30};
    CameraPose b{{4, 0, 0}, Quat::Euler(0, 90, 0), 50};
    CameraPose half = BlendPoses(a, b, 0.5f);
    ExpectNear(half.position, {2, 0, 0});
    EXPECT_FLOAT_EQ(half.fieldOfView, 40.0f);
    EXPECT_NEAR(Quat::Angle(half.rotation, Quat::Euler(0, 45, 0)), 0.0f, 0.05f);

    // Opposite-signed quaternions of one rotation must not cancel out.
    CameraPose flipped = b;
    flipped.rotation = Quat(-b.rotation.x, -b.rotation.y, -b.rotation.z, -b.rotation.w);
    // A plain sum of these two would be the zero quaternion, which has no direction to normalise;
    // the mix has to bring the signs into line first.
    WeightedPose poses[] = {{b, 1}, {flipped, 1}};
    CameraPose mixed;
    ASSERT_TRUE(MixPoses(poses, mixed));
    EXPECT_NEAR(Quat::Angle(mixed.rotation, b.rotation), 0.0f, 0.05f);

    // Zero and negative weights leave nothing to mix, which is reported by false.
    WeightedPose none[] = {{a, 0}, {b, -1}};
    EXPECT_FALSE(MixPoses(none, mixed));
    EXPECT_FLOAT_EQ(EvaluateCameraBlend(CameraBlendStyle::EaseInOut, 0.5f), 0.5f);
    // A cut is complete at progress 0 already, and a linear blend of zero duration counts as a cut
    // too.
    EXPECT_FLOAT_EQ(EvaluateCameraBlend(CameraBlendStyle::Cut, 0.0f), 1.0f);
    EXPECT_TRUE((CameraBlendDefinition{CameraBlendStyle::Linear, 0}).IsCut());
}
