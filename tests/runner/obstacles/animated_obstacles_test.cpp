// The animated obstacles: what starts them, how they move, and that every kind breaks the
// pencils of a runner that runs into it.

#include <gtest/gtest.h>

#include <cmath>

#include "obstacle_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "runner/obstacles/animation_trigger.h"
#include "runner/obstacles/cactus_blendshapes_animation.h"
#include "runner/obstacles/cup_with_pencils.h"
#include "runner/obstacles/falling_object.h"
#include "runner/obstacles/rotating_object.h"
#include "runner/obstacles/stapler.h"

namespace skrivo::testing {
namespace {

// Obstacle assets are spawned into a small simulated world, started, stepped through time, and
// checked by pose, physics flags, weights and sounds. Most tests start an obstacle by invoking its
// trigger's event directly, which leaves out the runner and fixes the moment of the start. The
// parameterised test and the falling book test use a runner instead, to cover the path from
// contact to reaction. Time passes only through scene.Step, so a check after several steps refers
// to their sum since the start.
constexpr platform::Vec3 ObstaclePlace{0, 0, 8};

class AnimatedObstacleTest : public ::testing::Test {
protected:
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a pointer. A failure is recorded and null comes back, so the caller
    // has to assert on the result before using it.
    template <typename T>
    T* SpawnAs(std::string_view name) {
        platform::GameObject* root = scene.Spawn(name, ObstaclePlace);
        EXPECT_NE(root, nullptr) << name;
        if (root == nullptr) return nullptr;
        T* component = root->GetComponentInChildren<T>(true);
        EXPECT_NE(component, nullptr) << name;
        return component;
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    static void Fire(BaseObjectWithAnimation& obstacle) {
        ASSERT_NE(obstacle.Trigger(), nullptr);
        obstacle.Trigger()->OnActivateEvent.Invoke();
    }

    ObstacleWorld scene;
};

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits and underscores. The asset is what gets spawned.
struct KindCase {
    const char* name;
    const char* asset;
};

class EveryObstacleTest : public AnimatedObstacleTest, public ::testing::WithParamInterface<KindCase> {};

// The runner is driven through the obstacle under its own movement, so the contact comes from the
// physics step and not from a call in the test.
TEST_P(EveryObstacleTest, BreaksThePencilsThatRunIntoIt) {
    ASSERT_NE(scene.Spawn(GetParam().asset, ObstaclePlace), nullptr);
    // A glass has to be initialised with the level info before it is used. For the other kinds the
    // lookup gives null and this is skipped.
    if (Glass* glass = scene.world.FindObjectOfType<Glass>()) glass->Initialize(*scene.levelInfo);
    // The stack holds no red pencil. With one, the red glass would take it and shatter before the
    // runner arrived, instead of breaking pencils.
    PlayerController* runner = scene.MakeRunner(
        {ColorType::Blue, ColorType::Green, ColorType::Blue, ColorType::Yellow, ColorType::Green});
    ASSERT_NE(runner, nullptr);
    std::string error;
    ASSERT_TRUE(scene.registry->SetField(*runner, "m_timeToIncreaseSpeed", "0", &error)) << error;
    scene.Step(0.1f);
    runner->StartMoving();
    scene.Step(3.0f);
    // Without this check a runner that stopped short could blur the result: it must get beyond z =
    // 10, two units behind the obstacle at 8.
    EXPECT_GT(runner->GetTransform().GetPosition().z, ObstaclePlace.z + 2);  // it ran past
    // The search covers the world and not the runner's stack, because a broken pencil no longer
    // has to be in the stack. The two checks below then see both sides: a pencil changed state,
    // and the stack of five shrank.
    int broken = 0;
    for (Pencil* pencil : scene.world.FindObjectsOfType<Pencil>())
        broken += pencil->CurrentState() == Pencil::State::Broken ? 1 : 0;
    EXPECT_GE(broken, 1);
    EXPECT_LT(runner->PencilCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryObstacleTest,
                         ::testing::Values(KindCase{"glass_of_another_colour", "Obstacles/GlassRed"},
                                           KindCase{"falling_book", "Obstacles/FallingBook"},
                                           KindCase{"cup_with_pencils", "Obstacles/CupWithPencils"},
                                           KindCase{"stapler", "Obstacles/Stapler"},
                                           KindCase{"rotating_ruler", "Obstacles/RotatingRuler"},
                                           KindCase{"cactus", "Obstacles/Cactus"},
                                           KindCase{"bobbing_eraser", "Obstacles/BobbingEraser"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnimatedObstacleTest, OnlyAPencilInPlayStartsItAndAFallingObjectFallsOnce) {
    auto* book = SpawnAs<FallingObject>("Obstacles/FallingBook");
    ASSERT_NE(book, nullptr);
    platform::Rigidbody* body = book->ItemRigidbody();
    // The book is started by its trigger volume, which has its own position, so pencil and runner
    // are placed there and not at the book.
    const platform::Vec3 volume = book->Trigger()->GetTransform().GetPosition();
    scene.MakeTrackPencil(ColorType::Red, volume);
    scene.Step(0.3f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(book->Trigger()->GetGameObject()->IsActiveSelf());

    // The runner starts three units short of the volume and is then moved into it, so the entry
    // happens at a known moment and the earlier 0.3 s tested the loose pencil alone.
    scene.MakeRunner({ColorType::Red}, volume + platform::Vec3{0, 0, -3});
    scene.Step(0.1f);
    GlassOfTestRunner::TestRunner()->GetTransform().SetPosition(volume);
    scene.Step(2 * FrameSeconds);
    // Switching kinematic off hands the book to the physics, which lets it fall.
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(book->Trigger()->GetGameObject()->IsActiveSelf());  // it fires once

    scene.Step(2.2f);
    EXPECT_TRUE(body->IsKinematic());  // frozen where it fell
    const platform::Vec3 up = body->GetTransform().Up();
    // An upright book has up.y = 1 and a flat one about 0. Below 0.5 means it has tipped by more
    // than 60 degrees, and the sign of up.z tells to which side: the runner comes from smaller z.
    EXPECT_LT(up.y, 0.5f) << "the book should lie flat, its up axis now points " << up.z;
    EXPECT_LT(up.z, 0.0f);  // toward the runner

    // Resetting must both stand the book up and switch the trigger object back on, or the obstacle
    // could not be used a second time.
    book->ResetPos();
    EXPECT_TRUE(book->Trigger()->GetGameObject()->IsActiveSelf());
    EXPECT_NEAR(body->GetTransform().Up().y, 1.0f, 1e-4f);
}

TEST_F(AnimatedObstacleTest, TheCupTipsOverAndSpillsItsPencils) {
    auto* cup = SpawnAs<CupWithPencils>("Obstacles/CupWithPencils");
    ASSERT_NE(cup, nullptr);
    // The count is asserted first because the loops below would pass without checking anything on
    // an empty list.
    ASSERT_EQ(cup->Pencils().size(), 5u);
    const platform::Vec3 mouth = cup->ItemRigidbody()->GetTransform().GetPosition();
    for (platform::Rigidbody* pencil : cup->Pencils()) EXPECT_TRUE(pencil->IsKinematic());

    Fire(*cup);
    scene.Step(0.3f);
    EXPECT_FALSE(cup->ItemRigidbody()->IsKinematic());
    for (platform::Rigidbody* pencil : cup->Pencils()) {
        EXPECT_TRUE(pencil->IsKinematic());  // still in the cup
        // With collisions off, the pencils cannot push against the cup that encloses them while it
        // is already moving.
        EXPECT_FALSE(pencil->DetectCollisions());
    }
    // The stages add up to 0.45 + 0.3 + 0.15 = 0.9 s, and 0.3 + 0.7 = 1.0 s have passed since the
    // start.
    scene.Step(0.7f);  // past the punch (0.45 s), the jump (0.3 s) and the release (0.15 s)
    for (platform::Rigidbody* pencil : cup->Pencils()) {
        EXPECT_FALSE(pencil->IsKinematic());
        EXPECT_TRUE(pencil->DetectCollisions());
    }
    scene.Step(3.0f);
    // The tolerance of 0.35 accepts an up axis between about 70 and 110 degrees from the vertical,
    // so the cup need not lie perfectly level.
    EXPECT_NEAR(cup->ItemRigidbody()->GetTransform().Up().y, 0.0f, 0.35f);  // on its side
    for (platform::Rigidbody* pencil : cup->Pencils()) {
        const platform::Vec3 at = pencil->GetTransform().GetPosition();
        EXPECT_GT(platform::Vec3::Distance(at, mouth), 0.8f) << pencil->GetGameObject()->GetName();
        EXPECT_LT(at.y, 1.0f) << pencil->GetGameObject()->GetName() << " is not down on the track";
        EXPECT_GT(at.y, -0.3f) << pencil->GetGameObject()->GetName() << " fell through the track";
    }
}

TEST_F(AnimatedObstacleTest, TheStaplerSlidesInAndSnapsShutOnEveryEntry) {
    auto* stapler = SpawnAs<Stapler>("Obstacles/Stapler");
    ASSERT_NE(stapler, nullptr);
    platform::Transform* body = stapler->GetTransform().Find("Body");
    platform::Transform* jaw = stapler->GetTransform().Find("Body/Arm");
    platform::Transform* target = stapler->GetTransform().Find("Target");
    const platform::Vec3 start = body->GetPosition();
    EXPECT_GT(std::abs(jaw->GetLocalEulerAngles().z), 10.0f);  // open

    Fire(*stapler);
    scene.Step(0.2f);
    // An early sample shows that the body is on its way. The next one, 0.8 s after the start, must
    // find it at the target with the jaw closed.
    EXPECT_GT(platform::Vec3::Distance(body->GetPosition(), start), 0.5f);
    scene.Step(0.6f);
    EXPECT_LT(platform::Vec3::Distance(body->GetPosition(), target->GetPosition()), 1e-3f);
    EXPECT_LT(platform::Quat::Angle(jaw->GetLocalRotation(), platform::Quat::Identity()), 0.5f);  // shut

    // The reset brings the body back to its start, and the second run must reach the target in the
    // same 0.8 s.
    stapler->ResetPos();
    EXPECT_LT(platform::Vec3::Distance(body->GetPosition(), start), 1e-4f);
    Fire(*stapler);
    scene.Step(0.8f);
    EXPECT_LT(platform::Vec3::Distance(body->GetPosition(), target->GetPosition()), 1e-3f);
}

TEST_F(AnimatedObstacleTest, TheRulerTurnsOnceStartedAtItsSpeed) {
    auto* ruler = SpawnAs<RotatingObject>("Obstacles/RotatingRuler");
    ASSERT_NE(ruler, nullptr);
    platform::Transform* spinner = ruler->GetTransform().Find("Spinner");
    scene.Step(0.5f);
    EXPECT_LT(platform::Quat::Angle(spinner->GetLocalRotation(), platform::Quat::Identity()), 1e-3f);
    Fire(*ruler);
    Fire(*ruler);  // every entry starts it; it does not turn faster
    scene.Step(0.5f);
    // 70 degrees in 0.5 s is 140 degrees per second, and 3 degrees of tolerance is about 0.02 s of
    // turning. Had the second start doubled the speed, the angle would be 140.
    EXPECT_NEAR(platform::Quat::Angle(spinner->GetLocalRotation(), platform::Quat::Identity()), 70.0f, 3.0f);
}

TEST_F(AnimatedObstacleTest, TheCactusGrowsItsStagesOneAtATime) {
    auto* cactus = SpawnAs<CactusBlendshapesAnimation>("Obstacles/Cactus");
    ASSERT_NE(cactus, nullptr);
    // Stages are counted from 0 here, but the child objects are named from 1: stage 0 is "Stage
    // 1".
    auto stageShown = [&](int stage) {
        return cactus->GetTransform()
            .Find("Stage " + std::to_string(stage + 1))
            ->GetGameObject()
            ->IsActiveSelf();
    };
    for (int stage = 0; stage < 3; ++stage) EXPECT_FALSE(stageShown(stage));
    Fire(*cactus);
    EXPECT_TRUE(stageShown(0));
    // Speeds 200, 100 and 50 weight per second: 0.5 s, 1 s and 2 s.
    scene.Step(0.25f);
    // Measured from the start, the stages end at 0.5, 1.5 and 3.5 s. The checks fall at 0.25,
    // 0.55, 1.55 and 3.65 s, just after each change. Here the weight is 200 * 0.25 = 50.
    EXPECT_EQ(cactus->Index(), 0);
    EXPECT_NEAR(cactus->CurrentWeight(), 50.0f, 4.0f);
    scene.Step(0.3f);
    EXPECT_EQ(cactus->Index(), 1);
    EXPECT_FALSE(stageShown(0));
    EXPECT_TRUE(stageShown(1));
    scene.Step(1.0f);
    EXPECT_EQ(cactus->Index(), 2);
    EXPECT_TRUE(stageShown(2));
    EXPECT_FALSE(stageShown(1));
    scene.Step(2.1f);
    EXPECT_FALSE(cactus->IsPlaying());
    // The last stage stays visible at full weight, while the earlier ones are hidden when the next
    // begins.
    EXPECT_TRUE(stageShown(2));
    EXPECT_FLOAT_EQ(cactus->CurrentStage()->GetBlendShapeWeight(0), 100.0f);

    Fire(*cactus);  // it grows once per Reset
    EXPECT_FALSE(cactus->IsPlaying());
    cactus->Reset();
    for (int stage = 0; stage < 3; ++stage) EXPECT_FALSE(stageShown(stage));
    EXPECT_EQ(scene.log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(AnimatedObstacleTest, TheEraserBobsUpAndDownForEver) {
    platform::GameObject* root = scene.Spawn("Obstacles/BobbingEraser", ObstaclePlace);
    ASSERT_NE(root, nullptr);
    platform::Transform* eraser = root->GetTransform().Find("Eraser");
    const float rest = eraser->GetLocalPosition().y;
    scene.Step(0.7f);
    // Nothing fires this obstacle; it moves from the start. It is at the top after 0.7 s, back at
    // rest after 1.4 s, and the check at 1.75 s shows a second rise.
    EXPECT_NEAR(eraser->GetLocalPosition().y, 1.5f, 0.02f);
    scene.Step(0.7f);
    EXPECT_NEAR(eraser->GetLocalPosition().y, rest, 0.02f);
    scene.Step(0.35f);
    EXPECT_GT(eraser->GetLocalPosition().y, rest + 0.4f);
}

TEST_F(AnimatedObstacleTest, ASoundPlaysAtOnceOrAfterItsDelay) {
    auto* cup = SpawnAs<CupWithPencils>("Obstacles/CupWithPencils");  // "cup_spill", no delay
    auto* book = SpawnAs<FallingObject>("Obstacles/FallingBook");     // "book_fall" after 0.45 s
    ASSERT_TRUE(cup && book);
    std::string error;
    // The delay is overridden so that the checks at 0.45 and 0.55 s fall on either side of 0.5 s.
    // With the asset's 0.45 s the first check would sit right on the boundary.
    ASSERT_TRUE(scene.registry->SetField(*book, "m_soundDelay", "0.5", &error)) << error;
    scene.Step(0.1f);
    const float start = scene.world.GetTime().GameTime();
    Fire(*cup);
    Fire(*book);
    ASSERT_EQ(scene.audio->played.size(), 1u);
    EXPECT_EQ(scene.audio->played[0].name, "cup_spill");
    scene.Step(0.45f);
    EXPECT_EQ(scene.audio->played.size(), 1u);
    scene.Step(0.1f);
    ASSERT_EQ(scene.audio->played.size(), 2u);
    EXPECT_EQ(scene.audio->played[1].name, "book_fall");
    // A delayed sound can start only on a frame, so it may be up to one frame off.
    EXPECT_NEAR(scene.audio->played[1].time - start, 0.5f, FrameSeconds + 1e-4f);
}

TEST_F(AnimatedObstacleTest, MissingPartsAreReportedByName) {
    // One object carries all five components with their references left out, so each message must
    // name both its component and its field.
    const char* broken = R"({"objects": [{"id": "root", "name": "Bare Obstacles", "components": [
      {"type": "FallingObject"}, {"type": "Stapler"}, {"type": "RotatingObject"},
      {"type": "CactusBlendshapesAnimation", "speedList": [100]}, {"type": "MovingObject"}]}]})";
    platform::GameObject* root = scene.InstantiateText(broken);
    ASSERT_NE(root, nullptr);
    for (const char* line :
         {"Bare Obstacles: FallingObject.itemRigidbody is not set", "Bare Obstacles: Stapler.root is not set",
          "Bare Obstacles: Stapler.targetPoint is not set",
          "Bare Obstacles: RotatingObject.movingTransform is not set",
          "Bare Obstacles: CactusBlendshapesAnimation.skinnedMeshRenderers is not set",
          "Bare Obstacles: MovingObject.movingTransform is not set"})
        EXPECT_TRUE(scene.log.Contains(platform::LogLevel::Error, line)) << line;
    // Started anyway, they do nothing.
    for (auto* obstacle : root->GetComponents<BaseObjectWithAnimation>()) obstacle->PlayAnim();
    // PlayAnim was called directly because this data has no triggers. Stepping on gives anything
    // it started time to run, and the test passes if that does no harm.
    scene.Step(0.5f);
}

}  // namespace
}  // namespace skrivo::testing
