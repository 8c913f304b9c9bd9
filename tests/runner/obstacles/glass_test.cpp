// The glass: which pencil it takes, how the pencil flies into it, how it shatters, where the
// shards end up, and what bad data does.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/utilities/global_random.h"
#include "obstacle_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "runner/obstacles/glass_cut.h"
#include "runner/obstacles/glass_trigger.h"
#include "runner/obstacles/liquid_wobble.h"

namespace skrivo::testing {
namespace {

// A pane of glass is followed from a runner entering its trigger strip, through the pencil thrown
// at it, to the shards lying on the ground and their removal. Some tests put a runner into the
// strip and let the throw cause the break, while others call StartSlicing with chosen contact
// points to study the cut alone. Glass::Root holds the pane together with its pieces, so pieces
// are looked up there. Fields are set between spawning and Initialize, and tests that count or
// follow pieces seed the shared random generator before slicing.
constexpr platform::Vec3 GlassPlace{0, 0, 6};

// The lowest point of a piece's mesh as it stands in the world.
float LowestPoint(const platform::GameObject& piece) {
    // Each vertex is taken to world space, because a fallen shard is turned and its position alone
    // does not say how low it reaches. A mesh without vertices gives 1e9.
    const auto& mesh = *piece.GetComponent<platform::MeshFilter>()->GetSharedMesh();
    float lowest = 1e9f;
    for (const platform::Vec3& p : mesh.Positions())
        lowest = std::min(lowest, piece.GetTransform().TransformPoint(p).y);
    return lowest;
}
// The trigger strip lies 2.6 in front of the pane.
constexpr platform::Vec3 InTrigger{0, 0, 3.4f};

class GlassTest : public ::testing::Test {
protected:
    // Initialize is left to the caller, so that a test can change fields first. A failed spawn
    // gives null, which the caller has to assert on.
    Glass* SpawnGlass(std::string_view name = "Obstacles/GlassRed") {
        platform::GameObject* root = scene.Spawn(name, GlassPlace);
        if (root == nullptr) return nullptr;
        Glass* glass = root->GetComponentInChildren<Glass>();
        EXPECT_NE(glass, nullptr);
        return glass;
    }
    // Values are passed as text and converted by the registry, the way data files supply them. A
    // wrong field name or value fails here with the registry's message.
    void SetField(Glass& glass, std::string_view field, std::string_view value) {
        std::string error;
        ASSERT_TRUE(scene.registry->SetField(glass, field, value, &error)) << error;
    }
    // A colour without an entry in the map counts as zero, so tests can ask for colours the runner
    // does not carry.
    static int Count(PlayerController& runner, ColorType color) {
        auto it = runner.Pencils().find(color);
        return it == runner.Pencils().end() ? 0 : static_cast<int>(it->second.size());
    }

