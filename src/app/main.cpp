/*
 * Chooses what the process does from its arguments and turns the outcome into an exit status. A
 * leading command name goes straight to that command with the remaining arguments, and the
 * application options are parsed only when there is none. The options and the display then select
 * a screenshot, a window or a headless run, and a window that cannot be shown may fall through to
 * the headless one. Bad usage gives 2.
 */
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/app_environment.h"
#include "app/app_options.h"
#include "app/bake_masks_command.h"
#include "app/colour_test_command.h"
#include "app/debug_command.h"
#include "app/demo_run.h"
#include "app/game_window.h"
#include "app/headless_boot.h"
#include "app/simulate/simulate_command.h"
#include "app/state_command.h"
#include "app/validate_assets_command.h"

int main(int argc, char** argv) {
    // Skips the program's name, but with argc 0 the range stays empty instead of starting past its
    // own end. The views point into argv, which lasts as long as the process.
    std::vector<std::string_view> args =
        skrivo::CommandFirst(std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
    // Commands are matched before ParseAppOptions runs, so their arguments never have to be valid
    // application options. The name itself is cut off with subspan(1).
    if (!args.empty() && args.front() == "simulate") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunSimulateCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "state") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunStateCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "bake-masks") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunBakeMasksCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "debug") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunDebugCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "colour-test") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunColourTestCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "validate-assets") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunValidateAssetsCommand(std::span(args).subspan(1), environment, std::cout,
                                                std::cerr);
    }
    std::string error;
    auto options = skrivo::ParseAppOptions(args, error);
    if (!options) {
        std::cerr << "skrivo: " << error << "\n";
        return 2;
    }
    // Answered before the mode is chosen, so help is printed even beside options that the mode
    // would reject.
    if (options->help) {
        std::cout << skrivo::AppUsage();
        return 0;
    }
    auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
    // With a display the window plays the game (or, with --demo, shows the engine
    // demonstration); without one the game boots headless.
    using skrivo::RunMode;
    // A capture or a size only makes sense with a window, so giving either counts as asking for
    // one. It is then tried even when no display was detected, and there is no falling back to
    // headless.
    const bool windowAsked = !options->capture.empty() || options->size.has_value();
    // A screenshot wins over everything, and --headless wins over a requested window.
    const RunMode mode = !options->screenshot.empty() ? RunMode::Screenshot
                         : !options->headless && (environment.HasDisplay() || windowAsked)
                             ? RunMode::Window
                             : RunMode::Headless;
    // Needs the final mode, since the same option can be useful in one and idle in another; such a
    // run is refused before it starts.
    if (std::string unused = skrivo::OptionsUnusedIn(*options, mode); !unused.empty()) {
        std::cerr << "skrivo: " << unused << "\n";
        return 2;
    }
    if (mode == RunMode::Screenshot)
        return skrivo::RunScreenshot(*options, environment, std::cout, std::cerr);
    if (mode == RunMode::Window) {
        int status = options->demo ? skrivo::RunWindow(*options, environment, std::cout, std::cerr)
                                   : skrivo::RunGameWindow(*options, environment, std::cout, std::cerr);
        // Other failures become 1, so WindowUnavailableStatus does not leak out as an exit status:
        // with a requested size it ends here as 1, and without one the run goes on below.
        if (status != skrivo::WindowUnavailableStatus || windowAsked) return status == 0 ? 0 : 1;
        std::cerr << "skrivo: no window can be shown; the game runs headless instead\n";
    }
    // Returned as it is, to keep the 128 + signal values.
    return skrivo::RunHeadlessBoot(*options, environment, std::cout);
}
