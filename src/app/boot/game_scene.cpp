/*
 * Builds and tears down the one game scene, keeping its objects in the GameScene it was given.
 * LoadScene starts the asset loads and waits for the flow graph, the runner's assets and the
 * preloaded assets, then hands over to Build. Build creates a container below the project's, fills
 * it with services, creates the objects under an inactive root and activates that root last. The
 * order inside Build matters, as later steps resolve what earlier ones bound. UnloadScene undoes
 * the result and resets GameScene, after which the scene can be loaded again.
 */
#include "app/boot/game_scene.h"

#include "app/boot/flow_adapters.h"
#include "app/boot/interface_installer.h"
#include "app/boot/pencils_game_core_module.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_module.h"
#include "game_flow/game_state_types.h"
#include "game_flow/level_loader.h"
#include "meta_room/room/meta_game_controller.h"
#include "meta_room/room/scene_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_resources.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/services/localization.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/ui_resources.h"
#include "runner/haptics/vibrate_manager.h"
#include "ui/ui_manager.h"

namespace skrivo {

GameSceneLoader::GameSceneLoader(platform::World& world, platform::Container& project, GameScene& scene,
                                 platform::AssetHandle flowGraph, std::function<bool()> startUpComplete)
    : m_world(world),
      m_project(project),
      m_scene(scene),
      m_flowGraph(std::move(flowGraph)),
      m_startUpComplete(std::move(startUpComplete)) {}

void GameSceneLoader::LoadScene(const std::string& name, SceneLoadMode, SceneExtraBindings extraBindings,
                                std::function<void(bool loaded)> loaded) {
    // A root that is set marks a loaded scene, so a second load is refused until UnloadScene has
    // cleared it.
    if (name != GameCoreSceneName || m_scene.root != nullptr) {
        platform::Log::Error(
            "Scene '{0}': {1}", name,
            name != GameCoreSceneName ? "this game has no such scene" : "it is loaded already");
        platform::World* world = &m_world;
        // The refusal is answered on the next frame, so the caller does not get its callback from
        // inside its own LoadScene call.
        world->GetScheduler().NextFrame([loaded] { loaded(false); }).Detach();
        return;
    }
    platform::AssetLoader& loader = *m_project.Resolve<platform::AssetLoader>();
    // Both groups are members because WhenDone takes them by reference and BuildRunnerScene and
    // RunnerAsset read the runner's group later.
    m_runnerAssets = loader.LoadByLabel(RunnerAssetsLabel);
    // Started at start-up by the preload pass; the interface is built from it.
    m_preloadedAssets = loader.LoadByLabel(platform::PreloadLabel);
    m_flowGraph.OnCompleted([this, extraBindings, loaded](const platform::AssetHandle& graph) {
        // Without a graph there is no scene to wait for; with one, the runner's assets and the
        // preloaded interface come first.
        auto build = [this, extraBindings, loaded, graph] { loaded(Build(graph, extraBindings)); };
        // Build is called even without a graph: it records the failure, logs it and returns false,
        // which keeps a single path to the caller's answer.
        if (graph.Get() == nullptr) {
            build();
            return;
        }
        // The waits are nested but both loads are already under way, so the total wait is that of
        // the slower group, not the sum.
        WhenDone(m_runnerAssets, [this, build] { WhenDone(m_preloadedAssets, build); });
    });
}

// Runs `then` at once, inside this call, when the group is already done; otherwise on its
// completion. Failed assets do not stop it, and BuildRunnerScene reports them.
void GameSceneLoader::WhenDone(platform::AssetGroup& group, std::function<void()> then) {
    if (group.IsDone()) {
        then();
        return;
    }
    group.OnCompleted([then](const platform::AssetGroup&) { then(); });
}

// Unknown names and a scene that is not loaded are ignored, so a repeated unload does nothing.
void GameSceneLoader::UnloadScene(const std::string& name) {
    if (name != GameCoreSceneName || m_scene.root == nullptr) {
        return;
    }
    // The container is disposed while the scene's objects still exist, so services that refer to
    // them can let go first.
    m_scene.container->Dispose();
    m_world.Destroy(m_scene.root);
    // The rig is created beside the root, not under it, so destroying the root does not take it
    // along. It is null when its template was not loaded.
    if (m_scene.cameraRig != nullptr) {
        m_world.Destroy(m_scene.cameraRig);
    }
    m_scene = GameScene{};
}

// Binds the runner's assets, render resources and haptics, then creates the camera rig. It must
// run before the meta room is built, which uses the rig.
void GameSceneLoader::BuildRunnerScene(platform::Container& container) {
    if (m_runnerAssets.FailedCount() > 0) {
        platform::Log::Error(
            "Game scene: {0} runner assets could not be loaded; their objects draw with the error "
            "material",
            m_runnerAssets.FailedCount());
    }
    auto assets = std::make_shared<platform::LoadedAssets>();
    assets->Add(m_runnerAssets);
    container.Bind<platform::LoadedAssets>().FromInstance(assets);
    container.Bind<platform::RenderResources>().FromInstance(
        std::make_shared<platform::RenderResources>(assets));
    // The recording haptics fill in when the platform has bound none, so VibrateManager has
    // something to be injected with.
    if (!container.HasBinding<platform::IHaptics>()) {
        container.Bind<platform::IHaptics>().FromInstance(std::make_shared<platform::RecordingHaptics>());
    }
    platform::GameObject* haptics = m_world.CreateGameObject("VibrateManager");
    auto* vibrate = haptics->AddComponent<VibrateManager>();
    container.Inject(*vibrate);

    const platform::Asset* rigAsset = RunnerAsset(CameraRigName);
    auto rig = rigAsset != nullptr ? rigAsset->ShareObject<const platform::Template>() : nullptr;
    // Leaving here skips the rig alone, as the services are already bound. cameraRig stays null,
    // and BuildMetaRoom and UnloadScene check for that.
    if (!rig) {
        platform::Log::Error("Game scene: the camera rig '{0}' is not loaded; the level is not drawn",
                             CameraRigName);
        return;
    }
    platform::TemplateInstantiator instantiator(*container.Resolve<platform::ComponentRegistry>());
    m_scene.cameraRig = instantiator.Instantiate(*rig, m_world, container);
}

// Finds a runner asset by its exact catalogue name and returns the first match. Handles without an
// asset are skipped, so a failed load gives null just like an unknown name.
const platform::Asset* GameSceneLoader::RunnerAsset(const char* name) const {
    for (const platform::AssetHandle& handle : m_runnerAssets.Handles()) {
        if (handle.Get() != nullptr && handle.Get()->Entry().name == name) return handle.Get();
    }
    return nullptr;
}

// Creates the gallery from its template, or a bare controller in its place, so that metaGame is
// set in both cases when this returns.
void GameSceneLoader::BuildMetaRoom(platform::Container& container) {
    const platform::Asset* asset = RunnerAsset(MetaRoomSceneName);
    auto source = asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
    platform::GameObject* room = nullptr;
    if (source) {
        platform::TemplateInstantiator instantiator(*container.Resolve<platform::ComponentRegistry>());
        platform::InstantiateOptions options;
        // Parented to the still inactive root, the room wakes with the rest of the scene and is
        // destroyed with it.
        options.parent = &m_scene.root->GetTransform();
        room = instantiator.Instantiate(*source, m_world, container, options);
    }
    m_scene.metaGame = room != nullptr ? room->GetComponent<MetaGameController>() : nullptr;
    if (m_scene.metaGame == nullptr) {
        // Without the gallery the menu still leads into the next level.
        platform::Log::Error("Game scene: the meta room '{0}' could not be created; the menu goes straight on",
                             MetaRoomSceneName);
        // A room that was created but has no controller on its top object is removed before the
        // bare one replaces it.
        if (room != nullptr) m_world.Destroy(room);
        platform::GameObject* bare = m_world.CreateGameObject("MetaRoom", &m_scene.root->GetTransform());
        m_scene.metaGame = bare->AddComponent<MetaGameController>();
        // The bare controller does not come from the instantiator, which was given the container,
        // so it is injected by hand.
        container.Inject(*m_scene.metaGame);
    }
    m_scene.metaGame->SetStartUpComplete(m_startUpComplete);
    // Both may be missing: the scene controller with a bare meta room, the rig when its template
    // did not load.
    SceneController* scene = m_scene.metaGame->GetSceneController();
    if (scene != nullptr && m_scene.cameraRig != nullptr) {
        scene->SetLevelRig(m_scene.cameraRig->GetComponentInChildren<platform::Camera>(true),
                           m_scene.cameraRig->GetComponentInChildren<platform::Light>(true));
    }
}

// Returns false only when the graph is missing or of another type, and does so before touching
// m_scene, so nothing has to be undone. Other missing assets are logged and replaced or left out.
bool GameSceneLoader::Build(const platform::AssetHandle& loaded, const SceneExtraBindings& extraBindings) {
    const platform::Asset* asset = loaded.Get();
    std::shared_ptr<const platform::AnimatorController> graph =
        asset != nullptr ? asset->ShareObject<const platform::AnimatorController>() : nullptr;
    if (!graph) {
        // An asset that loads without error but holds something else gives "the flow graph
        // 'Flow/GameFlow' could not be loaded (not a state graph)".
        m_failure =
            platform::Format("the flow graph '{0}' could not be loaded ({1})", FlowGraphName,
                             loaded.Error().empty() ? std::string("not a state graph") : loaded.Error());
        platform::Log::Error("Game scene: {0}; the game cannot run", m_failure);
        return false;
    }

    m_scene.container = m_project.CreateSubContainer();
    platform::Container& container = *m_scene.container;
    // The panel manager over the preloaded interface; the logging stand-in only when its
    // template could not be had (InstallBindings says so).
    if (!container.HasBinding<IPanelManager>()) {
        UIManager* manager = InterfaceInstaller::InstallBindings(m_world, container,
                                                                 *container.Resolve<platform::AssetLoader>());
        // Project services that show panels of their own (the ads proxy's notification) reach
        // the same manager, and panels made through a module's container (the result screen's)
        // find the texts and the fonts; the game scene's panels are injected from the scene.
        if (manager != nullptr && !m_project.HasBinding<UIManager>()) {
            m_project.Bind<UIManager>().FromInstance(container.Resolve<UIManager>());
        }
        // Module panels are injected from their module's container, below the project: they
        // read their texts and fonts there too.
        if (manager != nullptr && !m_project.HasBinding<platform::ILocalization>()) {
            m_project.Bind<platform::ILocalization>().FromInstance(container.Resolve<platform::ILocalization>());
        }
        if (manager != nullptr && !m_project.HasBinding<platform::UiResources>()) {
            m_project.Bind<platform::UiResources>().FromInstance(container.Resolve<platform::UiResources>());
        }
    }
    // Checked a second time because InstallBindings binds no panel manager when it returns null.
    if (!container.HasBinding<IPanelManager>()) {
        container.Bind<IPanelManager>().FromInstance(std::make_shared<LoggedPanelManager>());
    }

    BuildRunnerScene(container);
    // Built inactive: nothing wakes before every object has its services.
    m_scene.root = m_world.CreateGameObject("GameScene");
    m_scene.root->SetActive(false);
    m_scene.gameCore = m_scene.root->AddComponent<PencilsGameCoreModule>();
    // Module bindings are added before the injections below, so that the level loader, the flow's
    // states and the game core can receive them.
    if (extraBindings) {
        extraBindings(container, {m_scene.root});
    }

    platform::GameObject* levels = m_world.CreateGameObject("Levels", &m_scene.root->GetTransform());
    // Levels are created under this object, which has its own inactive flag, so activating the
    // scene root does not wake them.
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
    // The behaviours must be registered before the controller is set, and the states installed
    // after it, on the state machine fetched from the Animator.
    m_scene.flow->SetController(graph, &behaviours);
    GameStateTypes::Default().InstallStates(*m_scene.flow->GetStateMachine(), container);

    // The module is injected first, its core is bound next, and Initialize runs last, when the
    // bindings it relies on are in place.
    container.Inject(*m_scene.gameCore);
    container.Bind<GameCoreModule>().FromInstance(m_scene.gameCore->Core());
    container.Initialize();
    BuildMetaRoom(container);
    // From here the flow graph and the scene's components run, so anything they need must be set
    // up above this line.
    m_scene.root->SetActive(true);

    platform::Log::Info("Game scene: the flow graph '{0}' is running", FlowGraphName);
    return true;
}

}  // namespace skrivo
