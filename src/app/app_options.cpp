/*
 * Turns the command line into an AppOptions, finds options that the chosen run mode would ignore,
 * and builds the help text. One table of options drives the parser, the help and the search for a
 * subcommand, so a new row is known to all three. Parsing stops at the first bad argument and
 * returns nothing, with the reason in the caller's error string. The parser accepts no
 * subcommands; CommandFirst moves one that follows options to the front, so that it can be
 * recognised there.
 */
#include "app/app_options.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// Fits a 32-bit int, so 2000000000 is read and then refused by the range check, while 3000000000
// already fails in from_chars.
constexpr int MaximumFrames = 1'000'000'000;

// One row of the option table. The function is a plain pointer, so a lambda in a row cannot
// capture anything and has to put its result into the options it is given.
struct OptionRow {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // Stores the value; false with `error` when the value is not acceptable.
    bool (*apply)(AppOptions& options, std::string_view value, std::string& error);
};

bool ParseFrames(AppOptions& options, std::string_view value, std::string& error) {
    int frames = 0;
    auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), frames);
    // The end check refuses trailing text: "12x" is read as 12 but stops at the x. An empty value
    // fails with an error code.
    if (code != std::errc() || end != value.data() + value.size() || frames < 1 || frames > MaximumFrames) {
        error = platform::Format("--frames needs a whole number of frames from 1 to {0}, not '{1}'",
                                 MaximumFrames, value);
        return false;
    }
    options.frames = frames;
    return true;
}

// "540x960": both sides from 1 to MaximumSide.
bool ParseSize(AppOptions& options, std::string_view value, std::string& error) {
    constexpr int MaximumSide = 8192;
    auto fail = [&] {
        error = platform::Format(
            "--size needs a width and a height from 1 to {0} pixels, like 540x960, not '{1}'", MaximumSide,
            value);
        return false;
    };
    // Splits at the first x, which must be lower case. "540x960x2" leaves "960x2" as the height,
    // and its trailing text is refused below.
    size_t cross = value.find('x');
    if (cross == std::string_view::npos) return fail();
    int sides[2] = {0, 0};
    std::string_view parts[2] = {value.substr(0, cross), value.substr(cross + 1)};
    for (int i = 0; i < 2; ++i) {
        std::string_view part = parts[i];
        auto [end, code] = std::from_chars(part.data(), part.data() + part.size(), sides[i]);
        if (part.empty() || code != std::errc() || end != part.data() + part.size() || sides[i] < 1 ||
            sides[i] > MaximumSide)
            return fail();
    }
    // Set only after both sides have passed, so a bad size leaves the options unchanged.
    options.size = std::pair{sides[0], sides[1]};
    return true;
}

// The order of the rows is the order of the help text. An empty value name makes a row a switch,
// which the parser then refuses to give a value.
const OptionRow Options[] = {
    {"--data-dir", "DIR",
     "keep saved data in DIR (else $SKRIVO_DATA_DIR, $XDG_DATA_HOME/skrivo, ~/.local/share/skrivo)",
     [](AppOptions& options, std::string_view value, std::string&) {
         options.dataDir = std::string(value);
         return true;
     }},
    {"--headless", "", "no window and no sound device (the default when there is no display)",
     [](AppOptions& options, std::string_view, std::string&) {
         options.headless = true;
         return true;
     }},
    {"--demo", "", "show the engine demonstration in the window instead of the game",
     [](AppOptions& options, std::string_view, std::string&) {
         options.demo = true;
         return true;
     }},
    {"--frames", "N", "stop after N frames", ParseFrames},
    {"--remote-config", "FILE",
     "remote configuration values from the JSON object in FILE (else remote_config.json in the data folder)",
     [](AppOptions& options, std::string_view value, std::string&) {
         options.remoteConfig = std::string(value);
         return true;
     }},
    {"--analytics-log", "FILE", "append every analytics event to FILE, one JSON object a line",
     [](AppOptions& options, std::string_view value, std::string&) {
         options.analyticsLog = std::string(value);
         return true;
     }},
    {"--screenshot", "FILE", "draw the engine demonstration offscreen (no display needed) into the PNG FILE",
     [](AppOptions& options, std::string_view value, std::string&) {
         options.screenshot = std::string(value);
         return true;
     }},
    {"--capture", "FILE", "in the window, save the last frame shown into the PNG FILE",
     [](AppOptions& options, std::string_view value, std::string&) {
         options.capture = std::string(value);
         return true;
     }},
    {"--size", "WxH", "pixels of the screenshot, or points of the window (default 540x960)", ParseSize},
    {"--help", "", "show this help",
     [](AppOptions& options, std::string_view, std::string&) {
         options.help = true;
         return true;
     }},
};

