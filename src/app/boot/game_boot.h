#pragma once
// Boots the game. It owns the engine objects of one run (the World, the asset loader, the
// component registry), reads the configurations (the module list "LoaderConfigs" among them),
// assembles the project container from the installers in their fixed order (project services,
// core, the loader configurations with every module's configurations and installer, the meta
// core, the shared configurations), then brings up the bootstrap scene whose loading controller
// shows the splash and the loading screen (while the "Preload" pass loads the interface),
// runs the waiters, loads the saved data and the modules marked to load on start (the
// game-core module builds the game scene), waits while the game-core module holds the loading
// screen, shows the main module and unloads the bootstrap scene. The caller steps GetWorld()
// frame by frame, headless or behind a window.
//
//   GameBoot boot(std::move(catalog), assetsFolder, settings);
//   boot.Start();
//   while (!boot.IsStartUpComplete()) boot.GetWorld().Step(1.0f / 60.0f);
//   boot.CurrentState();   // "SkrivoMenuState"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/game_configs.h"
#include "app/boot/game_scene.h"
#include "framework/platform_services/platform_services_system.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/render/render_assets.h"
#include "platform/services/remote_config_source.h"

namespace platform {
class ComponentRegistry;
class DebugConsole;
class IPreferences;
class World;
}  // namespace platform

namespace skrivo {

// Start-up takes a handful of frames; the runs that step time by hand stop waiting for it here,
// which only bounds a load that never answers.
inline constexpr int MaximumBootFrames = 600;

class AssetsProvider;
class BaseGameState;
class GameSceneLoader;
class IFramePacing;
class LoadAssetsCommand;
class LoaderConfigs;
class LoadingController;
class ModulesController;
class StateManagerProxy;

struct BootSettings {
    // Where the data models are saved; required.
    std::shared_ptr<platform::IPreferences> preferences;
    // Applied to the configurations as soon as they are read.
    platform::RemoteConfigSource remoteValues;
    // Analytics events are written here as JSON lines when given; otherwise they go nowhere.
    std::optional<std::filesystem::path> analyticsLog;
    // The splash and the loading screen; without them start-up runs the same stages unseen.
    bool useLoadingScreens = true;
    // The engine's sound output, HTTP client and publisher SDK: the window and the browser hand
    // in real ones; one left empty is a quiet stand-in (HeadlessAudio, an offline HTTP client,
    // the simulated SDK).
    PlatformServices services;
    // The publisher SDK's breaks drawn full screen over a paused, muted game (the window and the
    // browser); headless runs keep the simulated SDK's short unattended breaks.
    bool drawAdBreaks = false;
    // The window's frame pacing, which start-up sets to 60 frames per second; none headless.
    std::shared_ptr<IFramePacing> framePacing;
    // When texture files are decoded. OnLoad pays for every texture behind the loading
    // screen. OnFirstUse decodes each when it is first read or drawn: headless runs, which
    // draw nothing and read only the colouring's masks, and the browser, whose heap is small
    // while most pictures are never shown in a session.
    platform::TextureDecoding textureDecoding = platform::TextureDecoding::OnLoad;
};

class GameBoot {
public:
    // A boot without preferences is a programming error (std::invalid_argument).
    GameBoot(platform::AssetCatalog catalog, std::filesystem::path assetsFolder, BootSettings settings);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Starts reading the configurations and the flow graph; everything else follows on the
    // frames after. Asking twice does nothing.
    void Start();

    platform::World& GetWorld() { return *m_world; }
    platform::AssetLoader& GetLoader() { return *m_loader; }
    AssetsProvider& GetAssetsProvider() { return *m_provider; }

    // Nothing until the configurations have been read and the container assembled.
    platform::Container* ProjectContainer() const { return m_container.get(); }
    // The defaults until the configurations have been read (remote values applied).
    const GameConfigs& Configs() const { return m_configs; }
    // Empty until the loading controller has built it.
    const GameScene& Scene() const { return m_scene; }
    LoadingController* GetLoadingController() const { return m_loading; }
    // Nothing until the container is assembled.
    ModulesController* Modules() const { return m_modules.get(); }
    // Nothing until the container is assembled.
    StateManagerProxy* Hub() const { return m_hub.get(); }
    // The debug console with the game's options in development builds; null otherwise.
    const std::shared_ptr<platform::DebugConsole>& GetDebugConsole() const { return m_debugConsole; }

    // The class of the flow state the game is in ("SkrivoMenuState"); empty before the first.
    std::string CurrentState() const;
    // The class of every flow state entered so far, in order.
    const std::vector<std::string>& EnteredStates() const { return m_enteredStates; }

    // True once start-up has run to its end (also after a failure).
    bool IsStartUpComplete() const;
    // True when the game cannot run: its scene could not be built, or start-up ended without
    // building it. Failure() says why.
    bool HasFailed() const { return !Failure().empty(); }
    std::string Failure() const;
    // Where start-up is, in a few words ("reading the configurations", "splash", "complete").
    std::string StartUpStage() const;

    // The bootstrap scene's template, by name.
    static constexpr const char* BootstrapSceneName = "Boot/Bootstrap";

private:
    void OnConfigsRead(ICommand& command, bool result);
    void InstallProject();
    // The interface services (texts, font, panel manager) once the Preload pass is done.
    void OnPreloaded();
    void StartLoading(const platform::AssetHandle& bootstrap);
    void OnStateEntered(BaseGameState& state);

    BootSettings m_settings;
    std::unique_ptr<platform::World> m_world;
    std::shared_ptr<platform::ComponentRegistry> m_registry;
    std::shared_ptr<platform::AssetLoader> m_loader;
    std::shared_ptr<AssetsProvider> m_provider;
    platform::AssetHandle m_flowGraph;

    platform::AssetHandle m_bootstrap;

    std::shared_ptr<LoadConfigsCommand> m_configsLoad;
    std::shared_ptr<LoadAssetsCommand> m_preload;
    GameConfigs m_configs;
    std::shared_ptr<LoaderConfigs> m_loaderConfigs;
    std::unique_ptr<platform::Container> m_container;
    std::shared_ptr<StateManagerProxy> m_hub;
    std::shared_ptr<ModulesController> m_modules;
    std::shared_ptr<GameSceneLoader> m_sceneLoader;
    std::shared_ptr<platform::DebugConsole> m_debugConsole;
    std::unique_ptr<platform::Container> m_bootstrapContainer;
    LoadingController* m_loading = nullptr;
    GameScene m_scene;

    bool m_started = false;
    std::vector<std::string> m_enteredStates;
};

}  // namespace skrivo
