#pragma once
// Opens the preferences a run of the game saves into. Which store that is depends on the
// build: an SQLite file in the data folder on the desktop, memory where no backend keeps one.

#include "app/app_environment.h"
#include "app/app_options.h"
#include "platform/storage/preferences.h"

namespace skrivo {

// Never fails: a store that cannot be opened is logged and replaced by one in memory.
platform::OpenedPreferences OpenGamePreferences(const AppOptions& options, const AppEnvironment& environment);

}  // namespace skrivo
