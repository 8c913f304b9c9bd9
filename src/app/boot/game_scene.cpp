#include "app/boot/game_scene.h"

#include "app/boot/flow_adapters.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_module.h"
#include "game_flow/game_state_types.h"
#include "game_flow/level_loader.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace skrivo {

LoadGameSceneCommand::LoadGameSceneCommand(platform::World& world, platform::Container& project,
                                           GameScene& scene, platform::AssetHandle flowGraph)
    : m_world(world), m_project(project), m_scene(scene), m_flowGraph(std::move(flowGraph)) {}

void LoadGameSceneCommand::Execute() {
    auto keepAlive = KeepAlive();
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    m_flowGraph.OnCompleted([weak, this](const platform::AssetHandle& loaded) {
        if (auto alive = weak.lock()) {
            Build(loaded);
        }
    });
}

void LoadGameSceneCommand::Build(const platform::AssetHandle& loaded) {
    const platform::Asset* asset = loaded.Get();
    std::shared_ptr<const platform::AnimatorController> graph =
        asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
    if (!graph) {
        m_failure =
            platform::Format("the flow graph '{0}' could not be loaded ({1})", FlowGraphName,
                             loaded.Error().empty() ? std::string("not a state graph") : loaded.Error());
        platform::Log::Error("Game scene: {0}; the game cannot run", m_failure);
        OnCompleted(false);
        return;
    }

    m_scene.container = m_project.CreateSubContainer();
    platform::Container& container = *m_scene.container;
    // The real modules controller and panel manager are bound by the project once they exist.
    if (!container.HasBinding<IModulesController>()) {
        container.Bind<IModulesController>().FromInstance(std::make_shared<NoModulesController>());
    }
    if (!container.HasBinding<IPanelManager>()) {
        container.Bind<IPanelManager>().FromInstance(std::make_shared<LoggedPanelManager>());
    }

    m_scene.root = m_world.CreateGameObject("GameScene");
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

    m_scene.gameCore = std::make_shared<GameCoreModule>();
    container.Inject(*m_scene.gameCore);
    m_scene.gameCore->OnInit();
    container.Bind<GameCoreModule>().FromInstance(m_scene.gameCore);

    platform::Log::Info("Game scene: the flow graph '{0}' is running", FlowGraphName);
    OnCompleted(true);
}

}  // namespace skrivo
