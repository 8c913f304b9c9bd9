/*
 * Turns the words after "simulate" into a SimulateOptions, or into one line of error text. The
 * parser walks the words once, left to right: it splits off a name, finds its value, then stores
 * that value in the matching field, so a field not named keeps its default from the struct. The
 * first bad word ends the parse. Only the rule that joins two options waits until all words are
 * read. Paths are stored as given; no file is opened here.
 */
#include "app/simulate/simulate_options.h"

#include <charconv>
#include <vector>

#include "platform/core/format.h"

namespace skrivo {

namespace {

// The largest count --levels takes, itself included.
constexpr int MaximumLevels = 1'000'000;

// Reads all of `value` as a decimal number within low..high, both ends included. `out` is written
// only on success. T is deduced from three of the arguments, so the bounds must have exactly the
// type of the field.
template <class T>
bool ParseWhole(std::string_view value, T low, T high, T& out) {
    T parsed{};
    auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end` on
    // the x; comparing `end` with the end of the text rejects it. A number too big for T comes
    // back as an error code.
    if (code != std::errc() || end != value.data() + value.size() || parsed < low || parsed > high)
        return false;
    out = parsed;
    return true;
}

}  // namespace

const char* PolicyName(BotPolicy policy) {
    switch (policy) {
        case BotPolicy::Steer:
            return "steer";
        case BotPolicy::Idle:
            return "idle";
        case BotPolicy::Random:
            return "random";
    }
    // Reached only by a value outside the enumerators.
    return "steer";
}

std::optional<SimulateOptions> ParseSimulateOptions(std::span<const std::string_view> args,
                                                    std::string& error) {
    SimulateOptions options;
    std::vector<std::string_view> seen;
    for (size_t index = 0; index < args.size(); ++index) {
        std::string_view name = args[index];
        // Help wins over whatever follows it, but not over an earlier mistake: "--levels 0 --help"
        // is still an error.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return options;
        }
        if (!name.starts_with("--")) {
            error = platform::Format("simulate: unexpected '{0}' (see skrivo simulate --help)", name);
            return std::nullopt;
        }
        std::optional<std::string_view> value;
        // Splits at the first '=' only, so "--report=a=b" gives the value "a=b".
        if (size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // Compared after the '=' part is cut off, so "--seed=1 --seed 2" counts as a repeat.
        for (std::string_view earlier : seen) {
            if (earlier == name) {
                error = platform::Format("{0} is given more than once", name);
                return std::nullopt;
            }
        }
        seen.push_back(name);
        if (!value) {
            // A next word that starts with "--" is taken for an option, so such a value must be
            // written with '='. A single dash passes: "--levels -5" gets as far as the range
            // check.
            if (index + 1 >= args.size() || args[index + 1].starts_with("--")) {
                error = platform::Format("{0} needs a value", name);
                return std::nullopt;
            }
            // Steps past the value, or the loop would read it as an option.
            value = args[++index];
        }
        const std::string text(*value);
        // Catches "--report=": the path branches leave `ok` alone, so an empty path is refused
        // below.
        bool ok = !text.empty();
        if (name == "--levels") {
            ok = ParseWhole(*value, 1, MaximumLevels, options.levels);
        } else if (name == "--seed") {
            // The 0u makes T unsigned, to match the seed field.
            ok = ParseWhole(*value, 0u, 4'294'967'295u, options.seed);
        } else if (name == "--bot") {
            if (text == "steer")
                options.policy = BotPolicy::Steer;
            else if (text == "idle")
                options.policy = BotPolicy::Idle;
            else if (text == "random")
                options.policy = BotPolicy::Random;
            else
                ok = false;
        } else if (name == "--ads") {
            if (text == "watch")
                options.ads = AdsChoice::Watch;
            else if (text == "close")
                options.ads = AdsChoice::Close;
            else if (text == "none")
                options.ads = AdsChoice::None;
            else if (text == "random")
                options.ads = AdsChoice::Random;
            else
                ok = false;
        } else if (name == "--data-dir") {
            options.dataDir = text;
        } else if (name == "--remote-config") {
            options.remoteConfig = text;
        } else if (name == "--analytics-log") {
            options.analyticsLog = text;
        } else if (name == "--report") {
            options.report = text;
        } else if (name == "--record") {
            options.record = text;
        } else if (name == "--replay") {
            options.replay = text;
        } else if (name == "--screenshots") {
            options.screenshots = text;
        } else if (name == "--html") {
            options.html = text;
        } else {
            // Found out only once a value is there: an unknown name as the last word is told it
            // needs a value instead.
            error = platform::Format("simulate: unknown option '{0}' (see skrivo simulate --help)", name);
            return std::nullopt;
        }
        if (!ok) {
            error =
                platform::Format("simulate: {0} cannot be '{1}' (see skrivo simulate --help)", name, text);
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two does not matter. Empty values were
    // refused above, so a non-empty field means the option was given.
    if (!options.record.empty() && !options.replay.empty()) {
        error = "simulate: --record and --replay cannot be used together";
        return std::nullopt;
    }
    return options;
}

// The defaults named in this text repeat those in SimulateOptions and must be changed with them.
std::string SimulateUsage() {
    return "Usage: skrivo simulate [options]\n"
           "A bot plays the game headless through the touch screen, from the saved state.\n"
           "\n"
           "Options:\n"
           "  --levels N            levels to play (default 1); a failed level counts too\n"
           "  --seed S              seed of the bot's random choices (default 1)\n"
           "  --bot steer|idle|random  how the bot steers (default steer)\n"
           "  --ads watch|close|none|random  what it does with rewarded-video offers (default close)\n"
           "  --data-dir DIR        the saved data to play from and save into\n"
           "  --remote-config FILE  remote configuration values from FILE\n"
           "  --analytics-log FILE  append every analytics event to FILE\n"
           "  --report FILE         write the attempts as JSON to FILE\n"
           "  --record FILE         write the touches, with their frame numbers, to FILE\n"
           "  --replay FILE         play the touches of FILE instead of the bot's own\n"
           "  --screenshots DIR     an offscreen picture at each state entered and each panel shown\n"
           "  --html FILE           a page with charts of the attempts (and the pictures of --screenshots)\n";
}

}  // namespace skrivo
