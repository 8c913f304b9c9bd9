#pragma once
// The command line of `skrivo`. The options here are the ones every mode keeps; a mode adds
// its own rows to the table in app_options.cpp.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skrivo {

struct AppOptions {
    std::string dataDir;        // --data-dir DIR; empty: the default data folder
    bool headless = false;      // --headless
    bool demo = false;          // --demo: the engine demonstration in the window instead of the game
    std::optional<int> frames;  // --frames N: stop after N frames
    std::string remoteConfig;   // --remote-config FILE; empty: remote_config.json in the data folder, if any
    std::string analyticsLog;   // --analytics-log FILE; empty: analytics events go nowhere
    std::string screenshot;     // --screenshot FILE: draw the demonstration offscreen into FILE and exit
    std::string capture;        // --capture FILE: in the window, save the last frame shown into FILE
    std::optional<std::pair<int, int>> size;  // --size WxH: pixels of the screenshot or the window
    bool help = false;                        // --help / -h
};

// `args` excludes the program name. Nothing, with a one-line `error`, for a command line that
// cannot be run; --help answers at once, whatever follows it.
std::optional<AppOptions> ParseAppOptions(std::span<const std::string_view> args, std::string& error);

// How a run shows the game: decided from the options and whether there is a display.
enum class RunMode { Headless, Window, Screenshot };

// Empty when every option given does something in `mode`; else a one-line reason naming the
// first option that would be ignored.
std::string OptionsUnusedIn(const AppOptions& options, RunMode mode);

// Global options may come before a sub-command: `skrivo --data-dir D state dump` is read as
// `skrivo state dump --data-dir D`. Answers `args` with the sub-command (state, simulate,
// bake-masks, colour-test) and its words first and the options found before it after them;
// `args` as they are when there is no sub-command.
std::vector<std::string_view> CommandFirst(std::vector<std::string_view> args);

// The text of --help.
std::string AppUsage();

}  // namespace skrivo
