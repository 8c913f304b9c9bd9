// Each instance of a vertex-animated mesh gets its own phase in texture channel 3 (z), the
// other components and the shared mesh left as they were.

#include <gtest/gtest.h>

#include "framework/utilities/global_random.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "rendering/vertex_animation_shifter.h"

namespace skrivo {
namespace {

// Gives the plants one shared mesh whose phase channel is already filled, so a test can tell a
// written z from the components that must survive.
class VertexAnimationShifterTest : public ::testing::Test {
protected:
    VertexAnimationShifterTest() {
        shared = platform::MeshBuilder::Box();
        // x, y and w hold different non-zero values, so overwriting or swapping them would show.
        // All three are exact in binary, which lets the tests compare with EXPECT_EQ.
        std::vector<platform::Vec4> channel(shared->VertexCount(), platform::Vec4{0.25f, 0.5f, 0.0f, 0.75f});
        shared->SetUv(VertexAnimationShifter::PhaseChannel, channel);
    }

    // Returns a shifter that has already run. An offset of 0 is not passed on, which leaves the
    // component to pick a random phase; other values are set as they are.
    VertexAnimationShifter* Plant(int32_t offset) {
        platform::GameObject* object = world.CreateGameObject("Plant");
        // The object stays inactive until the mesh and the offset are set, because the shifter
        // does its work on activation and would otherwise find no mesh or miss the offset.
        object->SetActive(false);
        object->AddComponent<platform::MeshFilter>()->SetSharedMesh(shared);
        auto* shifter = object->AddComponent<VertexAnimationShifter>();
        if (offset != 0) shifter->SetOffset(offset);
        object->SetActive(true);
        return shifter;
    }
    // Reads through the plant's own filter, so after activation this is the instance's copy and
    // not the mesh in `shared`.
    static std::vector<platform::Vec4> Phases(const VertexAnimationShifter& shifter) {
        return shifter.GetComponent<platform::MeshFilter>()->GetSharedMesh()->Uv(VertexAnimationShifter::PhaseChannel);
    }

    platform::World world;
    std::shared_ptr<platform::Mesh> shared;
};

TEST_F(VertexAnimationShifterTest, RandomPhasesDifferAndStayInRange) {
    // A fixed seed makes both draws the same on every run; without it two plants could now and
    // then draw equal phases and fail the comparison below.
    GlobalRandom::InitState(7);
    VertexAnimationShifter* a = Plant(0);
    VertexAnimationShifter* b = Plant(0);
    EXPECT_NE(a->Offset(), b->Offset());
    for (VertexAnimationShifter* shifter : {a, b}) {
        EXPECT_GE(shifter->Offset(), 0);
        EXPECT_LE(shifter->Offset(), 1000);
        for (const platform::Vec4& entry : Phases(*shifter)) {
            EXPECT_EQ(entry.z, static_cast<float>(shifter->Offset()));
            EXPECT_EQ(entry.x, 0.25f);
            EXPECT_EQ(entry.y, 0.5f);
            EXPECT_EQ(entry.w, 0.75f);
        }
    }
    // Each instance wrote its own copy; the asset's mesh is untouched.
    EXPECT_EQ(shared->Uv(VertexAnimationShifter::PhaseChannel)[0].z, 0.0f);
}

// Both plants get the same phase, with no random part added. One is read at its first vertex and
// the other at its last, so a partly written channel would show.
TEST_F(VertexAnimationShifterTest, APositiveOffsetIsEveryInstancesPhase) {
    VertexAnimationShifter* a = Plant(420);
    VertexAnimationShifter* b = Plant(420);
    EXPECT_EQ(Phases(*a)[0].z, 420.0f);
    EXPECT_EQ(Phases(*b).back().z, 420.0f);
}

TEST_F(VertexAnimationShifterTest, AMeshWithoutTheChannelGetsOneEntryPerVertex) {
    platform::GameObject* object = world.CreateGameObject("Balloon");
    object->SetActive(false);
    auto* filter = object->AddComponent<platform::MeshFilter>();
    filter->SetSharedMesh(platform::MeshBuilder::Sphere());
    auto* shifter = object->AddComponent<VertexAnimationShifter>();
    object->SetActive(true);
    const auto phases = Phases(*shifter);
    // The sizes must match before the first entry is read, hence ASSERT; an empty channel would
    // make phases[0] invalid.
    ASSERT_EQ(phases.size(), filter->GetSharedMesh()->VertexCount());
    EXPECT_EQ(phases[0].z, static_cast<float>(shifter->Offset()));
}

TEST_F(VertexAnimationShifterTest, WithoutAMeshItLogsOneError) {
    platform::LogCapture log;
    // The object is active when the component is added, so the shifter runs at once and the error
    // is already logged on the next line.
    world.CreateGameObject("Empty")->AddComponent<VertexAnimationShifter>();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace skrivo