// Both spellings of help lead to the same row, so callers need to compare only with "--help". The
// pointer is into the static table and stays valid; null means that the name is unknown.
const OptionRow* FindOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const auto& row : Options) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(std::span<const std::string_view> args, std::string& error) {
    AppOptions options;
    std::vector<std::string_view> seen;
    for (size_t index = 0; index < args.size(); ++index) {
        std::string_view arg = args[index];
        // An empty argument ends up here too, since it has no leading dash.
        if (!arg.starts_with("-")) {
            error = platform::Format("unknown command '{0}' (see --help)", arg);
            return std::nullopt;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits: "--data-dir=a=b" gives the name --data-dir and the
        // value "a=b". A short option is never split.
        if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionRow* row = FindOption(name);
        if (row == nullptr) {
            error = platform::Format("unknown option '{0}' (see --help)", name);
            return std::nullopt;
        }
        // Help ends the parsing at once, so "--help --bogus" succeeds, while "--bogus --help"
        // fails at its first argument.
        if (row->name == "--help") {
            options.help = true;
            return options;
        }
        for (std::string_view earlier : seen) {
            if (earlier == row->name) {
                error = platform::Format("{0} is given more than once", row->name);
                return std::nullopt;
            }
        }
        // The table's name is recorded and not the argument as typed, so "--frames 5 --frames=6"
        // counts as a repeat.
        seen.push_back(row->name);

        std::string_view value;
        if (row->valueName.empty()) {
            if (inlineValue) {
                error = platform::Format("{0} takes no value", row->name);
                return std::nullopt;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (index + 1 < args.size() && !args[index + 1].starts_with("--")) {
            // Takes the next argument as the value and moves past it. One that starts with two
            // dashes is treated as another option, so such a value has to be given after an equals
            // sign. A single dash is let through: "--frames -5" reaches ParseFrames, which refuses
            // it as below 1.
            value = args[++index];
        } else {
            error = platform::Format("{0} needs a value ({0} {1})", row->name, row->valueName);
            return std::nullopt;
        }
        // Catches "--data-dir=" and an empty next argument. OptionsUnusedIn relies on this,
        // because it takes an empty string to mean that the option was not given.
        if (!row->valueName.empty() && value.empty()) {
            error = platform::Format("{0} needs a value ({0} {1})", row->name, row->valueName);
            return std::nullopt;
        }
        if (!row->apply(options, value, error)) return std::nullopt;
    }
    return options;
}

// Returns a message about the first option that has no effect in this mode, or an empty string
// when there is none.
std::string OptionsUnusedIn(const AppOptions& options, RunMode mode) {
    if (mode == RunMode::Headless) {
        if (!options.capture.empty())
            return "--capture saves the window's last frame; a headless run has no window";
        if (options.size) return "--size sets the window or screenshot size; a headless run has neither";
        return {};
    }
    // The game window plays the game with its data; the demonstration (--demo in the window,
    // or --screenshot) keeps none.
    if (mode == RunMode::Window && !options.demo) return {};
    // Only the demonstration gets this far, either in the window or as a screenshot.
    const char* where = mode == RunMode::Window ? "the window" : "--screenshot";
    const std::pair<const char*, bool> gameOnly[] = {{"--data-dir", !options.dataDir.empty()},
                                                     {"--remote-config", !options.remoteConfig.empty()},
                                                     {"--analytics-log", !options.analyticsLog.empty()}};
    for (const auto& [name, given] : gameOnly) {
        if (given)
            return platform::Format(
                "{0} applies to the game; {1} shows the engine demonstration (leave out --demo, "
                "or add --headless)",
                name, where);
    }
    // In the window's demonstration --capture does have a last frame to save, so only the
    // screenshot mode refuses it.
    if (mode == RunMode::Screenshot && !options.capture.empty())
        return "--capture saves the window's last frame; --screenshot draws without a window";
    return {};
}

// Turns "--data-dir X state dump" into "state dump --data-dir X". Arguments without a known
// command come back as they were.
std::vector<std::string_view> CommandFirst(std::vector<std::string_view> args) {
    constexpr std::string_view Commands[] = {"state", "simulate", "bake-masks", "colour-test", "validate-assets",
                                             "debug"};
    for (size_t index = 0; index < args.size(); ++index) {
        std::string_view arg = args[index];
        if (arg.starts_with("-")) {
            // The value of an option that takes one is not a command ("--data-dir state").
            const OptionRow* row = FindOption(arg.substr(0, arg.find('=')));
            // Steps over the separate value; the form with an equals sign carries its value in the
            // same argument and needs no skip.
            if (row != nullptr && !row->valueName.empty() && arg.find('=') == std::string_view::npos) ++index;
            continue;
        }
        // The first plain word decides. At index 0 it is already in front, and a word that is not
        // a command is left in place, with nothing after it searched.
        if (index == 0 || std::find(std::begin(Commands), std::end(Commands), arg) == std::end(Commands))
            return args;
        // Everything from the command onwards keeps its order, followed by the options that stood
        // before it.
        std::vector<std::string_view> reordered(args.begin() + static_cast<std::ptrdiff_t>(index),
                                                args.end());
        reordered.insert(reordered.end(), args.begin(), args.begin() + static_cast<std::ptrdiff_t>(index));
        return reordered;
    }
    return args;
}

std::string AppUsage() {
    std::string text =
        "Usage: skrivo [options]\n"
        "       skrivo state dump [--data-dir DIR]\n"
        "       skrivo state import FILE [--data-dir DIR]\n"
        "       skrivo debug list | press CATEGORY/NAME | set CATEGORY/NAME VALUE ... [--data-dir DIR]\n"
        "       skrivo simulate [--levels N] [--bot steer|idle|random] ... (see skrivo simulate --help)\n"
        "       skrivo validate-assets [--assets DIR] [--sources DIR]\n"
        "Skrivo, a portrait one-finger runner that colours pictures with pencils.\n"
        "\n"
        "Options:\n";
    for (const auto& row : Options) {
        std::string left = row.name == "--help" ? "-h, " : "";
        left += row.name;
        if (!row.valueName.empty()) {
            left += ' ';
            left += row.valueName;
        }
        text += "  ";
        text += left;
        // Pads the left column to 22 characters: "--frames N" has 10 and gets 12 spaces. A longer
        // entry still gets one space, so it never runs into its help text.
        text.append(left.size() < 22 ? 22 - left.size() : 1, ' ');
        text += row.help;
        text += '\n';
    }
    text +=
        "\n"
        "Environment:\n"
        "  SKRIVO_DATA_DIR  folder of the saved data (--data-dir wins)\n"
        "  SKRIVO_ASSETS    the assets folder (else ./assets, else the checkout's assets/ above the "
        "program)\n";
    return text;
}

}  // namespace skrivo
