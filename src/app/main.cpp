#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/app_environment.h"
#include "app/app_options.h"
#include "app/demo_run.h"
#include "app/game_run.h"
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
    if (!options->screenshot.empty()) {
        return options->demo ? skrivo::RunScreenshot(*options, environment, std::cout, std::cerr)
                             : skrivo::RunGameScreenshot(*options, environment, std::cout, std::cerr);
    }
    if (!options->headless && environment.HasDisplay()) {
        return options->demo ? skrivo::RunWindow(*options, environment, std::cout, std::cerr)
                             : skrivo::RunGameWindow(*options, environment, std::cout, std::cerr);
    }
    return skrivo::RunHeadlessBoot(*options, environment, std::cout);
}
