// The CPU cost of turning a busy scene into draw lists, and the draw calls it ends up as.

#include <benchmark/benchmark.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_source.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// A hundred interface quads: panels, icons from two atlases, and a few plain fills.
struct BusyHud : UiDrawSource {
    // Each of the first three groups keeps to one texture, so quads drawn in sequence share it.
    // The struct holds the textures for as long as the scene lives, and CollectUi hands the same
    // pointers over each frame.
    std::shared_ptr<Texture2D> panel = std::make_shared<Texture2D>(64, 64, Color::White());
    std::shared_ptr<Texture2D> icons = std::make_shared<Texture2D>(256, 256, Color::White());
    std::shared_ptr<Texture2D> font = std::make_shared<Texture2D>(512, 512, Color::White());
    void CollectUi(UiDrawList& list, Vec2 size) override {
        list.AddRect({0, size.y - 160, size.x, 160}, Color(1, 1, 1, 0.9f), panel, {0, 0, 1, 1}, 0);
        // Thirty icons step through ten atlas cells three times: i = 12 lands at x = 380 and reads
        // the cell starting at u = 0.2. The last one ends at x = 918, inside the 1080-wide screen.
        for (int i = 0; i < 30; ++i)
            list.AddRect({20.0f + i * 30, size.y - 100, 28, 28}, Color::White(), icons,
                         {0.1f * (i % 10), 0, 0.1f, 0.1f}, 1);
        for (int i = 0; i < 60; ++i)
            list.AddRect({20.0f + i * 16, size.y - 140, 14, 20}, Color::Black(), font,
                         {0.05f * (i % 20), 0, 0.05f, 0.05f}, 2);
        // A null texture makes these the plain fills. They bring the total to 1 + 30 + 60 + 9 =
        // 100 quads.
        for (int i = 0; i < 9; ++i)
            list.AddRect({100.0f * i, 40, 90, 90}, Color(0, 0, 0, 0.3f), nullptr, {0, 0, 1, 1}, 3);
    }
};

// Three hundred meshes in view: pencils in ten colours, track pieces, pickups and props
// sharing a handful of materials, as a level looks mid-run.
struct BusyScene {
    World world;
    // Members are initialised in declaration order, so world must stay above this reference, which
    // is taken from it.
    RenderSystem& render = RenderSystem::Of(world);
    // Borrowed pointers to transforms whose objects the world created; they are usable only while
    // world is alive.
    std::vector<Transform*> pencils;

    BusyScene() {
        world.GetInput().SetScreenSize(1080, 1920);
        GameObject* cam = world.CreateGameObject("Camera");
        cam->GetTransform().SetPosition({0, 8, -10});
        cam->GetTransform().LookAt({0, 0, 12});
        // The farthest mesh sits at z = 59.4, about 70 units from the camera, so a far plane of
        // 200 does not cut off any of the starting layout.
        cam->AddComponent<Camera>()->SetFarClipPlane(200);
        world.CreateGameObject("Sun")->AddComponent<Light>();

        auto pencilMesh = MeshBuilder::Pencil();
        auto box = MeshBuilder::Box();
        auto coin = MeshBuilder::Cylinder(0.3f, 0.05f, 16);
        auto pencilMaterial = std::make_shared<Material>("Pencil");
        auto track = std::make_shared<Material>("Lit");
        // Same shader name as the track but a separate material, so the yellow set below does not
        // tint the track boxes.
        auto coinMaterial = std::make_shared<Material>("Lit");
        coinMaterial->SetColor("_Color", Color(1, 0.8f, 0.1f));
        auto glass = std::make_shared<Material>("Glass");
        int made = 0;
        // Builds one object with a mesh and its materials. Callers pass shared pointers, so many
        // objects refer to one mesh and one material; the returned renderer lets the pencil loop
        // attach its colour.
        auto add = [&](std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                       Vec3 at) {
            GameObject* o = world.CreateGameObject("thing");
            o->GetTransform().SetPosition(at);
            o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetSharedMaterials(std::move(materials));
            ++made;
            return r;
        };
        // Twelve columns by ten rows. The integer division picks the row: i = 25 gives column 1,
        // row 2, so x = -1.25 and z = 0.6. Listing the material twice gives each pencil two slots.
        for (int i = 0; i < 120; ++i) {
            MeshRenderer* r = add(pencilMesh, {pencilMaterial, pencilMaterial},
                                  {(i % 12) * 0.25f - 1.5f, 0, (i / 12) * 0.3f});
            pencils.push_back(&r->GetTransform());
            MaterialPropertyBlock b;
            float hue = static_cast<float>(i % 10) / 10.0f;
            // The colour goes into a block on the renderer, so 120 pencils in ten colours still
            // share one material. For i = 3 it is (0.3, 0.7, 0.5).
            b.SetColor("_Color", Color(hue, 1 - hue, 0.5f));
            b.SetFloat("_WorldScale", 1.0f);
            r->SetPropertyBlock(b);
        }
        for (int i = 0; i < 100; ++i) add(box, {track}, {(i % 4) * 2.0f - 3.0f, -0.5f, i * 0.6f});
        for (int i = 0; i < 60; ++i) add(coin, {coinMaterial}, {(i % 3) - 1.0f, 0.5f, 5.0f + i * 0.4f});
        for (int i = 0; i < 20; ++i) add(box, {glass}, {(i % 2) * 2.0f - 1.0f, 0.5f, 8.0f + i * 1.5f});
        world.CreateGameObject("Hud")->AddComponent<BusyHud>();
        (void)made;
    }
};

// Arguments: merging on or off; the carried pencils standing still or moving every frame
// (moving ones must be merged again each frame).
void BuildDrawLists(benchmark::State& state) {
    BusyScene scene;
    scene.render.SetDynamicBatching(state.range(0) != 0);
    const bool moving = state.range(1) != 0;
    float z = 0;
    for (auto _ : state) {
        if (moving) {
            z += 0.01f;
            // These moves are inside the timed loop, so the moving runs include the cost of
            // setting 120 positions. Every pencil shifts equally, which keeps their spacing.
            for (Transform* t : scene.pencils) t->SetPosition(t->GetPosition() + Vec3{0, 0, 0.01f});
        }
        // The world is not stepped here, so game updates and physics stay out of the measurement.
        // The size matches the one given to the input in BusyScene.
        const RenderFrame& frame = scene.render.BuildFrame(scene.world, {1080, 1920});
        benchmark::DoNotOptimize(frame.passes.data());
    }
    // Read after the loop, so the counters describe the last frame built and are not sums over the
    // iterations.
    const RenderStats& stats = scene.render.LastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["renderer_slots"] = stats.renderers;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["culled"] = stats.culled;
    benchmark::DoNotOptimize(z);
}
// The product gives four runs, each of which builds its own scene.
BENCHMARK(BuildDrawLists)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"merge", "moving"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
