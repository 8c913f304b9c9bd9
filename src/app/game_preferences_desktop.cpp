/*
 * Collects the places the data folder may come from, the command line's and three environment
 * variables, and opens the store in the folder they resolve to. When none resolves, it logs an
 * error and gives back an empty store in memory.
 */
#include "app/game_preferences.h"

#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/memory_preferences.h"

namespace skrivo {

platform::OpenedPreferences OpenGamePreferences(const AppOptions& options,
                                                const AppEnvironment& environment) {
    platform::DataFolderSources sources{options.dataDir, environment.Variable("SKRIVO_DATA_DIR"),
                                        environment.Variable("XDG_DATA_HOME"), environment.Variable("HOME")};
    if (auto folder = platform::ResolveDataFolder(sources))
        return platform::OpenPreferencesOrMemory(folder->path);
    platform::Log::Error(
        "Preferences: there is no data folder (HOME is not set); the game goes on without saving. "
        "Give one with --data-dir DIR.");
    // The empty file path also tells the headless boot that there is no folder in which to look
    // for remote_config.json.
    return {std::make_unique<platform::MemoryPreferences>(), {}, false};
}

}  // namespace skrivo
