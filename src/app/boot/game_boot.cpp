#include "app/boot/game_boot.h"

#include <stdexcept>

#include "app/boot/configs_installer.h"
#include "app/boot/core_installer.h"
#include "app/boot/game_types.h"
#include "app/boot/loading_controller.h"
#include "app/boot/meta_core_installer.h"
#include "app/boot/module_installers.h"
#include "app/boot/project_installer.h"
#include "framework/asset_provider/assets_provider.h"
#include "game_flow/base_game_state.h"
#include "game_flow/game_core_module.h"
#include "game_flow/state_hub.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"
#include "platform/templates/component_registry.h"
#include "player_data/config_asset.h"

namespace skrivo {

namespace {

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
    if (!m_settings.preferences) {
        throw std::invalid_argument("GameBoot needs the preferences the game saves into");
    }
    platform::World* world = m_world.get();
    m_loader = std::make_shared<platform::AssetLoader>(
        std::move(catalog), std::move(assetsFolder),
        [world](std::function<void()> work) { world->GetScheduler().NextFrame(std::move(work)).Detach(); });
    RegisterGameAssetTypes(*m_loader);
    RegisterGameComponents(*m_registry);
    m_provider = std::make_shared<AssetsProvider>(m_loader);
}

GameBoot::~GameBoot() {
    // The scene's objects hold the containers' services and the scene container by address:
    // they go first, then the scene container, then the project's.
    m_world.reset();
    m_scene.container.reset();
    m_container.reset();
}

void GameBoot::Start() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_flowGraph = m_provider->LoadByName(LoadGameSceneCommand::FlowGraphName);
    m_configsLoad = std::make_shared<LoadConfigsCommand>(m_provider);
    m_configsLoad->AddCompleted(ICommand::CompletedHandler::Bind(this, &GameBoot::OnConfigsRead));
    m_configsLoad->Execute();
}

void GameBoot::OnConfigsRead(ICommand&, bool result) {
    if (!result) {
        platform::Log::Warning("Start-up: some configurations could not be read; their defaults are used");
    }
    m_configs = m_configsLoad->Configs();
    const std::vector<RemoteConfig*> remoteConfigs = m_configs.RemoteConfigs();
    ApplyRemoteValues(m_settings.remoteValues, remoteConfigs);
    InstallProject();
    StartLoading();
}

void GameBoot::InstallProject() {
    m_container = std::make_unique<platform::Container>();
    platform::Container& container = *m_container;
    ProjectInstaller::InstallBindings(
        container, ProjectServices{m_settings.preferences, &m_world->GetScheduler(), m_loader, m_registry});
    CoreInstaller::InstallBindings(container, m_settings.analyticsLog);
    ModuleInstallers::InstallBindings(container, m_configs.gameCore);
    MetaCoreInstaller::InstallBindings(container, m_provider);
    ConfigsInstaller::InstallBindings(container, m_configs);
    container.Initialize();

    m_hub = container.Resolve<StateManagerProxy>();
    m_hub->StateEnterSubscribers().Subscribe(
        BaseGameStateEvent::Callback::Bind(this, &GameBoot::OnStateEntered));
}

void GameBoot::StartLoading() {
    m_loading = m_world->CreateGameObject("LoadingController")->AddComponent<LoadingController>();
    m_container->Inject(*m_loading);
    m_sceneLoad = std::make_shared<LoadGameSceneCommand>(*m_world, *m_container, m_scene, m_flowGraph);
    m_loading->AddModuleLoader(m_sceneLoad);
    m_loading->AddLoadingHolder(
        [this] { return m_scene.gameCore && m_scene.gameCore->NeedWaitLoadingScreen(); });
    m_loading->Run();
}

void GameBoot::OnStateEntered(BaseGameState& state) {
    m_enteredStates.push_back(ClassName(state));
    platform::Log::Info("Flow: {0}", m_enteredStates.back());
}

std::string GameBoot::CurrentState() const {
    const BaseGameState* state = m_hub ? m_hub->CurrentState() : nullptr;
    return state != nullptr ? ClassName(*state) : std::string();
}

bool GameBoot::IsStartUpComplete() const {
    return m_loading != nullptr && m_loading->IsComplete();
}

std::string GameBoot::Failure() const {
    if (m_sceneLoad && !m_sceneLoad->Failure().empty()) {
        return m_sceneLoad->Failure();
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
    if (m_loading == nullptr) {
        return "reading the configurations";
    }
    return ToString(m_loading->CurrentStage());
}

}  // namespace skrivo
