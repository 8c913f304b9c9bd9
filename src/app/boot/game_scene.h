#pragma once
// The game's scenes as the module framework loads them by name. The one scene of this game is
// "GameCore": the level loader with the (inactive) root that levels are created under, the flow
// graph run by an Animator, the game-core module on its root, the runner's camera rig and
// haptics, and the assets of the runner levels, in a scene container below the project's. The
// module installation runs on that container before anything in the scene is injected, and the
// container's initialization registers the module.

#include <functional>
#include <memory>
#include <string>

#include "framework/modules/load_commands.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"

namespace platform {
class Animator;
class GameObject;
class World;
}  // namespace platform

namespace skrivo {

class LevelLoader;
class MetaGameController;
class PencilsGameCoreModule;

struct GameScene {
    // The project container must outlive it.
    std::unique_ptr<platform::Container> container;
    platform::GameObject* root = nullptr;
    LevelLoader* levelLoader = nullptr;
    platform::Animator* flow = nullptr;
    PencilsGameCoreModule* gameCore = nullptr;
    platform::GameObject* cameraRig = nullptr;
    // The gallery of the menu state (it passes the menu by while no picture is finished).
    MetaGameController* metaGame = nullptr;
};

class GameSceneLoader final : public ISceneLoader {
public:
    static constexpr const char* GameCoreSceneName = "GameCore";
    static constexpr const char* FlowGraphName = "Flow/GameFlow";
    // The label of the runner level's assets (materials, the runner, pencils, the camera rig):
    // loaded with the scene, so that every level template finds them.
    static constexpr const char* RunnerAssetsLabel = "Runner";
    static constexpr const char* CameraRigName = "Runner/CameraRig";
    // The gallery, loaded with the runner's assets.
    static constexpr const char* MetaRoomSceneName = "MetaRoom/MetaRoomScene";

    // `flowGraph` is the graph's load, started early by the boot so that it runs beside the
    // other start-up loads. `world`, `project` and `scene` must outlive the loader.
    // `startUpComplete` answers whether the loading screen is gone (the menu waits for it before it lets a level start).
    GameSceneLoader(platform::World& world, platform::Container& project, GameScene& scene,
                    platform::AssetHandle flowGraph, std::function<bool()> startUpComplete);

    // "GameCore" once the flow graph, the runner's assets and the preloaded assets have loaded; any other
    // name, or a graph that cannot be had, answers false (the reason logged and kept in Failure).
    void LoadScene(const std::string& name, SceneLoadMode mode, SceneExtraBindings extraBindings,
                   std::function<void(bool loaded)> loaded) override;
    void UnloadScene(const std::string& name) override;

    // Why the game scene was not built; empty otherwise.
    const std::string& Failure() const { return m_failure; }

private:
    bool Build(const platform::AssetHandle& loaded, const SceneExtraBindings& extraBindings);
    void BuildRunnerScene(platform::Container& container);
    void BuildMetaRoom(platform::Container& container);
    const platform::Asset* RunnerAsset(const char* name) const;
    static void WhenDone(platform::AssetGroup& group, std::function<void()> then);

    platform::World& m_world;
    platform::Container& m_project;
    GameScene& m_scene;
    platform::AssetHandle m_flowGraph;
    platform::AssetGroup m_runnerAssets;
    platform::AssetGroup m_preloadedAssets;
    std::function<bool()> m_startUpComplete;
    std::string m_failure;
};

}  // namespace skrivo
