#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/app_environment.h"
#include "app/app_options.h"
#include "app/bake_masks_command.h"
#include "app/colour_test_command.h"
#include "app/demo_run.h"
#include "app/game_window.h"
#include "app/headless_boot.h"
#include "app/state_command.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!args.empty() && args.front() == "state") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunStateCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "bake-masks") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunBakeMasksCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
    }
    if (!args.empty() && args.front() == "colour-test") {
        auto environment = skrivo::AppEnvironment::FromProcess(argc > 0 ? argv[0] : nullptr);
        return skrivo::RunColourTestCommand(std::span(args).subspan(1), environment, std::cout, std::cerr);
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
    if (!options->screenshot.empty())
        return skrivo::RunScreenshot(*options, environment, std::cout, std::cerr);
    // With a display the window plays the game (or, with --demo, shows the engine demonstration).
    if (!options->headless && environment.HasDisplay()) {
        if (options->demo) return skrivo::RunWindow(*options, environment, std::cout, std::cerr);
        return skrivo::RunGameWindow(*options, environment, std::cout, std::cerr);
    }
    return skrivo::RunHeadlessBoot(*options, environment, std::cout);
}
