/*
 * Loads one picture, colours it by taps and reports how many mask parts are coloured. Arguments
 * are checked first, then the picture is loaded and BuildScene adds what is needed to see and tap
 * it. From there the run either hands the World to a window or feeds the scripted taps through the
 * same input object, frame by frame. Both ways end in the same count, and a screenshot is rendered
 * without a window. The exit code is 2 for wrong arguments and 1 when assets, window, picture or
 * screenshot fail.
 */
#include "app/colour_test_command.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "app/window_session.h"
#include "colouring/coloring_part.h"
#include "colouring/picture_stage.h"
#include "colouring/test_coloring_controller.h"
#include "colouring/test_coloring_manager.h"
#include "platform/assets/assets_folder.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/core/format.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

constexpr const char* Usage =
    "usage: skrivo colour-test TEMPLATE [--taps X,Y;X,Y;...] [--screenshot OUT.png] [--size WxH]\n";
constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;

// Cuts one pair off the front per turn. For "10,20;30,40" the first `end` is 5 and 6 characters
// go; the rest has no ';', so `end` becomes its length and the text empties. An empty text gives
// no taps and a final ';' is accepted, but ";;" fails because the piece between has no comma.
// Pairs read before a bad one stay in `taps`.
bool ParseTaps(std::string_view text, std::vector<platform::Vec2>& taps) {
    while (!text.empty()) {
        const size_t end = std::min(text.find(';'), text.size());
        const std::string_view pair = text.substr(0, end);
        const size_t comma = pair.find(',');
        if (comma == std::string_view::npos) return false;
        float x = 0, y = 0;
        // Copied into strings because strtof needs a terminating zero, which a view into the
        // argument does not promise.
        const std::string xs(pair.substr(0, comma)), ys(pair.substr(comma + 1));
        char* xe = nullptr;
        char* ye = nullptr;
        x = std::strtof(xs.c_str(), &xe);
        y = std::strtof(ys.c_str(), &ye);
        // Each number must use up its whole text: "1,2,3" splits at the first comma, and "2,3"
        // then stops at the second. The empty test is separate, since strtof on an empty string
        // also ends at the zero.
        if (xs.empty() || ys.empty() || *xe != '\0' || *ye != '\0') return false;
        taps.push_back({x, y});
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

// The picture, a camera square on it, a light, and the test manager that runs the taps.
TestColoringManager* BuildScene(platform::World& world, PictureStage& stage) {
    platform::GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Straight above the picture, which lies facing up with its top away from the viewer.
    cameraObject->GetTransform().SetPositionAndRotation({0, 9, 0}, platform::Quat::Euler(90, 0, 0));
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetFieldOfView(40);
    camera->SetBackgroundColor(platform::Color{0.56f, 0.74f, 0.9f, 1});
    platform::GameObject* sun = world.CreateGameObject("Sun");
    sun->GetTransform().SetRotation(platform::Quat::Euler(60, -20, 0));
    sun->AddComponent<platform::Light>();

    auto* controller = stage.Root()->GetComponent<TestColoringController>();
    // A picture's root may already carry a controller, which then keeps its own parts; only a new
    // one is given the stage's.
    if (controller == nullptr) {
        controller = stage.Root()->AddComponent<TestColoringController>();
        controller->SetParts(stage.Parts());
    }
    platform::GameObject* managerObject = world.CreateGameObject("TestColoringManager");
    // Kept inactive until SetScene has run, so the manager does not become active without its
    // camera and controller.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<TestColoringManager>();
    manager->SetScene(camera, controller);
    managerObject->SetActive(true);
    return manager;
}

// Sums over all parts: an entry of -1 is a mask part not yet coloured, so entries 0, -1, 2 count
// as two. `all` is reset here, so the caller's value does not matter.
int CountColoured(PictureStage& stage, int& all) {
    int coloured = 0;
    all = 0;
    for (ColoringPart* part : stage.Parts()) {
        for (int32_t v : part->UnlockParts()) coloured += v != -1 ? 1 : 0;
        all += part->MaskParts();
    }
    return coloured;
}

}  // namespace

int RunColourTestCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                         std::ostream& out, std::ostream& err) {
    std::string_view picture;
    std::vector<platform::Vec2> taps;
    std::string screenshot;
    bool scripted = false;
    int width = DefaultWidth, height = DefaultHeight;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option given last, without its value, matches none of the branches that need one and
        // is reported as unexpected.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--taps" && hasValue) {
            // Set even when the list turns out empty, so `--taps` with no pairs still runs without
            // a window.
            scripted = true;
            if (!ParseTaps(args[++i], taps)) {
                err << "skrivo colour-test: --taps wants X,Y pairs separated by ';', not '" << args[i]
                    << "'\n"
                    << Usage;
                return 2;
            }
        } else if (arg == "--screenshot" && hasValue) {
            screenshot = std::string(args[++i]);
        } else if (arg == "--size" && hasValue) {
            const std::string v(args[++i]);
            // Both numbers must be read and each side must be at least 16 pixels: "540x8" is
            // refused.
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16) {
                err << "skrivo colour-test: --size wants WIDTHxHEIGHT, not '" << v << "'\n" << Usage;
                return 2;
            }
        } else if (picture.empty() && !arg.starts_with("--")) {
            picture = arg;
        } else {
            err << "skrivo colour-test: unexpected '" << arg << "'\n" << Usage;
            return 2;
        }
    }
    if (picture.empty()) {
        err << Usage;
        return 2;
    }
    auto folder = environment.FindAssets(err, "skrivo colour-test");
    if (!folder) return 1;
    // A script or a screenshot rules out the window even where a display exists, so such runs do
    // not wait for a person.
    const bool inWindow = !scripted && screenshot.empty() && environment.HasDisplay();

    platform::World world;
    world.GetInput().SetScreenSize(width, height);
    std::unique_ptr<WindowSession> session;
    if (inWindow) {
        session = std::make_unique<WindowSession>();
        platform::WindowOptions windowOptions;
        windowOptions.title = platform::Format("Skrivo colour test: {0}", picture);
        windowOptions.width = width;
        windowOptions.height = height;
        if (session->Open(windowOptions, err, "skrivo colour-test") != 0) return 1;
        // A request to close that arrives this early ends the command successfully, before the
        // picture is loaded.
        if (session->Window().PumpEvents(world.GetInput())) return 0;
    }
    std::string error;
    auto stage = PictureStage::Load(world, *folder, picture, error);
    if (!stage) {
        err << "skrivo colour-test: " << error << "\n";
        return 1;
    }
    // Problems in parts are reported but do not stop the run, so the rest of the picture can still
    // be tried.
    for (ColoringPart* part : stage->Parts()) {
        const std::string problem = part->Problem();
        if (!problem.empty())
            err << "skrivo colour-test: picture '" << stage->TemplateEntry().name << "', part '"
                << part->GetGameObject()->GetName() << "': " << problem << "\n";
    }
    BuildScene(world, *stage);
    // Gives the new objects one frame before any input arrives.
    world.Step(platform::kSteppedFrameSeconds);

    if (inWindow) {
        platform::RenderSystem::Of(world).SetBackend(&session->Renderer());
        out << "skrivo colour-test: " << stage->TemplateEntry().name
            << ": each tap colours one mask part; close the window to quit." << std::endl;
        session->Run(world, std::nullopt, [&session](int) {
            session->Window().Present();
            return true;
        });
        // The World was declared before the session and so outlives it; without this it would keep
        // a pointer to a destroyed renderer.
        platform::RenderSystem::Of(world).SetBackend(nullptr);
    } else {
        platform::Input& input = world.GetInput();
        for (platform::Vec2 tap : taps) {
            // Taps count y from the top edge, the input from the bottom: at height 960, a tap at y
            // 100 is fed as 860.
            const platform::Vec2 screen{tap.x, static_cast<float>(height) - tap.y};
            input.FeedMousePosition(screen);
            // Press and release each get a frame of their own, or the press would be overwritten
            // before any step saw it. Three taps thus take six frames.
            input.FeedMouseButton(0, true);
            world.Step(platform::kSteppedFrameSeconds);
            input.FeedMouseButton(0, false);
            world.Step(platform::kSteppedFrameSeconds);
        }
        // Two more frames let the last tap take effect before the parts are counted and drawn.
        world.StepFrames(2, platform::kSteppedFrameSeconds);
    }
    int all = 0;
    const int coloured = CountColoured(*stage, all);
    out << platform::Format("skrivo colour-test: {0}: {1} of {2} mask parts coloured after {3} taps",
                            stage->TemplateEntry().name, coloured, all, taps.size())
        << std::endl;
    if (!screenshot.empty()) {
        if (!platform::RenderOffscreenPng(world, width, height, screenshot, &error)) {
            err << "skrivo colour-test: cannot take the screenshot: " << error << "\n";
            return 1;
        }
        out << "skrivo colour-test: " << screenshot << std::endl;
    }
    return 0;
}

}  // namespace skrivo
