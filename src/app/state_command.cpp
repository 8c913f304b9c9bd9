/*
 * Runs the dump and the import of the saved state from the command line. The words are checked
 * first, then the import file is read, and only then is the store opened, so a wrong command or an
 * unreadable file ends before the save is touched. Both directions use one schema, built from the
 * game's assets. Results go to `out`, complaints to `err`.
 */
#include "app/state_command.h"

#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/boot/save_format.h"
#include "app/game_preferences.h"
#include "platform/assets/assets_folder.h"
#include "platform/core/file_read.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

constexpr const char* kUsage =
    "usage: skrivo state dump [--data-dir DIR]\n"
    "       skrivo state import FILE [--lenient] [--data-dir DIR]\n"
    "A record member the game does not read is refused on import; --lenient ignores it.\n";

}  // namespace

// A schema problem is logged and does not stop the command: the schema is returned with the
// records that are known.
SaveFormatSchema GameSaveFormatSchema(const AppEnvironment& environment) {
    const platform::AssetsFolderSearch search = environment.AssetsSearch();
    std::string error;
    auto assetsFolder = platform::FindAssetsFolder(search, error);
    std::string schemaError;
    SaveFormatSchema schema = GameSaveFormat(assetsFolder, &schemaError);
    if (!schemaError.empty()) {
        platform::Log::Error("skrivo state: {0}; only the User and game records are known", schemaError);
    }
    return schema;
}

int RunStateCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                    std::ostream& out, std::ostream& err) {
    if (args.empty() || (args[0] != "dump" && args[0] != "import")) {
        err << kUsage;
        return 2;
    }
    const bool import = args[0] == "import";
    size_t optionsFrom = 1;
    std::string file;
    if (import) {
        // The file must follow "import" directly: in "import --lenient save.json" the second word
        // starts with a dash, so the command is refused rather than taking the option for a file
        // name.
        if (args.size() < 2 || args[1].starts_with("-")) {
            err << "skrivo state import: which file?\n" << kUsage;
            return 2;
        }
        file = std::string(args[1]);
        optionsFrom = 2;
    }
    std::vector<std::string_view> rest(args.begin() + static_cast<std::ptrdiff_t>(optionsFrom), args.end());
    // Taken out before ParseAppOptions sees the words, since it belongs to this command and not to
    // the common options. A repeated --lenient is erased as well.
    const bool lenient = std::erase(rest, std::string_view("--lenient")) > 0;
    if (lenient && !import) {
        err << "skrivo state dump: --lenient applies to import only\n" << kUsage;
        return 2;
    }
    std::string error;
    auto options = ParseAppOptions(rest, error);
    if (!options) {
        err << "skrivo state: " << error << "\n";
        return 2;
    }
    if (options->help) {
        out << kUsage;
        return 0;
    }

    std::string text;
    if (import) {
        // Read before the store is opened, so a missing file touches nothing at all.
        platform::FileReadError readError;
        auto read = platform::TryReadFile(file, platform::FileCap::kSaveImport, &readError);
        if (!read) {
            err << "skrivo state import: cannot read '" << file << "': " << readError.reason << "\n";
            return 1;
        }
        text = std::move(*read);
    }

    platform::OpenedPreferences opened = OpenGamePreferences(*options, environment);
    // A dump only reads, so a read-only store serves it.
    if (!opened.persistent && !(opened.readOnly && !import)) {
        // Reached by an import into a read-only store, and by either command when the store is
        // neither persistent nor read-only.
        err << "skrivo state: the saved preferences cannot be " << (opened.readOnly ? "written" : "opened")
            << " (see the message above)\n";
        return 1;
    }
    const SaveFormatSchema schema = GameSaveFormatSchema(environment);

    if (!import) {
        StateDump dump = DumpState(*opened.store, schema);
        // An unreadable record does not fail the dump. The remarks go to `err` so that `out` holds
        // nothing but the JSON and can be redirected to a file.
        for (const auto& key : dump.unreadableKeys) {
            err << "skrivo state dump: the record under '" << key
                << "' is not JSON; it is dumped as its text\n";
        }
        for (const auto& key : dump.backupKeys) {
            err << "skrivo state dump: '" << key
                << "' holds a copy of an unreadable record and is not dumped\n";
        }
        out << platform::WriteJsonText(dump.state) << "\n";
        return 0;
    }

    StateImport result = ImportState(*opened.store, text, schema, {.lenient = lenient});
    // Warnings are printed before the result is looked at, so they show for a refused import too.
    for (const auto& warning : result.warnings) {
        err << "skrivo state import: warning: " << warning << "\n";
    }
    if (!result.ok) {
        err << "skrivo state import: '" << file << "' was not imported; nothing was changed:\n";
        for (const auto& problem : result.errors) {
            err << "  " << problem << "\n";
        }
        return 1;
    }
    out << "Imported " << result.records << " records and " << result.integers << " integer preferences into "
        << opened.file.string() << "\n";
    return 0;
}

}  // namespace skrivo
