#pragma once
// `skrivo state dump` prints the saved state (every stored record and integer preference) as
// one JSON object; `skrivo state import FILE` writes such an object back, and only when every
// record in it reads and has the right shape. Both honour --data-dir.

#include <ostream>
#include <span>
#include <string_view>

#include "app/app_environment.h"
#include "player_data/state_transfer.h"

namespace skrivo {

// `args` are the words after "state": "dump" or "import FILE", then any of the common options
// (--data-dir DIR). Exit status: 0 done, 1 the state could not be read or written (reasons on
// `err`), 2 a wrong command line.
int RunStateCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                    std::ostream& out, std::ostream& err);

// The keys of this build's saved state and the record class of each, as the installers of the
// modules found in the game's assets declare them.
SaveFormatSchema GameSaveFormatSchema(const AppEnvironment& environment);

}  // namespace skrivo
