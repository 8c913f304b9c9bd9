/*
 * Builds the demonstration in one blocking call: it looks up the scene in the catalogue, loads the
 * labelled assets and a font while stepping the world, fills a container with the results and
 * instantiates the scene template with it. The loader posts work to the world's scheduler, so the
 * world must step for that work to run. The container has to be filled before instantiation,
 * because the components are given their resources from it. Where the build gives up with null,
 * the half-built DemoScene is destroyed by its unique_ptr.
 */
#include "app/demo/demo_scene.h"

#include <vector>

#include "app/demo/demo_controller.h"
#include "app/demo/demo_pencil.h"
#include "app/demo/demo_picture.h"
#include "framework/asset_provider/asset_types.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/ui_registration.h"
#include "platform/ui/ui_resources.h"

namespace skrivo {

namespace {

// Loads complete within a frame or two; this only bounds a loader that never answers.
constexpr int MaximumLoadFrames = 120;
constexpr std::string_view FontAssetName = "Fonts/DejaVuSans";

}  // namespace

void RegisterDemoComponents(platform::ComponentRegistry& registry) {
    platform::RegisterUiComponents(registry);
    platform::RegisterRenderComponents(registry);
    // The strings are the names the classes are registered under, so a template has to use the
    // same spelling.
    registry.Register<DemoPencil>("DemoPencil");
    registry.Register<DemoPicture>("DemoPicture");
    registry.Register<DemoController>("DemoController");
}

// Both are defined here because the header only declares AssetLoader and Container, and a
// unique_ptr needs the complete type to destroy what it holds.
DemoScene::DemoScene() = default;
DemoScene::~DemoScene() = default;

std::unique_ptr<DemoScene> DemoScene::Build(platform::World& world,
                                            const std::filesystem::path& assetsFolder) {
    auto catalog = platform::AssetCatalog::LoadFile(assetsFolder / platform::CatalogFileName);
    if (!catalog) return nullptr;
    const platform::AssetEntry* sceneEntry = catalog->FindByName(DemoSceneAssetName);
    if (sceneEntry == nullptr || !sceneEntry->HasLabel(DemoAssetLabel)) {
        platform::Log::Error("Demonstration: the catalogue has no \"{0}\" labelled \"{1}\"",
                             DemoSceneAssetName, DemoAssetLabel);
        return nullptr;
    }
    // The entry lives in the catalogue, which the loader is about to take.
    const platform::AssetRef sceneKey{sceneEntry->key};
    const std::string scenePath = sceneEntry->path;

    std::unique_ptr<DemoScene> scene(new DemoScene());
    scene->m_registry = std::make_shared<platform::ComponentRegistry>();
    RegisterDemoComponents(*scene->m_registry);
    // The lambda keeps a reference to the world, so the world must live for as long as the loader
    // can post work.
    scene->m_loader = std::make_unique<platform::AssetLoader>(
        std::move(*catalog), assetsFolder,
        [&world](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
    platform::RegisterRenderAssetTypes(*scene->m_loader);
    RegisterTemplateAssetType(*scene->m_loader);

    platform::AssetGroup group = scene->m_loader->LoadByLabel(DemoAssetLabel);
    platform::AssetHandle fontHandle = scene->m_loader->LoadByName(FontAssetName);
    // Ends as soon as both loads are done: one that is ready at once costs no frames, and one that
    // never finishes stops the loop after 120.
    while ((!group.IsDone() || !fontHandle.IsDone()) && scene->m_loadFrames < MaximumLoadFrames) {
        world.Step(platform::kSteppedFrameSeconds);
        ++scene->m_loadFrames;
    }
    // Tested again because the loop also ends at the frame limit with a load still pending.
    if (!group.IsDone() || !fontHandle.IsDone()) {
        platform::Log::Error("Demonstration: its assets did not load within {0} frames", MaximumLoadFrames);
        return nullptr;
    }

    scene->m_assets = std::make_shared<platform::LoadedAssets>();
    scene->m_assets->Add(group);
    // Handles that LoadedAssets did not take in count as failed: 12 handles with 11 stored give 1.
    // The separate font handle plays no part in this sum.
    scene->m_failedAssets = static_cast<int>(group.Handles().size() - scene->m_assets->Count());

    auto ui = std::make_shared<platform::UiResources>();
    if (const platform::Asset* fontAsset = fontHandle.Get()) {
        const std::string& bytes = fontAsset->Bytes();
        auto font = platform::UiFont::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                                fontAsset->Entry().name);
        // The font is optional: without one the build carries on and the UI resources simply get
        // no default font from here. AddFont takes a copy of the pointer, so the move has to come
        // second.
        if (font) {
            ui->AddFont(fontAsset->Entry().key, font);
            ui->SetDefaultFont(std::move(font));
        }
    }

    scene->m_container = std::make_unique<platform::Container>();
    scene->m_container->Bind<platform::LoadedAssets>().FromInstance(scene->m_assets);
    scene->m_container->Bind<platform::RenderResources>().FromInstance(
        std::make_shared<platform::RenderResources>(scene->m_assets));
    scene->m_container->Bind<platform::ComponentRegistry>().FromInstance(scene->m_registry);
    scene->m_container->Bind<platform::UiResources>().FromInstance(ui);

    auto source =
        scene->m_assets->Object<const platform::Template>(sceneKey, TemplateAssetType, "Demonstration");
    if (!source) return nullptr;
    platform::TemplateInstantiator instantiator(*scene->m_registry);
    scene->m_controller = instantiator.InstantiateAs<DemoController>(*source, world, *scene->m_container);
    if (scene->m_controller == nullptr) {
        platform::Log::Error("Demonstration: the scene template {0} could not be made", scenePath);
        return nullptr;
    }
    // The object that carries the DemoController serves as the scene's root.
    scene->m_root = scene->m_controller->GetGameObject();
    return scene;
}

}  // namespace skrivo
