/*
 * Builds a live picture from one template in a fixed sequence: read the catalogue, pick the
 * template's entry, register component and asset types, load the labelled assets, fill a
 * container, then instantiate the template into the caller's world. Loading is asynchronous, so
 * Load itself steps that world until the group is done or a frame limit is reached. Each failure
 * writes a reason and returns null, dropping the half-built stage. Afterwards the stage keeps its
 * own copy of the catalogue to turn keys into files.
 */
#include "colouring/picture_stage.h"

#include "colouring/coloring_part.h"
#include "colouring/colouring_components.h"
#include "framework/asset_provider/asset_types.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/physics/collider.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {

namespace {

// Upper bound on the world steps spent waiting for assets, so that a load that never finishes ends
// in an error instead of an endless loop.
constexpr int MaximumLoadFrames = 240;

}  // namespace

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs the complete types. m_root is a plain pointer, so the instantiated object is not
// destroyed with the stage.
PictureStage::~PictureStage() = default;

std::unique_ptr<PictureStage> PictureStage::Load(platform::World& world,
                                                 const std::filesystem::path& assetsFolder,
                                                 std::string_view picture, std::string& error) {
    auto catalog = platform::AssetCatalog::LoadFile(assetsFolder / platform::CatalogFileName);
    if (!catalog) {
        error = platform::Format("no asset catalogue in '{0}'", assetsFolder.string());
        return nullptr;
    }
    const platform::AssetEntry* entry = catalog->FindByName(picture);
    // No entry has this name, so try it as a path, either relative to the assets folder or with
    // that folder in front. With the folder "assets", both "pictures/house/house.json" and
    // "assets/pictures/house/house.json" find the same entry. The loop does not stop at a match,
    // so the last one counts.
    if (entry == nullptr) {
        for (const platform::AssetEntry& e : catalog->Entries())
            if (e.path == picture || (assetsFolder / e.path) == std::filesystem::path(picture)) entry = &e;
    }
    if (entry == nullptr || entry->type != TemplateAssetType) {
        error = platform::Format("'{0}' is not a picture template of the catalogue", picture);
        return nullptr;
    }
    std::unique_ptr<PictureStage> stage(new PictureStage());
    stage->m_assetsFolder = assetsFolder;
    // `entry` points into `catalog`, which is moved into the loader below, so both the entry and
    // the catalogue are copied first.
    stage->m_templateEntry = *entry;
    stage->m_catalog = *catalog;
    stage->m_registry = std::make_shared<platform::ComponentRegistry>();
    platform::RegisterRenderComponents(*stage->m_registry);
    platform::RegisterPhysicsComponents(*stage->m_registry);
    RegisterColouringComponents(*stage->m_registry);
    // The loader hands its follow-up work to the world's scheduler for the next frame, so that
    // work runs only while the world is being stepped. The lambda holds the world by reference, so
    // the world must outlive any use of it.
    stage->m_loader = std::make_unique<platform::AssetLoader>(
        std::move(*catalog), assetsFolder,
        [&world](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
    platform::RegisterRenderAssetTypes(*stage->m_loader);
    RegisterTemplateAssetType(*stage->m_loader);

    platform::AssetGroup group = stage->m_loader->LoadByLabel(kAssetLabel);
    // A group that is already done costs no step. Otherwise each pass advances the world by one
    // fixed frame, which lets the queued loader work run.
    for (int frame = 0; !group.IsDone() && frame < MaximumLoadFrames; ++frame)
        world.Step(platform::kSteppedFrameSeconds);
    if (!group.IsDone()) {
        error = platform::Format("the \"{0}\" assets did not load within {1} frames", kAssetLabel,
                                 MaximumLoadFrames);
        return nullptr;
    }
    stage->m_assets = std::make_shared<platform::LoadedAssets>();
    stage->m_assets->Add(group);
    // The container must hold its bindings before Instantiate, which receives it together with the
    // registry. RenderResources shares the same LoadedAssets as the stage.
    stage->m_container = std::make_unique<platform::Container>();
    stage->m_container->Bind<platform::LoadedAssets>().FromInstance(stage->m_assets);
    stage->m_container->Bind<platform::RenderResources>().FromInstance(
        std::make_shared<platform::RenderResources>(stage->m_assets));
    stage->m_container->Bind<platform::ComponentRegistry>().FromInstance(stage->m_registry);

    const platform::AssetRef key{stage->m_templateEntry.key};
    auto source = stage->m_assets->Object<const platform::Template>(key, TemplateAssetType, "PictureStage");
    if (!source) {
        error = platform::Format("the template '{0}' could not be read (see the log)",
                                 stage->m_templateEntry.path);
        return nullptr;
    }
    platform::TemplateInstantiator instantiator(*stage->m_registry);
    stage->m_root = instantiator.Instantiate(*source, world, *stage->m_container);
    if (stage->m_root == nullptr) {
        error = platform::Format("the template '{0}' could not be made (see the log)",
                                 stage->m_templateEntry.path);
        return nullptr;
    }
    return stage;
}

std::vector<ColoringPart*> PictureStage::Parts() const {
    return m_root != nullptr ? m_root->GetComponentsInChildren<ColoringPart>(true)
                             : std::vector<ColoringPart*>{};
}

// Looks in the stage's own copy of the catalogue and only joins paths; whether the file exists on
// disk is not checked.
std::filesystem::path PictureStage::FileOf(std::string_view key) const {
    const platform::AssetEntry* entry = m_catalog.FindByKey(key);
    return entry != nullptr ? m_assetsFolder / entry->path : std::filesystem::path{};
}

}  // namespace skrivo
