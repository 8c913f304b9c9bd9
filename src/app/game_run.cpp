/*
 * Boots the game over its assets and steps it, either in a desktop window in real time or
 * offscreen for a fixed number of 1/60 s frames that end in a PNG. Both entry points get their
 * GameBoot from MakeBoot, give the world's input its screen size, and only then call Start. The
 * window run loops over input, step and present and times two milestones from the start of the
 * call, while the screenshot run steps its frames in one call and draws once at the end. Failures
 * give status 1.
 */
#include "app/game_run.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "app/boot/game_boot.h"
#include "app/game_preferences.h"
#include "framework/loading/loading_controller.h"
#include "framework/loading/splash_screen_controller.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/assets_folder.h"
#include "platform/backends/desktop/gl/gl_renderer.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/core/format.h"
#include "platform/render/render_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;
constexpr float FrameSeconds = 1.0f / 60.0f;
// A frame that took longer than this (a dragged window, a breakpoint) is played as this long.
constexpr float LongestFrameSeconds = 0.1f;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The boot over the assets found from the environment; nothing (the reason on `err`) when they
// cannot be had.
std::unique_ptr<GameBoot> MakeBoot(const AppOptions& options, const AppEnvironment& environment,
                                   std::ostream& err) {
    platform::AssetsFolderSearch search{environment.Variable("SKRIVO_ASSETS"), environment.workingDirectory,
                                        environment.executable};
    std::string error;
    auto folder = platform::FindAssetsFolder(search, error);
    if (!folder) {
        err << "skrivo: " << error << "\n";
        return nullptr;
    }
    auto catalog = platform::AssetCatalog::LoadFile(*folder / platform::CatalogFileName);
    if (!catalog) {
        err << "skrivo: the asset catalogue in " << folder->string() << " cannot be read (see the log)\n";
        return nullptr;
    }
    BootSettings settings;
    // Only the store is passed on; the file path and the flags that come with it are dropped, so
    // this run does not look beside the preferences for remote values.
    settings.preferences = OpenGamePreferences(options, environment).store;
    if (!options.remoteConfig.empty()) {
        settings.remoteValues = platform::RemoteConfigSource::FromFile(options.remoteConfig);
    }
    if (!options.analyticsLog.empty()) settings.analyticsLog = std::filesystem::path(options.analyticsLog);
    return std::make_unique<GameBoot>(std::move(*catalog), *folder, std::move(settings));
}

bool SplashShown(const GameBoot& boot) {
    const LoadingController* loading = boot.GetLoadingController();
    // The controller is null until the bootstrap scene is up, and its reference to the splash may
    // be empty too. Both cases count as not shown, so this can be asked on any frame.
    const SplashScreenController* splash = loading ? loading->m_splashScreenController.Get() : nullptr;
    return splash != nullptr && splash->GetGameObject()->IsActiveInHierarchy();
}

// Both conditions are needed: the flow must be in the menu state and start-up must be over. The
// state is matched by its exact name, so renaming it would silence the menu's timing line.
bool MenuInteractive(const GameBoot& boot) {
    return boot.IsStartUpComplete() && boot.CurrentState() == "SkrivoMenuState";
}

}  // namespace

int RunGameWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err) {
    const Clock::time_point start = Clock::now();
    platform::WindowOptions windowOptions;
    windowOptions.title = "Skrivo";
    windowOptions.width = options.size ? options.size->first : DefaultWidth;
    windowOptions.height = options.size ? options.size->second : DefaultHeight;
    platform::DesktopWindow window;
    std::string why;
    if (!window.Open(windowOptions, &why)) {
        err << "skrivo: cannot open the window: " << why << "\n";
        return 1;
    }
    // Made after the window has opened, because OpenGL calls need the context that comes with it.
    platform::GlRenderer renderer;
    if (!renderer.Initialize(&why)) {
        err << "skrivo: cannot draw in the window: " << why << "\n";
        return 1;
    }
    // Taken before the assets are loaded, so the splash line can tell the time spent on the window
    // from the time spent on the boot.
    const double windowAt = MillisecondsSince(start);
    auto boot = MakeBoot(options, environment, err);
    if (!boot) return 1;
    platform::World& world = boot->GetWorld();
    // The interface lays itself out for the screen it wakes on: give it the real one first.
    if (window.PumpEvents(world.GetInput())) return 0;
    platform::RenderSystem::Of(world).SetBackend(&renderer);
    boot->Start();

    std::optional<double> splashAt;
    std::optional<double> menuAt;
    int frames = 0;
    auto last = Clock::now();
    // Without --frames only closing the window ends the loop; with --frames 0 the body never runs.
    while (!options.frames || frames < *options.frames) {
        if (window.PumpEvents(world.GetInput())) break;
        const auto now = Clock::now();
        // The first frame has no earlier one to measure from, and the time since `last` would be
        // almost nothing, so it is played as 1/60 s. Later frames use the measured time: 0.02 s is
        // stepped as it is, while a 2 s stall is cut to 0.1 s below.
        float seconds = frames == 0 ? FrameSeconds : std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(std::clamp(seconds, 0.0f, LongestFrameSeconds));
        // The frames before the bootstrap scene is up have nothing to show: they are not
        // presented (nor paced), so the first frame the window shows is the splash.
        if (boot->GetLoadingController() != nullptr) window.Present();
        // Counts stepped frames, including those that were not presented, so --frames and the
        // frame number in the splash line cover the hidden ones as well.
        ++frames;
        if (!splashAt && SplashShown(*boot)) {
            splashAt = MillisecondsSince(start);
            out << platform::Format(
                       "skrivo: first frame (the splash) shown after {0} ms (frame {1}; the window "
                       "and its context were ready after {2} ms)",
                       static_cast<int>(*splashAt), frames, static_cast<int>(windowAt))
                << std::endl;
        }
        if (!menuAt && MenuInteractive(*boot)) {
            menuAt = MillisecondsSince(start);
            out << platform::Format("skrivo: the menu is interactive after {0} ms", static_cast<int>(*menuAt))
                << std::endl;
        }
    }

    int status = 0;
    if (!options.capture.empty()) {
        // After a present the back buffer's content is undefined, so the last frame is drawn again
        // before it is read back. Nothing may present between these two calls.
        renderer.Render(platform::RenderSystem::Of(world).LastFrame(), window.DrawableWidth(),
                        window.DrawableHeight());
        auto image = window.ReadBackBuffer();
        if (!image || !image->SavePng(options.capture)) {
            err << "skrivo: cannot write the window's frame to '" << options.capture << "'\n";
            status = 1;
        }
    }
    // The world holds a plain pointer to the local renderer, so it is detached once the last
    // drawing is done.
    platform::RenderSystem::Of(world).SetBackend(nullptr);
    if (boot->HasFailed()) {
        err << "skrivo: the game cannot run: " << boot->Failure() << "\n";
        status = 1;
    }
    // Before the flow has entered a state its name is empty, and the start-up stage is printed in
    // its place, which shows how far a short run came.
    out << platform::Format("skrivo: the game ran {0} frame{1} ({2})", frames, frames == 1 ? "" : "s",
                            boot->CurrentState().empty() ? boot->StartUpStage() : boot->CurrentState())
        << std::endl;
    return status;
}

int RunGameScreenshot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                      std::ostream& err) {
    const int width = options.size ? options.size->first : DefaultWidth;
    const int height = options.size ? options.size->second : DefaultHeight;
    const int frames = options.frames.value_or(60);
    std::string why;
    // Asked before the assets are loaded, so a machine that cannot draw offscreen fails at once.
    if (platform::OffscreenRenderer::Shared(&why) == nullptr) {
        err << "skrivo: cannot take a screenshot: no offscreen renderer on this machine (" << why << ")\n";
        return 1;
    }
    auto boot = MakeBoot(options, environment, err);
    if (!boot) return 1;
    platform::World& world = boot->GetWorld();
    // No window reports a size here, so it is set by hand, and before Start, because the interface
    // lays itself out as it wakes.
    world.GetInput().SetScreenSize(width, height);
    boot->Start();
    // Fixed steps make the simulated time depend on the frame count alone: the default 60 frames
    // are one second of play, however long they take to compute.
    world.StepFrames(frames, FrameSeconds);
    if (!platform::RenderOffscreenPng(world, width, height, options.screenshot, &why)) {
        err << "skrivo: cannot take a screenshot: " << why << "\n";
        return 1;
    }
    out << platform::Format("skrivo: {0} ({1}x{2}, the game after {3} frames: {4})", options.screenshot,
                            width, height, frames,
                            boot->CurrentState().empty() ? boot->StartUpStage() : boot->CurrentState())
        << std::endl;
    return 0;
}

}  // namespace skrivo
