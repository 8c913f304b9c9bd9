#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/app_environment.h"
#include "app/app_options.h"
#include "app/demo_run.h"
#include "app/headless_boot.h"
#include "app/state_command.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!args.empty() && args.front() == "state") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunStateCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    std::string error;
    auto options = skrivo::ParseAppOptions(args, error);
    if (!options) {
        std::cerr << "skrivo: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << skrivo::AppUsage();
        return 0;
    }
    auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
    // The game is not playable in a window yet: with a display the window shows the engine
    // demonstration, and the game itself boots headless.
    using skrivo::RunMode;
    const bool windowAsked = !options->capture.empty() || options->size.has_value();
    const RunMode mode = !options->screenshot.empty() ? RunMode::Screenshot
                         : !options->headless && (environment.HasDisplay() || windowAsked)
                             ? RunMode::Window
                             : RunMode::Headless;
    if (std::string unused = skrivo::OptionsUnusedIn(*options, mode); !unused.empty()) {
        std::cerr << "skrivo: " << unused << "\n";
        return 2;
    }
    if (mode == RunMode::Screenshot)
        return skrivo::RunScreenshot(*options, environment, std::cout, std::cerr);
    if (mode == RunMode::Window) {
        int status = skrivo::RunWindow(*options, environment, std::cout, std::cerr);
        if (status != skrivo::WindowUnavailableStatus || windowAsked) return status == 0 ? 0 : 1;
        std::cerr << "skrivo: no window can be shown; the game runs headless instead\n";
    }
    return skrivo::RunHeadlessBoot(*options, environment, std::cout);
}
