/*
 * Plays the engine demonstration in a desktop window and returns the process's exit status. The
 * session opens first, then the world and its scene are built, and the world's render system is
 * pointed at the session's renderer before the frames run. After the last frame an optional
 * capture is saved, and the renderer is unhooked from the world again. Failures before the first
 * frame return early with a non-zero status, while closing the window early counts as success.
 */
#include <memory>
#include <string>
#include <string_view>

#include "app/demo/demo_scene.h"
#include "app/demo_run.h"
#include "app/window_session.h"
#include "platform/core/format.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

#if SKRIVO_DEV_CONSOLE
#include "app/demo/demo_options.h"
#include "platform/backends/desktop/console/imgui_console.h"
#include "platform/services/debug_console.h"
#endif

namespace skrivo {

int RunWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
              std::ostream& err) {
    auto assets = environment.FindAssets(err);
    if (!assets) return 1;

    platform::WindowOptions windowOptions;
    windowOptions.title = platform::Format("{0} (engine demonstration)", DemoTitle);
    windowOptions.width = options.size ? options.size->first : DemoDefaultWidth;
    windowOptions.height = options.size ? options.size->second : DemoDefaultHeight;
    WindowSession session;
    if (const int status = session.Open(windowOptions, err); status != 0) return status;
    platform::DesktopWindow& window = session.Window();

    // Declared after the session, so it is destroyed first, while the window and renderer still
    // exist.
    platform::World world;
    // The interface lays itself out for the screen it wakes on: give it the real one first.
    if (window.PumpEvents(world.GetInput())) return 0;
    auto scene = DemoScene::Build(world, *assets);
    if (!scene) {
        err << "skrivo: the demonstration scene could not be built (see the log)\n";
        return 1;
    }
    platform::RenderSystem::Of(world).SetBackend(&session.Renderer());
#if SKRIVO_DEV_CONSOLE
    auto debugConsole = std::make_shared<platform::DebugConsole>();
    debugConsole->Add(std::make_shared<DemoOptions>(world, scene->Controller()));
    platform::ImGuiConsole* console = platform::InstallImGuiConsole(world, debugConsole);
    // The observer holds a plain pointer, so the console has to stay alive for as long as the
    // window pumps events.
    window.SetEventObserver([console](const void* e) { return platform::FeedConsoleEvent(*console, e); });
    constexpr std::string_view consoleHint = " F1 shows the development console.";
#else
    constexpr std::string_view consoleHint = "";
#endif

    out << platform::Format(
               "skrivo: {0} in a {1}x{2} window ({3}, {4}); the game itself plays without --demo. "
               "Close the window to quit.{5}",
               DemoTitle, window.DrawableWidth(), window.DrawableHeight(), session.Renderer().RendererName(),
               window.VideoDriver(), consoleHint)
        << std::endl;

    // The callback never asks to stop, so the run ends when the window is closed or options.frames
    // is reached; without a frame count only closing ends it.
    const int frames = session.Run(world, options.frames, [&window](int) {
        window.Present();
        return true;
    });

    // A failed capture changes only the exit status: the renderer is still unhooked and the
    // summary still printed.
    int status = 0;
    if (!options.capture.empty() && !session.SaveLastFrame(world, options.capture, err))
        status = 1;
    platform::RenderSystem::Of(world).SetBackend(nullptr);
    out << platform::Format("skrivo: the demonstration ran {0} frame{1}", frames, frames == 1 ? "" : "s")
        << std::endl;
    return status;
}

}  // namespace skrivo
