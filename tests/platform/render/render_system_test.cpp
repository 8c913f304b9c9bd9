/*
 * Builds small scenes and checks the draw commands the render system makes from them, without
 * looking at pixels. The frame tests add objects to a RenderWorld, call Build, and read the
 * passes, commands and statistics, finishing with one frame before they build the next. Other
 * tests go straight to a renderer, a skinned mesh or a camera. Batching merges meshes that look
 * alike, so it is switched off where single commands are counted or ordered and left on where
 * merging is the subject.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/static_batching.h"
#include "platform/render/ui_draw_source.h"
#include "render_world.h"

namespace platform {
namespace {

using render_test::RenderWorld;

TEST(Renderer, OwnMaterialLeavesTheSharedOneAlone) {
    RenderWorld w;
    auto shared = std::make_shared<Material>("Lit");
    MeshRenderer* a = w.AddMesh("a", MeshBuilder::Box(), shared, {0, 0, 5});
    MeshRenderer* b = w.AddMesh("b", MeshBuilder::Box(), shared, {1, 0, 5});
    // The first call gives this renderer its own copy of the material, and later calls return that
    // copy. Use GetSharedMaterial to read without making one.
    std::shared_ptr<Material> own = a->GetMaterial();
    own->SetColor("_Color", Color::Red());
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own);  // made once
    EXPECT_EQ(b->GetSharedMaterial(), shared);
    EXPECT_EQ(shared->GetMainColor(), Color::White());
}

TEST(Renderer, SlotBlocksOverrideTheRendererBlock) {
    RenderWorld w;
    MeshRenderer* r = w.AddMesh("p", MeshBuilder::Pencil(), std::make_shared<Material>("Pencil"), {0, 0, 5});
    // The pencil has two submeshes, so it gets two slots: 0 for the body and 1 for the tip.
    r->SetSharedMaterials({std::make_shared<Material>("Pencil"), std::make_shared<Material>("Pencil")});
    MaterialPropertyBlock all, tip;
    all.SetFloat("_WorldScale", 0.5f);
    all.SetColor("_Color", Color::Green());
    // Without an index the block applies to the whole renderer. With one, as below, it applies to
    // that slot only.
    r->SetPropertyBlock(all);
    tip.SetColor("_Color", Color::Red());
    r->SetPropertyBlock(tip, 1);

    auto body = r->EffectiveBlock(0), cone = r->EffectiveBlock(1);
    ASSERT_TRUE(body && cone);
    EXPECT_EQ(body->GetColor("_Color"), Color::Green());
    EXPECT_EQ(cone->GetColor("_Color"), Color::Red());
    // Blocks are merged property by property: slot 1 takes its colour from its own block but still
    // inherits the scale of 0.5 from the renderer's.
    EXPECT_FLOAT_EQ(cone->GetFloat("_WorldScale"), 0.5f);
    // This compares pointers, so asking again without a change must not build a new merged block.
    EXPECT_EQ(r->EffectiveBlock(1), cone);  // unchanged blocks are the same snapshot

    // Read, change, write back: the pattern the pencils use.
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read, 1);
    EXPECT_EQ(read.GetColor("_Color"), Color::Red());
    // Reading a slot gives only what was set on that slot, not the merged result. Otherwise
    // writing it back would freeze the renderer's values into the slot.
    EXPECT_FALSE(read.HasProperty("_WorldScale"));
    read.SetFloat("_WorldScale", 0.25f);
    r->SetPropertyBlock(read, 1);
    // Writing a block must replace the cached snapshot: slot 1 now has its own 0.25, while slot 0
    // keeps the renderer's 0.5.
    EXPECT_FLOAT_EQ(r->EffectiveBlock(1)->GetFloat("_WorldScale"), 0.25f);
    EXPECT_FLOAT_EQ(r->EffectiveBlock(0)->GetFloat("_WorldScale"), 0.5f);
}

// Weights run from 0 to 100, and baking is done when the mesh is asked for, not when a weight is
// set.
TEST(SkinnedMeshRenderer, WeightsBakeIntoTheDrawnMesh) {
    RenderWorld w;
    GameObject* o = w.world.CreateGameObject("pencil");
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    auto mesh = MeshBuilder::Pencil();
    r->SetSharedMesh(mesh);
    EXPECT_EQ(r->GetBakedMesh(), mesh);  // no weight: the mesh itself
    r->SetBlendShapeWeight(0, 50);
    auto baked = r->GetBakedMesh();
    EXPECT_NE(baked, mesh);
    // Half the weight already lifts the lowest point above 0.2, which shows that the bounds are
    // worked out again from the moved vertices.
    EXPECT_GT(baked->GetBounds().Min().y, 0.2f);
    uint64_t version = baked->Version();
    EXPECT_EQ(r->GetBakedMesh()->Version(), version);  // nothing changed, nothing rebuilt
    r->SetBlendShapeWeight(0, 100);
    EXPECT_GT(r->GetBakedMesh()->Version(), version);

    LogCapture log;
    // The pencil has no blend shape with index 3. Setting its weight logs an error and the call
    // returns normally.
    r->SetBlendShapeWeight(3, 10);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Five boxes, each but the first with its own reason not to be drawn: behind the camera, outside
// the view at the side, on a masked layer, or disabled.
TEST(RenderSystem, CamerasDrawWhatTheySeeAndTheirLayers) {
    RenderWorld w;
    auto material = std::make_shared<Material>("Unlit");
    w.AddMesh("ahead", MeshBuilder::Box(), material, {0, 0, 5});
    w.AddMesh("behind", MeshBuilder::Box(), material, {0, 0, -5});
    w.AddMesh("far left", MeshBuilder::Box(), material, {-50, 0, 5});
    MeshRenderer* hidden = w.AddMesh("layer 3", MeshBuilder::Box(), material, {0, 1, 5});
    hidden->GetGameObject()->SetLayer(3);
    MeshRenderer* off = w.AddMesh("disabled", MeshBuilder::Box(), material, {0, -1, 5});
    off->SetEnabled(false);
    // All bits but bit 3 are set, so the camera sees every layer except the one the hidden box is
    // on.
    w.camera->SetCullingMask(~(1u << 3));
    // The boxes share a material and would merge into one command, which would hide how many are
    // drawn.
    w.render.SetDynamicBatching(false);

    const RenderFrame& f = w.Build();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_EQ(f.passes[0].commands.size(), 1u);
    // Only the box behind and the one far to the left count as culled. Masked and disabled
    // renderers are left out of this number.
    EXPECT_EQ(w.render.LastStats().culled, 2);

    w.camera->SetCullingMask(0xFFFFFFFFu);
    // With the full mask the box on layer 3 joins the one ahead, while the disabled one stays out.
    EXPECT_EQ(w.Build().passes[0].commands.size(), 2u);
}

// The boxes are added in an order unlike the expected one: opaque at 3, opaque at 8, glass at 9,
// glass at 4, then the overlay.
TEST(RenderSystem, OrdersByQueueThenOpaqueNearFirstAndTransparentFarFirst) {
    RenderWorld w;
    w.render.SetDynamicBatching(false);
    auto opaque = std::make_shared<Material>("Unlit");
    auto glass = std::make_shared<Material>("Glass");
    auto overlay = std::make_shared<Material>("Unlit");
    // This overrides the queue of 2000 that the other "Unlit" material has. The overlay is as near
    // as the nearest opaque box and still comes last, so the queue counts before distance.
    overlay->SetRenderQueue(4000);
    w.AddMesh("overlay", MeshBuilder::Box(), overlay, {0, 0, 3});
    w.AddMesh("glass near", MeshBuilder::Box(), glass, {0, 0, 4});
    w.AddMesh("glass far", MeshBuilder::Box(), glass, {0, 0, 9});
    w.AddMesh("opaque far", MeshBuilder::Box(), opaque, {0, 0, 8});
    w.AddMesh("opaque near", MeshBuilder::Box(), opaque, {0, 0, 3});
    const auto& c = w.Build().passes[0].commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].queue, 2000);
    EXPECT_LT(c[0].distance, c[1].distance);
    EXPECT_EQ(c[2].queue, 3000);
    // Blended surfaces go far to near so that each one mixes with what lies behind it.
    EXPECT_GT(c[2].distance, c[3].distance);
    EXPECT_EQ(c[4].queue, 4000);
    EXPECT_FALSE(c[2].state.depthWrite);
    EXPECT_TRUE(c[2].state.blend);
}

TEST(RenderSystem, SmallMeshesWithEqualLooksMergeIntoOneDraw) {
    RenderWorld w;
    // The two materials are separate objects with equal settings. The colours that tell the boxes
    // apart come from property blocks.
    auto red = std::make_shared<Material>("Lit"), blue = std::make_shared<Material>("Lit");
    for (int i = 0; i < 20; ++i) w.AddMesh("red", MeshBuilder::Box(), red, {i * 0.2f - 2, 0, 10});
    for (int i = 0; i < 10; ++i) {
        MeshRenderer* r = w.AddMesh("blue", MeshBuilder::Box(), blue, {i * 0.2f - 1, 1, 10});
        MaterialPropertyBlock b;
        b.SetColor("_Color", i < 5 ? Color::Green() : Color::Blue());  // two distinct looks
        r->SetPropertyBlock(b);
    }
    const RenderFrame& f = w.Build();
    EXPECT_EQ(w.render.LastStats().renderers, 30);
    // The 20 boxes without a block make one draw, and the 5 green and 5 blue ones make one each:
    // 30 renderers in 3 commands.
    EXPECT_EQ(f.passes[0].commands.size(), 3u);
    EXPECT_EQ(f.DrawCallCount(), 3);
    for (const DrawCommand& c : f.passes[0].commands) {
        // A box has 12 triangles, or 36 indices, so a multiple of 36 means that only whole boxes
        // were merged.
        EXPECT_EQ(c.indexCount % 36, 0u);
        EXPECT_EQ(c.model.m[3][0], 0.0f);  // merged meshes are in world space
    }
    // The merged mesh keeps each box where it was.
    const DrawCommand& first = f.passes[0].commands[0];
    EXPECT_NEAR(first.mesh->GetBounds().center.z, 10.0f, 1e-4f);
}

TEST(StaticBatching, MergesOnceAndLeavesOutHiddenMembers) {
    RenderWorld w;
    w.render.SetDynamicBatching(false);
    auto material = std::make_shared<Material>("Lit");
    GameObject* level = w.world.CreateGameObject("level");
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer* r =
            w.AddMesh("part", MeshBuilder::Box(), material, {i - 2.5f, -1, 10}, &level->GetTransform());
        // Only parts marked static are merged, which is why the mover below, under the same
        // parent, stays on its own.
        r->SetStatic(true);
        parts.push_back(r);
    }
    MeshRenderer* mover =
        w.AddMesh("mover", MeshBuilder::Box(), material, {0, 1, 10}, &level->GetTransform());
    // The result is the number of batches made by this call. A second call finds nothing left to
    // merge and returns 0.
    EXPECT_EQ(StaticBatching::Combine(*level), 1);
    EXPECT_EQ(StaticBatching::Combine(*level), 0);  // already merged
    EXPECT_TRUE(parts[0]->IsStaticallyBatched());
    EXPECT_FALSE(mover->IsStaticallyBatched());

    EXPECT_EQ(w.Build().passes[0].commands.size(), 2u);  // the batch and the mover
    // Hiding a member after the merge does not rebuild the batch. Its indices are skipped, leaving
    // one run for parts 0 and 1 and another for parts 3 to 5.
    parts[2]->GetGameObject()->SetActive(false);
    const auto& c = w.Build().passes[0].commands;
    ASSERT_EQ(c.size(), 3u);  // two runs either side of the hidden part, and the mover
    uint32_t drawn = 0;
    for (const auto& d : c) drawn += d.indexCount;
    // Five visible parts and the mover make 6 boxes of 36 indices, 216 in all.
    EXPECT_EQ(drawn, 6u * 36u);

    // With all the parts destroyed, and a step and a build after that, no batch is left. The mover
    // lives on but was never in one.
    for (MeshRenderer* r : parts) w.world.Destroy(r->GetGameObject());
    w.world.Step(0.016f);
    w.Build();
    EXPECT_TRUE(w.render.StaticBatches().empty());
}

TEST(RenderSystem, BrightestLightAndDeepestCameraLast) {
    RenderWorld w;
    GameObject* dim = w.world.CreateGameObject("dim");
    dim->AddComponent<Light>()->SetIntensity(0.5f);
    GameObject* sun = w.world.CreateGameObject("sun");
    // Turning 90 degrees about x points the light's forward axis straight down, so its direction
    // has y = -1.
    sun->GetTransform().SetRotation(Quat::Euler(90, 0, 0));
    sun->AddComponent<Light>()->SetIntensity(1.2f);
    GameObject* ui = w.world.CreateGameObject("ui camera");
    auto* overlayCamera = ui->AddComponent<Camera>();
    overlayCamera->SetDepth(5);
    overlayCamera->SetClearFlags(CameraClear::DepthOnly);
    // Passes go from low depth to high, so the scene camera at -1 draws first and the overlay
    // camera at 5 draws on top of it.
    w.camera->SetDepth(-1);
    const RenderFrame& f = w.Build();
    // The frame carries one light. 1.2 beats 0.5 although the dim light was created first.
    EXPECT_FLOAT_EQ(f.light.intensity, 1.2f);
    EXPECT_NEAR(f.light.direction.y, -1.0f, 1e-5f);
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[1].clear, CameraClear::DepthOnly);
}

// An interface source that draws one untextured strip, 10 high and as wide as the screen it is
// given. The same order goes to the quad and to UiSortOrder.
struct Hud : UiDrawSource {
    int order = 0;
    Color color = Color::White();
    void CollectUi(UiDrawList& list, Vec2 size) override {
        list.AddRect({0, 0, size.x, 10}, color, nullptr, {0, 0, 1, 1}, order);
    }
    int UiSortOrder() const override { return order; }
};

TEST(RenderSystem, InterfaceSourcesAddTheirQuadsInOrder) {
    RenderWorld w;
    auto* top = w.world.CreateGameObject("top")->AddComponent<Hud>();
    // The top strip is created first but has the higher order, so creation order alone would give
    // the wrong result.
    top->order = 2;
    top->color = Color::Red();
    w.world.CreateGameObject("bottom")->AddComponent<Hud>();
    const RenderFrame& f = w.Build({200, 100});
    // Each quad has 4 vertices. Index 4 is therefore the first vertex of the second quad, which
    // must be the red one.
    ASSERT_EQ(f.ui.vertices.size(), 8u);
    EXPECT_EQ(f.ui.vertices[4].color, Color::Red());
    EXPECT_FLOAT_EQ(f.ui.vertices[3].position.x, 200.0f);
    EXPECT_EQ(f.DrawCallCount(), 1);  // both untextured: one batch
}

TEST(Camera, ConversionsUseTheScreenAndRaysHitWhatIsShown) {
    RenderWorld w;
    w.camera->GetTransform().SetPosition({0, 5, -10});
    w.camera->GetTransform().LookAt({0, 0, 0});
    // With the full viewport the aspect is that of the screen, 108 / 192 = 0.5625.
    EXPECT_NEAR(w.camera->GetAspect(), 108.0f / 192.0f, 1e-6f);
    Vec3 s = w.camera->WorldToScreenPoint({0, 0, 0});
    // The camera looks straight at the origin, so that point lands in the middle of the screen:
    // half of 108 and half of 192.
    EXPECT_NEAR(s.x, 54.0f, 1e-3f);
    EXPECT_NEAR(s.y, 96.0f, 1e-3f);
    Ray ray = w.camera->ScreenPointToRay({s.x, s.y});
    float enter = 0;
    // This goes the other way: a ray through the same screen point must meet the ground plane at
    // the origin again.
    ASSERT_TRUE(Plane::FromNormalAndPoint(Vec3::Up(), Vec3::Zero()).Raycast(ray, enter));
    Vec3 hit = ray.GetPoint(enter);
    EXPECT_NEAR(hit.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-3f);
    EXPECT_EQ(Camera::Main(w.world), w.camera);
}

}  // namespace
}  // namespace platform
