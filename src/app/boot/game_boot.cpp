/*
 * Runs start-up as a chain of callbacks that advances while the caller steps the world. Start
 * issues the loads; OnConfigsRead applies the remote values and has InstallProject assemble the
 * container; StartLoading follows when the bootstrap asset is answered and creates the loading
 * controller, which carries on from there. OnPreloaded and OnStateEntered answer events subscribed
 * to in InstallProject. The progress and failure queries read m_loading, m_scene, m_hub and the
 * scene loader, so they must cope with each being null or empty until its step has run.
 */
#include "app/boot/game_boot.h"

#include <stdexcept>

#include "app/boot/configs_installer.h"
#include "app/boot/core_installer.h"
#include "app/boot/debug_tools.h"
#include "app/boot/game_modules.h"
#include "app/boot/game_types.h"
#include "app/boot/interface_installer.h"
#include "app/boot/meta_core_installer.h"
#include "app/boot/project_installer.h"
#include "framework/ads/ad_break_screen.h"
#include "framework/ads/ads_installer.h"
#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_installer.h"
#include "framework/coins/coins_awaiter.h"
#include "framework/geo/ip_api_waiter.h"
#include "framework/loading/frame_pacing.h"
#include "framework/loading/loading_controller.h"
#include "framework/modules/load_commands.h"
#include "framework/modules/loader_configs.h"
#include "framework/modules/modules_controller.h"
#include "game_flow/base_game_state.h"
#include "game_flow/state_hub.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/headless_audio.h"
#include "platform/services/scripted_http_client.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "player_data/config_asset.h"

