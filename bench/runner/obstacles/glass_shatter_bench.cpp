// The frame in which a glass shatters: cutting the pane into its shards and throwing them, and
// the physics frames right after, when every shard is in the air. Both happen during play.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "framework/asset_provider/asset_types.h"
#include "framework/utilities/global_random.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "runner/level/runner_components.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/glass.h"
#include "runner/obstacles/obstacle_components.h"
#include "runner/pencils/colors_config.h"

namespace skrivo {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// One scene with a red glass on a track, ready to shatter.
struct GlassScene {
    // Declared first, so it exists before the world and is destroyed after it.
    platform::LogCapture quiet;
    platform::World world;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
    // Declared after world and therefore destroyed before it, which matters because the loader's
    // callback reaches into world.
    std::unique_ptr<platform::AssetLoader> loader;
    platform::Container container;
    // Points into an object made in world. It stays null if loading or instantiating fails, and
    // both benchmarks test it before use.
    Glass* glass = nullptr;

    // The order matters: component and asset types are registered before loading, and the bindings
    // are in place before the template is instantiated with the container. A missing catalog or
    // template ends the constructor early.
    GlassScene() {
        platform::RegisterPhysicsComponents(*registry);
        platform::RegisterRenderComponents(*registry);
        RegisterRunnerComponents(*registry);
        RegisterObstacleComponents(*registry);
        // The environment variable overrides the asset folder; without it the path is relative to
        // the working directory.
        const char* env = std::getenv("SKRIVO_ASSETS");
        const std::filesystem::path folder = env != nullptr ? env : "assets";
        auto catalog = platform::AssetCatalog::LoadFile(folder / platform::CatalogFileName);
        if (!catalog) return;
        // The loader's work is queued for the world's next frame, so loading moves on only while
        // the world is being stepped.
        loader = std::make_unique<platform::AssetLoader>(
            std::move(*catalog), folder,
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        platform::RegisterRenderAssetTypes(*loader);
        RegisterTemplateAssetType(*loader);
        platform::AssetGroup group = loader->LoadByLabel("Obstacles");
        // Steps the world until the group is done, for at most 120 frames or two simulated
        // seconds, so a stalled load cannot hang the benchmark.
        for (int i = 0; i < 120 && !group.IsDone(); ++i) world.Step(Frame);
        auto assets = std::make_shared<platform::LoadedAssets>();
        assets->Add(group);
        auto colors = std::make_shared<ColorsConfig>();
        ColorSettings red;
        red.type = ColorType::Red;
        // One colour is enough, since the only glass instantiated is the red one.
        colors->SetSettings({red});
        container.Bind<platform::LoadedAssets>().FromInstance(assets);
        container.Bind<platform::RenderResources>().FromInstance(
            std::make_shared<platform::RenderResources>(assets));
        container.Bind<ColorsConfig>().FromInstance(colors);
        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        platform::GameObject* ground = world.CreateGameObject("Ground");
        // With the box centred on its object, a height of 1 at y = -0.5 puts the top of the ground
        // at y = 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 60});
        const platform::AssetEntry* entry = loader->Catalog().FindByName("Obstacles/GlassRed");
        // A name absent from the catalog gives a null source, which takes the same early exit as
        // an asset that did not load.
        auto source = entry ? assets->Object<const platform::Template>(platform::AssetRef{entry->key},
                                                                       TemplateAssetType, "bench")
                            : nullptr;
        if (!source) return;
        platform::TemplateInstantiator instantiator(*registry);
        platform::GameObject* root = instantiator.Instantiate(*source, world, container);
        platform::GameObject* level = world.CreateGameObject("level");
        // Switched off before the level component is added, so that component joins an object that
        // is already inactive. The glass still gets the level reference that Initialize takes.
        level->SetActive(false);
        glass = root != nullptr ? root->GetComponentInChildren<Glass>() : nullptr;
        if (glass != nullptr) glass->Initialize(*level->AddComponent<SkrivoLevelInfo>());
        // Takes the new objects through their first frame here, so that work is not charged to the
        // shattering.
        world.Step(Frame);
    }
};

void BM_GlassShatters(benchmark::State& state) {
    std::size_t shards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Seeded before the scene is built, so each iteration starts from the same random state
        // and any draws made during set-up repeat too.
        GlobalRandom::InitState(7);
        auto scene = std::make_unique<GlassScene>();
        if (scene->glass == nullptr) {
            state.SkipWithError("the glass template did not load");
            return;
        }
        state.ResumeTiming();
        // The only timed call. Building and tearing down the scene happen while the timer is
        // paused.
        scene->glass->StartSlicing({scene->glass->GetTransform().GetPosition()});
        state.PauseTiming();
        // The count must be taken before the reset, which destroys the world and the glass with
        // it.
        shards = scene->glass->Parts().size();
        scene.reset();
        // The timer has to be running again when the loop asks for its next iteration.
        state.ResumeTiming();
    }
    // Holds the count from the last iteration, not a sum.
    state.counters["shards"] = static_cast<double>(shards);
}
BENCHMARK(BM_GlassShatters)->Unit(benchmark::kMillisecond);

// The first half second after the shattering (30 frames with their physics steps), while the
// shards of one glass fly and land.
void BM_HalfSecondOfFlyingShards(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        GlobalRandom::InitState(7);
        auto scene = std::make_unique<GlassScene>();
        if (scene->glass == nullptr) {
            state.SkipWithError("the glass template did not load");
            return;
        }
        // Here the cut itself is left out of the timing, and the shards are already loose when the
        // timer resumes.
        scene->glass->StartSlicing({scene->glass->GetTransform().GetPosition()});
        state.ResumeTiming();
        // One iteration covers all 30 frames, so a reported 15 ms means 0.5 ms per frame.
        for (int frame = 0; frame < 30; ++frame) scene->world.Step(Frame);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HalfSecondOfFlyingShards)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skrivo
