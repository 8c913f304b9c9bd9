#pragma once
// The game scene: the level loader with the (inactive) root that levels are created under,
// the flow graph run by an Animator, the game-core module, the runner's camera rig and
// haptics, and the assets of the runner levels, bound in a scene container below the
// project's. Building it is the game-core module's share of the start-up.

#include <memory>
#include <string>

#include "framework/commands/command.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"

namespace platform {
class Animator;
class GameObject;
class World;
}  // namespace platform

namespace skrivo {

class GameCoreModule;
class MenuPassStandIn;
class LevelLoader;

struct GameScene {
    // The project container must outlive it.
    std::unique_ptr<platform::Container> container;
    platform::GameObject* root = nullptr;
    LevelLoader* levelLoader = nullptr;
    platform::Animator* flow = nullptr;
    std::shared_ptr<GameCoreModule> gameCore;
    platform::GameObject* cameraRig = nullptr;
    std::shared_ptr<MenuPassStandIn> menuPass;
};

// Builds the scene into `scene` once the flow graph has loaded, and completes with true; with
// false (the reason logged and kept in Failure) when the graph cannot be had. The graph enters
// its first state on the frame after.
class LoadGameSceneCommand : public AbstractCommand {
public:
    static constexpr const char* FlowGraphName = "Flow/GameFlow";
    // The label of the runner level's assets (materials, the runner, pencils, the camera rig):
    // loaded with the scene, so that every level template finds them.
    static constexpr const char* RunnerAssetsLabel = "Runner";
    static constexpr const char* CameraRigName = "Runner/CameraRig";

    // `flowGraph` is the graph's load, started early by the caller so that it runs beside the
    // other start-up loads. `world`, `project` and `scene` must outlive the command.
    LoadGameSceneCommand(platform::World& world, platform::Container& project, GameScene& scene,
                         platform::AssetHandle flowGraph);

    void Execute() override;

    // Why the scene was not built; empty otherwise.
    const std::string& Failure() const { return m_failure; }

private:
    void Build(const platform::AssetHandle& loaded);
    void BuildRunnerScene(platform::Container& container);

    platform::World& m_world;
    platform::Container& m_project;
    GameScene& m_scene;
    platform::AssetHandle m_flowGraph;
    platform::AssetGroup m_runnerAssets;
    std::string m_failure;
};

}  // namespace skrivo