namespace skrivo {

namespace {

// Takes the name of the object's actual class and keeps what follows the last "::". For
// "skrivo::SkrivoMenuState" the colons are found at 6 and the name is cut from 8, giving
// "SkrivoMenuState"; a name without "::" is returned whole.
std::string ClassName(const BaseGameState& state) {
    std::string name = platform::TypeName(typeid(state));
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

GameBoot::GameBoot(platform::AssetCatalog catalog, std::filesystem::path assetsFolder, BootSettings settings)
    : m_settings(std::move(settings)),
      m_world(std::make_unique<platform::World>()),
      m_registry(std::make_shared<platform::ComponentRegistry>()) {
    // The parameter has been moved from by now, so the body must read m_settings.
    if (!m_settings.preferences) {
        throw std::invalid_argument("GameBoot needs the preferences the game saves into");
    }
    platform::World* world = m_world.get();
    // Work the loader posts runs on the scheduler's next frame, so it waits until the caller steps
    // the world. The lambda holds the World by plain pointer and must not be called once m_world
    // is reset.
    m_loader = std::make_shared<platform::AssetLoader>(
        std::move(catalog), std::move(assetsFolder),
        [world](std::function<void()> work) { world->GetScheduler().NextFrame(std::move(work)).Detach(); });
    RegisterGameAssetTypes(*m_loader, m_settings.textureDecoding);
    RegisterGameComponents(*m_registry);
    m_provider = std::make_shared<AssetsProvider>(m_loader);

    PlatformServices& services = m_settings.services;
    if (!services.audio) services.audio = std::make_shared<platform::HeadlessAudio>();
    if (!services.http) {
        auto offline = std::make_shared<platform::ScriptedHttpClient>();
        offline->SetReachability(platform::NetworkReachability::NotReachable);
        services.http = std::move(offline);
    }
    if (!services.publisherAds) services.publisherAds = std::make_shared<platform::SimulatedPublisherAds>();
    m_world->AddSystem(std::make_unique<PlatformServicesSystem>(services));
}

GameBoot::~GameBoot() {
    // The scene container is disposed while its module lives (its Registrator unregisters it);
    // then the objects, which hold the containers' services by address, go; then the
    // containers.
    if (m_scene.container) {
        m_scene.container->Dispose();
    }
    m_world.reset();
    // Loads the world did not live to finish hold their requesters, which may hold the loader.
    m_loader->Shutdown();
    m_scene.container.reset();
    // This one was created as a sub-container of m_container, so it is released before its parent.
    m_bootstrapContainer.reset();
    m_container.reset();
}

void GameBoot::Start() {
    if (m_started) {
        return;
    }
    m_started = true;
    // The bootstrap scene first: its splash is the first thing drawn.
    m_bootstrap = m_provider->LoadByName(BootstrapSceneName);
    m_flowGraph = m_provider->LoadByName(GameSceneLoader::FlowGraphName);
    m_configsLoad = std::make_shared<LoadConfigsCommand>(m_provider);
    // Attached before Execute, so that a command finishing inside Execute is still heard.
    m_configsLoad->AddCompleted(ICommand::CompletedHandler::Bind(this, &GameBoot::OnConfigsRead));
    m_configsLoad->Execute();
    // The texts, the font and the panel templates the interface is built from.
    m_preload = std::make_shared<LoadAssetsCommand>(m_provider);
    m_preload->Execute();
}

void GameBoot::OnConfigsRead(ICommand&, bool result) {
    if (!result) {
        platform::Log::Warning("Start-up: some configurations could not be read; their defaults are used");
    }
    // Taken even after a failed read, because the command then carries defaults for what it could
    // not read.
    m_configs = m_configsLoad->Configs();
    const std::vector<RemoteConfig*> remoteConfigs = m_configs.RemoteConfigs();
    // Must come before the module types, the loader configurations and the bindings are made from
    // m_configs, or they would be built from values without the remote ones.
    ApplyRemoteValues(m_settings.remoteValues, remoteConfigs);
    const ModuleTypes types = GameModuleTypes(m_configs);
    // InstallProject calls through m_loaderConfigs without a check, so a missing module list
    // becomes an empty LoaderConfigs instead of null.
    m_loaderConfigs = m_configs.loaderConfigs
                          ? ReadLoaderConfigs(*m_configs.loaderConfigs, types, &m_loader->Catalog())
                          : std::make_shared<LoaderConfigs>();
    InstallProject();
    // Requested only after InstallProject, since StartLoading makes a sub-container of
    // m_container.
    m_bootstrap.OnCompleted([this](const platform::AssetHandle& bootstrap) { StartLoading(bootstrap); });
}

void GameBoot::InstallProject() {
    m_container = std::make_unique<platform::Container>();
    platform::Container& container = *m_container;
    ProjectInstaller::InstallBindings(
        container, ProjectServices{m_settings.preferences, m_world.get(), &m_world->GetScheduler(), m_loader,
                                   m_registry});
    BindPlatformServices(container, m_settings.services);
    // Without frame pacing the interface stays unbound instead of being bound to null.
    if (m_settings.framePacing) container.Bind<IFramePacing>().FromInstance(m_settings.framePacing);
    // The predicate is evaluated when the scene loader asks. At this point it would answer false,
    // as m_loading is not set until StartLoading.
    m_sceneLoader = std::make_shared<GameSceneLoader>(*m_world, container, m_scene, m_flowGraph,
                                                      [this] { return IsStartUpComplete(); });
    container.Bind<ISceneLoader>().FromInstance(m_sceneLoader);
    CoreInstaller::InstallBindings(container, m_settings.analyticsLog);
    InstallAds(container, m_configs.ads);
    InstallGeo(container);
    m_loaderConfigs->InstallBindings(container);
    MetaCoreInstaller::InstallBindings(container, m_provider);
    DecorateAds(container);
    InstallCoins(container);
    InstallAudio(container);
    ConfigsInstaller::InstallBindings(container, m_configs);
    // Closes the installing phase: the installers above have added their bindings, and the
    // resolves below rely on them.
    container.Initialize();
    m_provider->LoadCompleted.Add(platform::Delegate<void()>::Bind(this, &GameBoot::OnPreloaded));
    CreateAudioManager(*m_world, container);

    m_modules = container.Resolve<ModulesController>();
    // The game-core module's installer binds the hub; without that module the game cannot run
    // (Failure says so once start-up has ended).
    m_hub = container.TryResolve<StateManagerProxy>();
    if (m_hub) {
        m_hub->StateEnterSubscribers().Subscribe(
            BaseGameStateEvent::Callback::Bind(this, &GameBoot::OnStateEntered));
    }
}

void GameBoot::OnPreloaded() {
    // Makes this a one-time handler. A delegate bound to the same object and method identifies the
    // one to remove, so a later load pass does not install the interface twice.
    m_provider->LoadCompleted.Remove(platform::Delegate<void()>::Bind(this, &GameBoot::OnPreloaded));
    UIManager* ui = InterfaceInstaller::InstallBindings(*m_world, *m_container, *m_loader);
    if (ui != nullptr && m_settings.drawAdBreaks) {
        CreateAdBreakScreen(*m_world, *m_container);
    }
}

void GameBoot::StartLoading(const platform::AssetHandle& bootstrap) {
    m_bootstrapContainer = m_container->CreateSubContainer();
    const platform::Asset* asset = bootstrap.Get();
    // Shares ownership of the template, which keeps it alive while it is being instantiated.
    auto source = asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
    if (source) {
        platform::TemplateInstantiator instantiator(*m_registry);
        m_loading = instantiator.InstantiateAs<LoadingController>(*source, *m_world, *m_bootstrapContainer);
    }
    // Reached in two cases: the scene asset could not be had, or its template produced no
    // LoadingController. The log tells them apart by whether the handle carries an error. Start-up
    // goes on either way, with a bare controller.
    if (m_loading == nullptr) {
        platform::Log::Error(
            "Start-up: the bootstrap scene '{0}' could not be had ({1}); starting without the "
            "splash and the loading screen",
            BootstrapSceneName, bootstrap.Error().empty() ? "no LoadingController" : bootstrap.Error());
        m_loading = m_world->CreateGameObject("LoadingController")->AddComponent<LoadingController>();
        // A component added by hand has not been through the instantiator, so its dependencies are
        // injected here.
        m_bootstrapContainer->Inject(*m_loading);
    }
    // A controller without a splash screen turns the loading screens off whatever the setting
    // says.
    m_loading->SetUseHalvexLoadings(m_settings.useLoadingScreens &&
                                    m_loading->m_splashScreenController.Get() != nullptr);
    // The controller and its screens stay; the scene asset itself is let go.
    m_loading->UnloadBootstrapScene = [this] { m_bootstrap.Release(); };
}

void GameBoot::OnStateEntered(BaseGameState& state) {
    m_enteredStates.push_back(ClassName(state));
    platform::Log::Info("Flow: {0}", m_enteredStates.back());
    // The debug options drive the ads service, whose notices need the panel manager: the game
    // scene has bound it by the time the flow enters its first state.
    if (m_enteredStates.size() == 1) m_debugConsole = InstallDebugTools(*m_container, m_world->GetScheduler());
}

// Empty both when there is no hub and when the hub has no state yet.
std::string GameBoot::CurrentState() const {
    const BaseGameState* state = m_hub ? m_hub->CurrentState() : nullptr;
    return state != nullptr ? ClassName(*state) : std::string();
}

bool GameBoot::IsStartUpComplete() const {
    return m_loading != nullptr && m_loading->IsComplete();
}

// The scene loader's own reason comes first because it is the more precise one. The second check
// waits for start-up to end, since a missing flow is normal before that; an empty answer during
// start-up therefore means only that nothing has failed so far.
std::string GameBoot::Failure() const {
    if (m_sceneLoader && !m_sceneLoader->Failure().empty()) {
        return m_sceneLoader->Failure();
    }
    if (IsStartUpComplete() && m_scene.flow == nullptr) {
        return "start-up ended before the game scene was loaded";
    }
    return {};
}

std::string GameBoot::StartUpStage() const {
    if (!m_started) {
        return "not started";
    }
    // Covers the whole stretch from Start until StartLoading has made the controller, so waiting
    // for the bootstrap asset is reported under these words too.
    if (m_loading == nullptr) {
        return "reading the configurations";
    }
    return ToString(m_loading->CurrentStage());
}

}  // namespace skrivo