    ObstacleWorld scene;
};

TEST_F(GlassTest, TakesTheFirstPencilOfItsColourAndShattersWhenItArrives) {
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    glass->Initialize(*scene.levelInfo);
    PlayerController* runner =
        scene.MakeRunner({ColorType::Blue, ColorType::Red, ColorType::Red, ColorType::Red});
    ASSERT_NE(runner, nullptr);
    // Three reds are carried; the front of their list is the one the glass must pick.
    Pencil* firstRed = runner->Pencils().at(ColorType::Red).front();
    const platform::Vec3 slot = firstRed->GetTransform().GetPosition();
    scene.Step(0.1f);

    // Moving the runner straight into the strip fixes the moment of entry, which the timing checks
    // below build on.
    runner->GetTransform().SetPosition(InTrigger);
    const platform::Vec3 start = firstRed->GetTransform().GetPosition();
    scene.Step(2 * FrameSeconds);
    EXPECT_TRUE(glass->IsTriggered());
    EXPECT_EQ(glass->ThrownPencil(), firstRed);
    // The pencil leaves the stack as soon as it is thrown, not when it hits: three reds become two
    // while the pane is still intact.
    EXPECT_EQ(Count(*runner, ColorType::Red), 2);
    EXPECT_EQ(Count(*runner, ColorType::Blue), 1);
    EXPECT_NE(slot, start);  // it was carried along with the runner

    // A second entry while the pencil flies takes nothing.
    auto* trigger = glass->Root()->GetParent()->GetGameObject()->GetComponentInChildren<GlassTrigger>();
    ASSERT_NE(trigger, nullptr);
    // Invoking the event again stands for a second entry and must not cost another pencil while
    // the first is in the air.
    trigger->OnActivateEvent.Invoke();
    EXPECT_EQ(Count(*runner, ColorType::Red), 2);

    // Lifted one unit within the first 0.1 s, then on the arc for 0.2 s.
    scene.Step(0.1f);
    // Lift and arc take 0.1 + 0.2 = 0.3 s. This check comes 0.1 s and two frames after the entry,
    // so the pane still stands; the next, 0.25 s later, is past the hit.
    EXPECT_FALSE(glass->IsDestroyed());
    EXPECT_GT(firstRed->GetTransform().GetPosition().y, start.y + 0.9f);
    scene.Step(0.25f);
    EXPECT_TRUE(glass->IsDestroyed());
    EXPECT_FALSE(glass->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(glass->Parts().empty());
    EXPECT_EQ(scene.audio->Count("glass"), 1);
    // One more frame is given for the pencil's removal to take effect before it is asked for.
    scene.Step(FrameSeconds);
    EXPECT_EQ(glass->ThrownPencil(), nullptr);  // gone into the pane
    EXPECT_EQ(Count(*runner, ColorType::Red), 2);
}

TEST_F(GlassTest, WithoutAPencilOfItsColourItStaysAnObstacle) {
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    glass->Initialize(*scene.levelInfo);
    PlayerController* runner = scene.MakeRunner({ColorType::Blue, ColorType::Green, ColorType::Blue});
    scene.Step(0.1f);
    runner->GetTransform().SetPosition(InTrigger);
    // Half a second is longer than the 0.3 s flight, so a pencil thrown by mistake would have
    // broken the pane by now.
    scene.Step(0.5f);
    EXPECT_FALSE(glass->IsTriggered());
    EXPECT_FALSE(glass->IsDestroyed());
    EXPECT_EQ(Count(*runner, ColorType::Blue), 2);
    EXPECT_EQ(Count(*runner, ColorType::Green), 1);
    EXPECT_TRUE(glass->GetGameObject()->IsActiveInHierarchy());
    // Staying on the obstacle layer is what keeps the pane an obstacle for the runner that brought
    // no matching pencil.
    EXPECT_EQ(glass->GetGameObject()->GetLayer(), platform::Layers::Obstacle);
}

TEST_F(GlassTest, APencilLyingInTheStripDoesNotOpenIt) {
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    glass->Initialize(*scene.levelInfo);
    // The runner does carry a red pencil but stands far from the strip. The glass therefore has a
    // pencil it could take, and stays shut only because the one in the strip is not carried.
    PlayerController* runner = scene.MakeRunner({ColorType::Red}, {0, 0, -5});
    scene.MakeTrackPencil(ColorType::Red, InTrigger);
    scene.Step(0.5f);
    EXPECT_FALSE(glass->IsTriggered());
    EXPECT_EQ(Count(*runner, ColorType::Red), 1);
}

TEST_F(GlassTest, ItsColourGoesOnThePaneAndTheStrip) {
    Glass* glass = SpawnGlass("Obstacles/GlassBlue");
    ASSERT_NE(glass, nullptr);
    glass->Initialize(*scene.levelInfo);
    // The expected colour is read from the colour data and not written out, so the test survives a
    // change of palette.
    const platform::Color blue = scene.colors->GetTrailColor(ColorType::Blue);
    auto* pane = glass->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(pane->GetMaterial()->GetColor("_Color"), blue);
    EXPECT_EQ(pane->GetMaterial()->GetColor("_ColorBack"), blue);
    // The strip is not below the glass's own root but beside it, so the search starts from the
    // root's parent.
    auto* strip = glass->Root()
                      ->GetParent()
                      ->Find("Trigger/Pad")
                      ->GetGameObject()
                      ->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(strip->GetMaterial()->GetColor("_Color"), blue);
    // The glass and its shards have a root of their own, named after it.
    EXPECT_EQ(glass->GetTransform().GetParent(), glass->Root());
    EXPECT_EQ(glass->Root()->GetGameObject()->GetName(), glass->GetGameObject()->GetName());
}

// The two settings are kept as text because SetField takes them that way. The shard limits are
// inclusive, and equal limits demand an exact count.
struct ShatterCase {
    const char* name;
    const char* noize;
    const char* iterations;
    int minShards, maxShards;
    int standing;  // pieces left in place, not thrown
};

class GlassShatterTest : public GlassTest, public ::testing::WithParamInterface<ShatterCase> {};

TEST_P(GlassShatterTest, CutsThePaneAtTheImpact) {
    const ShatterCase& c = GetParam();
    // A fixed seed makes the random choices of the cut repeat from run to run. It has to be set
    // before slicing.
    GlobalRandom::InitState(7);
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    SetField(*glass, "m_noize", c.noize);
    SetField(*glass, "m_iterations", c.iterations);
    glass->Initialize(*scene.levelInfo);
    const platform::Vec3 impact = glass->GetTransform().GetPosition() + platform::Vec3{0.3f, 0.1f, 0};
    // The farther contact comes first in the list, so taking simply the first would fail. From the
    // glass's position they lie about 2.3 and 0.32 away.
    glass->StartSlicing({impact + platform::Vec3{2, 0, 0}, impact});
    EXPECT_EQ(glass->StartPoint(), impact);  // the contact nearest the glass
    const auto shards = glass->Parts();
    EXPECT_GE(static_cast<int>(shards.size()), c.minShards);
    EXPECT_LE(static_cast<int>(shards.size()), c.maxShards);
    // A standing piece is told from a thrown one by having no rigid body. The pane itself is also
    // a child of the root and is skipped, as are destroyed and inactive objects.
    int standing = 0;
    for (int i = 0; i < glass->Root()->ChildCount(); ++i) {
        platform::GameObject* piece = glass->Root()->GetChild(i)->GetGameObject();
        if (piece == glass->GetGameObject() || piece->IsDestroyed() || !piece->IsActiveSelf()) continue;
        if (piece->GetComponent<platform::Rigidbody>() == nullptr) ++standing;
    }
    EXPECT_EQ(standing, c.standing);
    for (platform::GameObject* shard : shards) {
        EXPECT_EQ(shard->GetTransform().GetParent(), glass->Root());
        EXPECT_NE(shard->GetComponent<platform::Rigidbody>(), nullptr);
        EXPECT_NE(shard->GetComponent<platform::Collider>(), nullptr);
        // The cut faces wear the cross-section material in the slot after the pane's own.
        EXPECT_EQ(shard->GetComponent<platform::MeshRenderer>()->MaterialCount(), 2);
    }
    // Shattering again does nothing.
    glass->StartSlicing({impact});
    // The list was copied after the first break, so its size is the earlier count and any piece
    // added by the second call would show.
    EXPECT_EQ(glass->Parts().size(), shards.size());
    EXPECT_EQ(scene.log.Count(platform::LogLevel::Error), 0u);
}

// The limits fit a cut into 3 or 4 pieces: one cut gives 3 to 4 shards, and cutting each again
// gives 3 * 3 = 9 to 4 * 4 = 16. In the middle case the first four pieces are left in place and
// none is thrown.
INSTANTIATE_TEST_SUITE_P(Rounds, GlassShatterTest,
                         ::testing::Values(ShatterCase{"every_part_cut_again", "0", "1", 9, 16, 0},
                                           ShatterCase{"every_part_left_standing", "1", "1", 0, 0, 4},
                                           ShatterCase{"one_cut_only", "0", "0", 3, 4, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// As a plain TEST_F this has no parameter, so GetParam must not be called here.
TEST_F(GlassShatterTest, ShardsFlyFallSettleAndGoWithTheLevel) {
    GlobalRandom::InitState(11);
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    SetField(*glass, "m_noize", "0");
    glass->Initialize(*scene.levelInfo);
    const platform::Vec3 impact = glass->GetTransform().GetPosition();
    glass->StartSlicing({impact});
    const auto shards = glass->Parts();
    // A minimum is asserted because the loops over the shards would otherwise pass on an empty
    // list.
    ASSERT_GE(shards.size(), 8u);
    scene.Step(0.3f);
    // Only the farthest shard has to have moved; one near the impact may have hardly shifted yet.
    float moved = 0;
    for (platform::GameObject* shard : shards)
        moved = std::max(moved, platform::Vec3::Distance(shard->GetTransform().GetPosition(), impact));
    EXPECT_GT(moved, 0.3f);  // they fly apart

    scene.Step(5.0f);
    for (platform::GameObject* shard : shards) {
        const auto* body = shard->GetComponent<platform::Rigidbody>();
        EXPECT_LT(body->GetVelocity().Length(), 0.2f) << shard->GetName();
        // The lowest vertex is tested against the ground and the top of the bounds against 1.2, so
        // a shard must neither sink in nor remain up at the pane.
        const float lowest = LowestPoint(*shard);
        EXPECT_GT(lowest, -0.1f) << shard->GetName() << " fell through the ground";
        EXPECT_LT(PieceBounds(*shard).Max().y, 1.2f) << shard->GetName() << " is not down";
    }

    // Cleaning up must empty the list of parts and also remove the objects. The check comes a
    // frame later, and any child still carrying a rigid body would be a leftover shard.
    glass->DeInitialize();
    scene.Step(FrameSeconds);
    EXPECT_TRUE(glass->Parts().empty());
    for (int i = 0; i < glass->Root()->ChildCount(); ++i)
        EXPECT_EQ(glass->Root()->GetChild(i)->GetGameObject()->GetComponent<platform::Rigidbody>(), nullptr);
}

TEST_F(GlassTest, StripsLeaveStandingGlassThatALoosePencilShatters) {
    GlobalRandom::InitState(5);
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    SetField(*glass, "m_partSlice", "true");
    glass->Initialize(*scene.levelInfo);
    glass->StartSlicing({glass->GetTransform().GetPosition()});
    EXPECT_FALSE(glass->GetGameObject()->IsActiveSelf());
    // A standing part has a Glass component of its own, which is why it can shatter like the first
    // pane. The original is still found below the root and has to be left out.
    std::vector<Glass*> standing;
    for (Glass* part : glass->Root()->GetGameObject()->GetComponentsInChildren<Glass>())
        if (part != glass) standing.push_back(part);
    ASSERT_FALSE(standing.empty());
    Glass* part = standing.front();
    EXPECT_NE(part->GetComponent<platform::MeshCollider>(), nullptr);
    EXPECT_FALSE(part->IsDestroyed());

    // A broken pencil thrown at the standing part shatters it in turn.
    const platform::Bounds bounds = PieceBounds(*part->GetGameObject());
    // The pencil starts 1.5 in front of the part's centre and flies at 8 units per second, so it
    // arrives after about 0.19 s, well within the 0.5 s stepped below.
    Pencil* loose = scene.MakeTrackPencil(ColorType::Blue, bounds.center + platform::Vec3{0, -0.5f, -1.5f});
    auto* body = loose->GetComponent<platform::Rigidbody>();
    // The body must stop being kinematic before it gets its velocity, since a kinematic body is
    // not carried along by one.
    body->SetKinematic(false);
    body->SetVelocity({0, 0, 8});
    scene.Step(0.5f);
    EXPECT_TRUE(part->IsDestroyed());
}

TEST_F(GlassTest, TheLiquidSloshesWhenItsGlassMovesAndCalmsDown) {
    Glass* glass = SpawnGlass();
    ASSERT_NE(glass, nullptr);
    auto* wobble = glass->GetComponent<LiquidWobble>();
    ASSERT_NE(wobble, nullptr);
    auto* pane = glass->GetComponent<platform::MeshRenderer>();
    scene.Step(0.5f);
    EXPECT_FLOAT_EQ(wobble->WobbleX(), 0.0f);
    // A shove sideways.
    platform::Transform& moving = glass->GetTransform();
    // Six frames of 0.05 make a shove of 0.3 units along x only, so the z wobble checked further
    // down must stay at zero.
    for (int frame = 0; frame < 6; ++frame) {
        moving.SetPosition(moving.GetPosition() + platform::Vec3{0.05f, 0, 0});
        scene.Step(FrameSeconds);
    }
    // The wobble swings through zero, so a single sample could miss it. The largest size over 60
    // frames is kept instead.
    float strongest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        scene.Step(FrameSeconds);
        strongest = std::max(strongest, std::abs(wobble->WobbleX()));
    }
    EXPECT_GT(strongest, 0.02f);
    // The shader property must carry the value the component computed, or the liquid would not be
    // seen to move.
    EXPECT_FLOAT_EQ(pane->GetMaterial()->GetFloat("_WobbleX"), wobble->WobbleX());
    EXPECT_FLOAT_EQ(wobble->WobbleZ(), 0.0f);  // it moved across, not along
    scene.Step(8.0f);
    EXPECT_LT(std::abs(wobble->WobbleX()), 0.002f);
}

TEST_F(GlassTest, MissingPartsAndColoursAreReportedByName) {
    // "None" can be read as a colour, so the object is created and the complaint comes later.
    // "Purple" further down cannot be read at all, and there the instantiation itself fails.
    const char* broken = R"({"objects": [
      {"id": "root", "name": "Broken Glass"},
      {"id": "pane", "name": "Pane", "components": [{"type": "Glass", "m_color": "None"}]}]})";
    platform::GameObject* root = scene.InstantiateText(broken);
    ASSERT_NE(root, nullptr);
    Glass* glass = root->GetComponentInChildren<Glass>();
    glass->Initialize(*scene.levelInfo);
    EXPECT_TRUE(
        scene.log.Contains(platform::LogLevel::Error, "Broken Glass/Pane: Glass.m_trigger is not set"));
    EXPECT_TRUE(
        scene.log.Contains(platform::LogLevel::Error, "Broken Glass/Pane: Glass.m_glassMaterial is not set"));
    EXPECT_TRUE(
        scene.log.ContainsSubstring(platform::LogLevel::Error, "Glass.m_color None is not a pencil colour"));
    glass->StartSlicing({});  // nothing to cut: no crash
    EXPECT_TRUE(glass->Parts().empty());

    // Clearing the log lets the count of exactly one error below refer to the unknown colour
    // alone.
    scene.log.Clear();
    const char* unknown = R"({"objects": [{"id": "root", "name": "Odd Glass", "components": [
      {"type": "Glass", "m_color": "Purple"}]}]})";
    EXPECT_EQ(scene.InstantiateText(unknown, {}, true), nullptr);
    EXPECT_EQ(scene.log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(scene.log.ContainsSubstring(platform::LogLevel::Error, "m_color"));
}

}  // namespace
}  // namespace skrivo::testing
