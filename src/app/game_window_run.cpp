/*
 * Plays the game in a desktop window with sound, network and simulated ads, from opening the
 * window to the closing summary line. RunGameWindow finds the assets, opens the session, fills the
 * boot settings and starts the boot; after that the session drives the frames and calls back once
 * for each. The callback installs the development console when it becomes available, presents,
 * reports the splash and menu times, and checks for a failed boot. The boot refers to the
 * session's window and renderer, so the session must be declared first and outlive it.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/boot/game_boot.h"
#include "app/demo_run.h"
#include "app/game_preferences.h"
#include "app/game_window.h"
#include "app/window_session.h"
#include "framework/loading/frame_pacing.h"
#include "framework/loading/loading_controller.h"
#include "framework/loading/splash_screen_controller.h"
#include "platform/assets/assets_folder.h"
#include "platform/backends/desktop/http/curl_http_client.h"
#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/services/simulated_publisher_ads.h"

#if SKRIVO_DEV_CONSOLE
#include "platform/backends/desktop/console/imgui_console.h"
#include "platform/services/debug_console.h"
#endif

namespace skrivo {

namespace {

// Start-up's frame pacing applied to the window.
class WindowFramePacing final : public IFramePacing {
public:
    explicit WindowFramePacing(platform::DesktopWindow& window) : m_window(window) {}
    // The window takes both settings in one call, so each setter sends the other's remembered
    // value along. After SetTargetFrameRate(30), SetVSync(false) passes (false, 30) and does not
    // lose the 30.
    void SetVSync(bool on) override {
        m_vsync = on;
        m_window.SetFramePacing(m_vsync, m_frameRate);
    }
    void SetTargetFrameRate(int framesPerSecond) override {
        m_frameRate = framesPerSecond;
        m_window.SetFramePacing(m_vsync, m_frameRate);
    }

private:
    // Not owned: the window must outlive this object, which the boot settings carry into the boot.
    platform::DesktopWindow& m_window;
    bool m_vsync = true;
    // Starts at the window options' own default, which RunGameWindow leaves unchanged, so a
    // SetVSync that comes before any SetTargetFrameRate keeps the cap the window was opened with.
    int m_frameRate = platform::WindowOptions{}.frameRateCap;
};

constexpr int GameWindowWidth = 540;
constexpr int GameWindowHeight = 960;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool SplashShown(const GameBoot& boot) {
    const LoadingController* loading = boot.GetLoadingController();
    // A missing loading controller and an empty splash reference both read as not shown, since the
    // early frames have neither.
    const SplashScreenController* splash = loading ? loading->m_splashScreenController.Get() : nullptr;
    return splash != nullptr && splash->GetGameObject()->IsActiveInHierarchy();
}

bool MenuInteractive(const GameBoot& boot) {
    return boot.IsStartUpComplete() && boot.CurrentState() == "SkrivoMenuState";
}

}  // namespace

int RunGameWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err) {
    const Clock::time_point start = Clock::now();
    // The assets are looked for before the window is opened, so a run without them ends without
    // flashing an empty window.
    auto assetsFolder = environment.FindAssets(err);
    if (!assetsFolder) return 1;
    auto catalog = platform::AssetCatalog::LoadFile(*assetsFolder / platform::CatalogFileName);
    if (!catalog) return 1;

    platform::WindowOptions windowOptions;
    windowOptions.title = "Skrivo";
    windowOptions.width = options.size ? options.size->first : GameWindowWidth;
    windowOptions.height = options.size ? options.size->second : GameWindowHeight;
    WindowSession session;
    // The status is passed up unchanged, because main compares it with WindowUnavailableStatus to
    // decide whether to go on headless. The preferences are opened only after this, so that
    // headless run is the first to open them.
    if (const int status = session.Open(windowOptions, err); status != 0) return status;
    platform::DesktopWindow& window = session.Window();

    auto preferences = OpenGamePreferences(options, environment);
    BootSettings settings;
    settings.preferences = std::move(preferences.store);
    if (!options.remoteConfig.empty()) {
        settings.remoteValues = platform::RemoteConfigSource::FromFile(options.remoteConfig);
    }
    if (!options.analyticsLog.empty()) settings.analyticsLog = std::filesystem::path(options.analyticsLog);
    settings.services = {std::make_shared<platform::OpenAlAudio>(),
                         std::make_shared<platform::CurlHttpClient>(),
                         std::make_shared<platform::SimulatedPublisherAds>()};
    settings.drawAdBreaks = true;
    settings.framePacing = std::make_shared<WindowFramePacing>(window);
    // Taken before the boot is built, so the splash line can set the window's share of the wait
    // apart from the game's.
    const double windowAt = MillisecondsSince(start);
    GameBoot boot(std::move(*catalog), *assetsFolder, std::move(settings));
    platform::World& world = boot.GetWorld();
    // The first pump also gives the input the real window size, which the interface needs when
    // Start wakes it. A window closed this early is a normal quit.
    if (window.PumpEvents(world.GetInput())) return 0;
    platform::RenderSystem::Of(world).SetBackend(&session.Renderer());
    boot.Start();
    // Prints the drawable size in pixels, which on a scaled display can differ from the size that
    // was asked for.
    out << platform::Format(
               "skrivo: the game in a {0}x{1} window ({2}); tap play to start, drag to steer. "
               "Close the window to quit.",
               window.DrawableWidth(), window.DrawableHeight(), session.Renderer().RendererName())
        << std::endl;
#if SKRIVO_DEV_CONSOLE
    // The game's debug options are registered once its flow runs; the console comes with them.
    platform::ImGuiConsole* console = nullptr;
    // Called every frame, because the debug console does not exist until the flow runs. Until then
    // it returns at once, and after the first success the pointer keeps it from installing a
    // second console.
    auto installConsole = [&] {
        if (console != nullptr || !boot.GetDebugConsole()) return;
        console = platform::InstallImGuiConsole(world, boot.GetDebugConsole());
        // The pointer is captured by value, since the window keeps this observer beyond the
        // current call.
        window.SetEventObserver([console](const void* e) { return platform::FeedConsoleEvent(*console, e); });
        out << "skrivo: F1 shows the development console with the game's debug options" << std::endl;
    };
#else
    // Does nothing, so the frame callback can call it in either build.
    auto installConsole = [] {};
#endif

    std::optional<double> splashAt;
    std::optional<double> menuAt;
    const int frames = session.Run(world, options.frames, [&](int frame) {
        installConsole();
        // The frames before the bootstrap scene is up have nothing to show: they are not
        // presented (nor paced), so the first frame the window shows is the splash.
        if (boot.GetLoadingController() != nullptr) window.Present();
        // Looked at after the present: a visible splash implies a loading controller, so the frame
        // being timed has been handed to the window.
        if (!splashAt && SplashShown(boot)) {
            splashAt = MillisecondsSince(start);
            out << platform::Format(
                       "skrivo: first frame (the splash) shown after {0} ms (frame {1}; the window "
                       "and its context were ready after {2} ms)",
                       static_cast<int>(*splashAt), frame, static_cast<int>(windowAt))
                << std::endl;
        }
        if (!menuAt && MenuInteractive(boot)) {
            menuAt = MillisecondsSince(start);
            out << platform::Format("skrivo: the menu is interactive after {0} ms", static_cast<int>(*menuAt))
                << std::endl;
        }
        // Returning false asks the session to stop, so a failed boot does not leave a dead window
        // open until the player closes it.
        if (boot.HasFailed()) {
            err << "skrivo: the game cannot run: " << boot.Failure() << "\n";
            return false;
        }
        return true;
    });
    int status = boot.HasFailed() ? 1 : 0;
    // The capture still needs the renderer and the world's last frame, so it comes before the
    // backend is detached. Either a failed boot or a failed save makes the status 1.
    if (!options.capture.empty() && !session.SaveLastFrame(world, options.capture, err)) status = 1;
    platform::RenderSystem::Of(world).SetBackend(nullptr);
    out << platform::Format("skrivo: the game ran {0} frames; flow: {1}", frames, boot.CurrentState())
        << std::endl;
    return status;
}

}  // namespace skrivo
