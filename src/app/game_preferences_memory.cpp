/*
 * Gives the run a new, empty store in memory and logs a warning, whatever the options and
 * environment hold, so nothing saved outlives the process.
 */
#include "app/game_preferences.h"

#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"

namespace skrivo {

platform::OpenedPreferences OpenGamePreferences(const AppOptions&, const AppEnvironment&) {
    platform::Log::Warning("Preferences: this build has no saved store; the game goes on without saving.");
    return {std::make_unique<platform::MemoryPreferences>(), {}, false};
}

}  // namespace skrivo
