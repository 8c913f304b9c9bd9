#pragma once
// The engine demonstration scene: a strip of track with pencils running down it and
// drawing their lines, a picture with some of its parts coloured, a light, a portrait camera
// and a button that changes the look. Everything in it comes from the catalogue's "Demo"
// assets (templates, materials, textures) through the template instantiator; the window,
// the screenshot command and the tests all build it here.
//
//   platform::World world;
//   auto scene = DemoScene::Build(world, assetsFolder);
//   if (!scene) return 1;              // the reasons are logged
//   world.StepFrames(60, 1 / 60.f);

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform {
class AssetLoader;
class LoadedAssets;
class ComponentRegistry;
class Container;
class GameObject;
class World;
}  // namespace platform

namespace skrivo {

class DemoController;

inline constexpr std::string_view DemoAssetLabel = "Demo";
inline constexpr std::string_view DemoSceneAssetName = "Demo/Scene";
inline constexpr std::string_view DemoTitle = "Skrivo engine demonstration";

// Every component class the demonstration's templates name.
void RegisterDemoComponents(platform::ComponentRegistry& registry);

class DemoScene {
public:
    // Loads the "Demo" assets of the catalogue in `assetsFolder`, stepping `world` for the
    // few frames that takes, and instantiates the scene. Null when the catalogue or the scene
    // template cannot be used (the reasons are logged); an asset that fails to load leaves a
    // neutral look in its place. The scene must not outlive `world`.
    static std::unique_ptr<DemoScene> Build(platform::World& world,
                                            const std::filesystem::path& assetsFolder);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    platform::GameObject& Root() const { return *m_root; }
    DemoController& Controller() const { return *m_controller; }
    // The frames the load took.
    int LoadFrames() const { return m_loadFrames; }
    // Demo assets that failed to load (their errors are logged).
    int FailedAssets() const { return m_failedAssets; }

private:
    DemoScene();

    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::unique_ptr<platform::Container> m_container;
    std::unique_ptr<platform::AssetLoader> m_loader;
    std::shared_ptr<platform::LoadedAssets> m_assets;
    platform::GameObject* m_root = nullptr;
    DemoController* m_controller = nullptr;
    int m_loadFrames = 0;
    int m_failedAssets = 0;
};

}  // namespace skrivo
