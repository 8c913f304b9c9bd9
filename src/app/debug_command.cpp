/*
 * Turns the command line into a list of actions and applies them, one after another, to a game
 * booted without a window. The words are parsed in full before the preferences are opened or the
 * game boots, so a mistyped action stops the command before anything runs. Booting steps the world
 * by hand until start-up completes, and the same world is then stepped after each press or set.
 * The result is 2 for a bad command line, 1 when the game or an action fails, and 0 otherwise.
 */
#include "app/debug_command.h"

#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/boot/game_boot.h"
#include "app/game_preferences.h"
#include "platform/assets/assets_folder.h"
#include "platform/core/format.h"
#include "platform/scene/world.h"
#include "platform/services/debug_console.h"

namespace skrivo {
namespace {

// Goes to `out` with status 0 when help is asked for, and to `err` with status 2 when the words
// are missing or wrong.
constexpr const char* kDebugUsage =
    "usage: skrivo debug ACTION... [--data-dir DIR]\n"
    "  list                 every option: category/name, kind and value\n"
    "  press CATEGORY/NAME  presses a button (NAME alone when only one option has it)\n"
    "  set CATEGORY/NAME V  sets a field\n"
    "Actions run in order over the saved game, which keeps what they change.\n";

constexpr float kFrameSeconds = 1.0f / 60.0f;
// At 1/60 of a second a frame this allows ten seconds of game time; the limit keeps a start-up
// that neither completes nor fails from looping for ever.
constexpr int kMaximumBootFrames = 600;
// Long enough for a pressed option's flow change (a level completing, a level loading) to land.
constexpr int kFramesAfterAction = 30;

struct Action {
    std::string verb;
    std::string name;
    std::string value;
};

const char* KindName(platform::DebugOptionKind kind) {
    switch (kind) {
        case platform::DebugOptionKind::Bool:
            return "bool";
        case platform::DebugOptionKind::Int:
            return "int";
        case platform::DebugOptionKind::Float:
            return "float";
        case platform::DebugOptionKind::String:
            return "text";
        case platform::DebugOptionKind::Enum:
            return "choice";
        case platform::DebugOptionKind::Button:
            return "button";
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new kind is left out.
    return "?";
}

// "Category/Name", or "Name" when exactly one option has that name.
platform::DebugOption* FindOption(const platform::DebugConsole& console, std::string_view name) {
    // Only the first slash separates, so "Game/A/B" looks for the name "A/B" in the category
    // "Game".
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
        return console.Find(name.substr(0, slash), name.substr(slash + 1));
    }
    platform::DebugOption* found = nullptr;
    for (platform::DebugOption* option : console.Options()) {
        if (option->Name() != name) continue;
        // A second match gives null, just as no match does, rather than picking whichever option
        // comes first. The caller's message therefore has to cover both cases.
        if (found != nullptr) return nullptr;
        found = option;
    }
    return found;
}

void List(const platform::DebugConsole& console, std::ostream& out) {
    for (const platform::DebugOption* option : console.Options()) {
        out << option->Category() << "/" << option->Name() << " (" << KindName(option->Kind())
            << (option->IsReadOnly() ? ", read-only" : "") << ")";
        // A button holds no value, so its line ends after the kind.
        if (!option->IsButton()) out << " = " << option->GetText();
        out << "\n";
    }
}

// False with a reason on `err` when the words are not a list of actions.
bool ParseActions(std::span<const std::string_view> words, std::vector<Action>& actions, std::ostream& err) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string_view verb = words[i];
        // The number of words that must follow the verb, with SIZE_MAX marking a verb that is not
        // known.
        const size_t needed = verb == "list" ? 0 : verb == "press" ? 1 : verb == "set" ? 2 : SIZE_MAX;
        if (needed == SIZE_MAX) {
            err << "skrivo debug: unknown action '" << verb << "'\n" << kDebugUsage;
            return false;
        }
        // i + needed is the index of the last word the verb takes. For "set Game/LevelNumber"
        // alone, i is 0 and needed is 2, and 2 >= 2 words means that the value is missing.
        if (needed > 0 && i + needed >= words.size()) {
            err << "skrivo debug: " << verb << " needs "
                << (needed == 1 ? "an option" : "an option and a value") << "\n"
                << kDebugUsage;
            return false;
        }
        Action action{std::string(verb), {}, {}};
        // Advancing i here consumes the operands, so the loop goes on at the next verb. An operand
        // is not compared with the verbs: "press list" presses an option called "list".
        if (needed >= 1) action.name = std::string(words[++i]);
        if (needed >= 2) action.value = std::string(words[++i]);
        actions.push_back(std::move(action));
    }
    return true;
}

}  // namespace

int RunDebugCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                    std::ostream& out, std::ostream& err) {
    std::vector<std::string_view> words;
    std::vector<std::string_view> optionWords;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("-")) {
            optionWords.push_back(args[i]);
            // The folder must travel with its flag; left among the words it would be taken for a
            // verb. A flag with nothing after it is passed on alone, for ParseAppOptions to judge.
            if (args[i] == "--data-dir" && i + 1 < args.size()) optionWords.push_back(args[++i]);
        } else {
            words.push_back(args[i]);
        }
    }
    std::string error;
    auto options = ParseAppOptions(optionWords, error);
    if (!options) {
        err << "skrivo debug: " << error << "\n";
        return 2;
    }
    // Checked before the test for missing actions, so that asking for help alone succeeds.
    if (options->help) {
        out << kDebugUsage;
        return 0;
    }
    std::vector<Action> actions;
    if (words.empty()) {
        err << kDebugUsage;
        return 2;
    }
    if (!ParseActions(words, actions, err)) return 2;

    auto assetsFolder = environment.FindAssets(err, "skrivo debug");
    if (!assetsFolder) return 1;
    auto catalog = platform::AssetCatalog::LoadFile(*assetsFolder / platform::CatalogFileName);
    if (!catalog) return 1;
    platform::OpenedPreferences preferences = OpenGamePreferences(*options, environment);
    BootSettings settings;
    settings.preferences = std::move(preferences.store);
    settings.useLoadingScreens = false;
    GameBoot boot(std::move(*catalog), *assetsFolder, std::move(settings));
    boot.Start();
    platform::World& world = boot.GetWorld();
    for (int frame = 0; frame < kMaximumBootFrames && !boot.IsStartUpComplete() && !boot.HasFailed();
         ++frame) {
        world.Step(kFrameSeconds);
    }
    // Covers both ways out of the loop without a started game: a failure, which has its own text,
    // and running out of frames.
    if (!boot.IsStartUpComplete()) {
        err << "skrivo debug: the game did not start: "
            << (boot.HasFailed() ? boot.Failure() : std::string("start-up unfinished")) << "\n";
        return 1;
    }

    const auto& console = boot.GetDebugConsole();
    if (!console) {
        err << "skrivo debug: this build has no debug options (configured with SKRIVO_DEV_CONSOLE=OFF)\n";
        return 1;
    }
    int status = 0;
    // The first action that fails ends the run. Those before it have already been applied and are
    // not undone.
    for (const Action& action : actions) {
        if (action.verb == "list") {
            List(*console, out);
            // Listing changes nothing, so no frames are run for it. It shows the values as the
            // actions before it left them.
            continue;
        }
        platform::DebugOption* option = FindOption(*console, action.name);
        if (option == nullptr) {
            err << "skrivo debug: no option '" << action.name
                << "' (or more than one by that name: say CATEGORY/NAME); see skrivo debug list\n";
            status = 1;
            break;
        }
        // Only "press" and "set" get this far. The category and name come from the option found,
        // because the typed name may lack its category.
        const bool done = action.verb == "press"
                              ? console->Press(option->Category(), option->Name())
                              : console->SetText(option->Category(), option->Name(), action.value);
        if (!done) {
            err << "skrivo debug: " << action.verb << " " << option->Category() << "/" << option->Name()
                << (action.verb == "press" ? " is not a button" : " does not take '" + action.value + "'")
                << "\n";
            status = 1;
            break;
        }
        // Thirty frames are half a second of game time. They run before the flow state is read
        // below and before the next action, so both see the effects of this one.
        world.StepFrames(kFramesAfterAction, kFrameSeconds);
        out << platform::Format("{0} {1}/{2}: done; flow: {3}", action.verb, option->Category(),
                                option->Name(), boot.CurrentState())
            << "\n";
    }
    return status;
}

}  // namespace skrivo
