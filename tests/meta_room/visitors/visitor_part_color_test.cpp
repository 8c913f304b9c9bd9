// The visitors' parts carry their colours in their meshes and share a few white materials, so
// a room of visitors draws in a few batches.

#include <gtest/gtest.h>

#include <set>

#include "meta_room/visitors/visitor_part_color.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "rendering/vertex_animation_shifter.h"
#include "visitors_world.h"

namespace skrivo {
namespace {

TEST(VisitorPartColor, PartsShareMaterialsAndDrawInAFewBatches) {
    testing::VisitorsWorld game;
    testing::RoomLayout layout;
    layout.pictures = 8;
    layout.progressId = 8;
    game.Build(layout);
    // Far enough back to see the whole wall of eight frames.
    platform::Transform& eye = game.AddView()->GetTransform();
    eye.SetPosition({0, 9, -22});
    eye.LookAt(platform::Vec3{0, 1, 2});
    game.Show();
    ASSERT_EQ(game.visitors->Visitors().size(), 10u);

    std::set<const platform::Material*> materials;
    for (Visitor* visitor : game.visitors->Visitors()) {
        for (VisitorPartColor* part : visitor->GetGameObject()->GetComponentsInChildren<VisitorPartColor>()) {
            const auto mesh = part->GetComponent<platform::MeshFilter>()->GetSharedMesh();
            ASSERT_EQ(mesh->Colors().size(), mesh->VertexCount());
            EXPECT_EQ(mesh->Colors().front(), part->Color());
            materials.insert(part->GetComponent<platform::MeshRenderer>()->GetSharedMaterial().get());
        }
    }
    EXPECT_EQ(materials.size(), 3u);
    game.Step(2.0f);
    const platform::RenderFrame& frame = platform::RenderSystem::Of(game.world).BuildFrame(game.world, {540, 960});
    EXPECT_LE(platform::RenderSystem::Of(game.world).LastStats().drawCalls, 8);

    // The kids' balloons sway, each in its own phase, and the frame draws them with the wave.
    std::set<float> phases;
    for (auto* shifter : game.world.FindObjectsOfType<VertexAnimationShifter>()) {
        const auto mesh = shifter->GetComponent<platform::MeshFilter>()->GetSharedMesh();
        phases.insert(mesh->Uv(VertexAnimationShifter::PhaseChannel).front().z);
        EXPECT_TRUE(shifter->GetComponent<platform::MeshRenderer>()->GetSharedMaterial()->IsKeywordEnabled("VERTEX_WAVE"));
    }
    EXPECT_EQ(phases.size(), game.world.FindObjectsOfType<VertexAnimationShifter>().size());
    EXPECT_FALSE(phases.empty());
    bool waved = false;
    for (const platform::CameraPass& pass : frame.passes)
        for (const platform::DrawCommand& command : pass.commands)
            waved |= command.material && command.material->IsKeywordEnabled("VERTEX_WAVE");
    EXPECT_TRUE(waved);
}

}  // namespace
}  // namespace skrivo
