#pragma once
// The save format of this build, read without starting the game: the same installers the boot
// runs (persistence, every module's installer named by the loader configurations, the meta
// core's data models) bind into a container of their own, and the schema they fill is the
// answer. `skrivo state` reads and writes the saved state with it.

#include <filesystem>
#include <optional>
#include <string>

#include "player_data/state_transfer.h"

namespace skrivo {

// `assetsFolder` holds the catalogue and the "LoaderConfigs" asset. Without them (or when they
// cannot be read, `error` says why) the schema has only the records that every build has: the
// User and the game record.
SaveFormatSchema GameSaveFormat(const std::optional<std::filesystem::path>& assetsFolder,
                                std::string* error = nullptr);

}  // namespace skrivo
