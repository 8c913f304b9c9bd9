#include "app/boot/game_scene.h"

#include "app/boot/flow_adapters.h"
#include "app/boot/pencils_game_core_module.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_module.h"
#include "game_flow/game_state_types.h"
#include "game_flow/level_loader.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace skrivo {

GameSceneLoader::GameSceneLoader(platform::World& world, platform::Container& project, GameScene& scene,
                                 platform::AssetHandle flowGraph)
    : m_world(world), m_project(project), m_scene(scene), m_flowGraph(std::move(flowGraph)) {}

void GameSceneLoader::LoadScene(const std::string& name, SceneLoadMode, SceneExtraBindings extraBindings,
                                std::function<void(bool loaded)> loaded) {
    if (name != GameCoreSceneName || m_scene.root != nullptr) {
        platform::Log::Error(
            "Scene '{0}': {1}", name,
            name != GameCoreSceneName ? "this game has no such scene" : "it is loaded already");
        platform::World* world = &m_world;
        world->GetScheduler().NextFrame([loaded] { loaded(false); }).Detach();
        return;
    }
    m_flowGraph.OnCompleted([this, extraBindings, loaded](const platform::AssetHandle& graph) {
        loaded(Build(graph, extraBindings));
    });
}

void GameSceneLoader::UnloadScene(const std::string& name) {
    if (name != GameCoreSceneName || m_scene.root == nullptr) {
        return;
    }
    m_scene.container->Dispose();
    m_world.Destroy(m_scene.root);
    m_scene = GameScene{};
}

bool GameSceneLoader::Build(const platform::AssetHandle& loaded, const SceneExtraBindings& extraBindings) {
    const platform::Asset* asset = loaded.Get();
    std::shared_ptr<const platform::AnimatorController> graph =
        asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
    if (!graph) {
        m_failure =
            platform::Format("the flow graph '{0}' could not be loaded ({1})", FlowGraphName,
                             loaded.Error().empty() ? std::string("not a state graph") : loaded.Error());
        platform::Log::Error("Game scene: {0}; the game cannot run", m_failure);
        return false;
    }

    m_scene.container = m_project.CreateSubContainer();
    platform::Container& container = *m_scene.container;
    // The real panel manager is bound by the project once it exists.
    if (!container.HasBinding<IPanelManager>()) {
        container.Bind<IPanelManager>().FromInstance(std::make_shared<LoggedPanelManager>());
    }

    // Built inactive: nothing wakes before every object has its services.
    m_scene.root = m_world.CreateGameObject("GameScene");
    m_scene.root->SetActive(false);
    m_scene.gameCore = m_scene.root->AddComponent<PencilsGameCoreModule>();
    if (extraBindings) {
        extraBindings(container, {m_scene.root});
    }

    platform::GameObject* levels = m_world.CreateGameObject("Levels", &m_scene.root->GetTransform());
    levels->SetActive(false);
    m_scene.levelLoader =
        m_world.CreateGameObject("LevelLoader", &m_scene.root->GetTransform())->AddComponent<LevelLoader>();
    m_scene.levelLoader->SetLevelRoot(levels);
    container.Inject(*m_scene.levelLoader);
    container.Bind<LevelLoader>().FromInstance(m_scene.levelLoader);

    platform::StateBehaviourRegistry behaviours;
    GameStateTypes::Default().RegisterBehaviours(behaviours);
    m_scene.flow = m_world.CreateGameObject("GameFlow", &m_scene.root->GetTransform())
                       ->AddComponent<platform::Animator>();
    m_scene.flow->SetController(graph, &behaviours);
    GameStateTypes::Default().InstallStates(*m_scene.flow->GetStateMachine(), container);

    container.Inject(*m_scene.gameCore);
    container.Bind<GameCoreModule>().FromInstance(m_scene.gameCore->Core());
    container.Initialize();
    m_scene.root->SetActive(true);

    platform::Log::Info("Game scene: the flow graph '{0}' is running", FlowGraphName);
    return true;
}

}  // namespace skrivo
