// Showing a panel: the confirm popup's template instantiated on its layer, initialised, laid
// out and turned into its first draw list; and the same through the UIManager's queue with the
// template already loaded (request, the frame that shows it, hide).

#include <benchmark/benchmark.h>

#include <memory>

#include "framework/asset_provider/asset_types.h"
#include "framework/asset_provider/assets_provider.h"
#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/render/ui_draw_list.h"
#include "platform/scene/world.h"
#include "platform/services/localization.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_registration.h"
#include "platform/ui/ui_resources.h"
#include "ui/confirm_popup_panel.h"
#include "ui/ui_installer.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"
#include "ui/ui_registration.h"

namespace skrivo {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game's catalogue and texts, a component registry and a panel manager, in one world.
struct PanelScene {
    // Declared first and so destroyed last: the loader's callback reaches this world through the
    // scene.
    platform::World world;
    platform::Container container;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
    std::shared_ptr<platform::AssetLoader> loader;
    // Stays null when the manager's template did not load; a benchmark has to check it before use.
    UIManager* manager = nullptr;
    platform::AssetHandle popup;

    // Order matters here: component and asset types are registered before anything is loaded, and
    // the container is filled before the installer builds the manager from it. The loader's
    // callback keeps a pointer to this scene, so a scene must stay where it was constructed.
    PanelScene() {
        world.GetInput().SetScreenSize(1080, 1920);
        platform::RegisterUiComponents(*registry);
        platform::RegisterAnimationComponents(*registry);
        RegisterUiFrameworkComponents(*registry);
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        // Work that the loader hands over is queued for the next frame, so it runs only while the
        // world is being stepped. If the catalogue file is missing, an empty catalogue takes its
        // place and the benchmarks report the template they lack.
        loader = std::make_shared<platform::AssetLoader>(
            catalog ? *catalog : platform::AssetCatalog{}, "assets",
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        RegisterTemplateAssetType(*loader);
        platform::RegisterAnimationAssetTypes(*loader);
        auto localization = std::make_shared<platform::Localization>();
        localization->LoadFolder("assets/texts");
        // The container and the scene share one registry, so the manager and a benchmark's own
        // instantiator see the same component types.
        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<AssetsProvider>().FromInstance(std::make_shared<AssetsProvider>(loader));
        container.Bind<platform::ILocalization>().FromInstance(localization);
        container.Bind<platform::UiResources>().FromInstance(std::make_shared<platform::UiResources>());

        platform::AssetHandle managerTemplate = loader->LoadByName("UI/UIManager");
        popup = loader->LoadByKey(Meta::UI::UIPanels::ConfirmPopupPanel);
        // Steps until both templates are done, for at most five frames, so a load that does not
        // finish cannot hang the constructor.
        for (int i = 0; i < 5 && !(managerTemplate.IsDone() && popup.IsDone()); ++i) world.Step(kFrame);
        if (managerTemplate.Get() != nullptr) {
            manager = UiInstaller(world, managerTemplate.Get()->ShareObject<const platform::Template>())
                          .InstallBindings(container);
        }
    }
};

// Makes new data on each call. The benchmarks call it inside their timed loops, so building it
// counts towards the result.
std::shared_ptr<ConfirmPopupPanelData> Message() {
    return std::make_shared<ConfirmPopupPanelData>(
        "You found a golden pencil! It colours twice as fast.",
        UiMessageBoardButton(UiMessageBoardButtonType::Ok, nullptr));
}

void BM_InstantiateLayOutAndDrawPanel(benchmark::State& state) {
    PanelScene scene;
    // Holds a share in the parsed template, so the loop only instantiates and does not load.
    auto source =
        scene.popup.Get() != nullptr ? scene.popup.Get()->ShareObject<const platform::Template>() : nullptr;
    if (!source) {
        state.SkipWithError("the confirm popup template did not load");
        return;
    }
    platform::GameObject* layer = scene.world.CreateGameObject("Layer");
    auto* canvas = layer->AddComponent<platform::Canvas>();
    layer->AddComponent<platform::CanvasScaler>();
    platform::TemplateInstantiator instantiator(*scene.registry);
    platform::InstantiateOptions options;
    // The same options serve every iteration, which puts each new panel under the one layer whose
    // canvas is drawn below.
    options.parent = &layer->GetTransform();
    platform::UiDrawList list;
    size_t quads = 0;
    for (auto _ : state) {
        auto* panel = instantiator.InstantiateAs<UIPanel>(*source, scene.world, scene.container, options);
        panel->Initialize(Message());
        // No frame is stepped between creating the panel and drawing it, so the layout has to be
        // forced here for the draw list to see placed elements.
        platform::Canvas::ForceUpdateCanvases(scene.world);
        // Emptied each time so that the quad count is that of one panel and not a running total.
        list.Clear();
        canvas->CollectUi(list, {1080, 1920});
        quads = list.QuadCount();
        benchmark::DoNotOptimize(quads);
        // Removing the panel is not timed. It has to go before the next iteration, or the canvas
        // would lay out and draw several panels at once.
        state.PauseTiming();
        scene.world.Destroy(panel->GetGameObject());
        scene.world.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_InstantiateLayOutAndDrawPanel)->Unit(benchmark::kMicrosecond);

// Request to shown, then hidden, with instant animations: two frames of the whole world each.
void BM_ShowAndHideThroughTheManager(benchmark::State& state) {
    PanelScene scene;
    if (scene.manager == nullptr) {
        state.SkipWithError("no panel manager");
        return;
    }
    const char* key = Meta::UI::UIPanels::ConfirmPopupPanel;
    int frames = 0;
    for (auto _ : state) {
        // This is only a request: the panel appears while the world is stepped, hence the wait
        // that follows.
        scene.manager->ShowPanel(key, Message(), nullptr, nullptr, true);
        while (!scene.manager->IsShow(key) && frames < 1000000) {
            scene.world.Step(kFrame);
            ++frames;
        }
        scene.manager->HidePanel(key, nullptr, true);
        // Waits until the manager no longer holds the panel, so that the next request starts from
        // the beginning and does not meet a panel still on its way out.
        while (scene.manager->TryGetPanel(key) != nullptr) {
            scene.world.Step(kFrame);
            ++frames;
        }
        // One more frame after the panel has gone; it is timed and counted like the others.
        scene.world.Step(kFrame);
        ++frames;
    }
    // The total is divided by the number of iterations: 3,000 frames over 1,000 iterations would
    // be reported as 3.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShowAndHideThroughTheManager)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skrivo
