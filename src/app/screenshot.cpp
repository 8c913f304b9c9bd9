/*
 * Renders the engine demonstration offscreen and saves it as a PNG. The renderer and the assets
 * are checked first; then the scene is built in a local world, stepped a fixed number of frames
 * and drawn once at the end. Each failure writes its reason to `err` and returns 1.
 */
#include <string>

#include "app/demo/demo_scene.h"
#include "app/demo_run.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/core/format.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace skrivo {

int RunScreenshot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err) {
    const int width = options.size ? options.size->first : DemoDefaultWidth;
    const int height = options.size ? options.size->second : DemoDefaultHeight;
    const int frames = options.frames.value_or(DemoScreenshotFrames);
    const std::filesystem::path file = options.screenshot;

    // Asked first, so that a machine without one fails before any work.
    std::string why;
    if (platform::OffscreenRenderer::Shared(&why) == nullptr) {
        err << "skrivo: cannot take a screenshot: no offscreen renderer on this machine (" << why << ")\n";
        return 1;
    }
    auto assets = environment.FindAssets(err);
    if (!assets) return 1;

    platform::World world;
    // There is no window to report a size, so the picture's own is set before the scene is built
    // and can read it.
    world.GetInput().SetScreenSize(width, height);
    auto scene = DemoScene::Build(world, *assets);
    if (!scene) {
        err << "skrivo: cannot take a screenshot: the demonstration scene could not be built (see the log)\n";
        return 1;
    }
    // The step is fixed, so the scene's age in the picture depends on the frame count and not on
    // the machine's speed.
    world.StepFrames(frames, platform::kSteppedFrameSeconds);

    auto image = platform::RenderOffscreen(world, width, height, &why);
    if (!image) {
        err << "skrivo: cannot take a screenshot: " << why << "\n";
        return 1;
    }
    // Drawing and saving are separate steps, so a file that cannot be written is reported by name
    // and not as a rendering failure.
    if (!image->SavePng(file)) {
        err << "skrivo: cannot write the screenshot to '" << file.string() << "'\n";
        return 1;
    }
    out << platform::Format("skrivo: {0} ({1}x{2}, {3} after {4} frames)", file.string(), width, height,
                            DemoTitle, frames)
        << std::endl;
    return 0;
}

}  // namespace skrivo
