#pragma once
// `skrivo simulate`: boots the game headless from the saved state and lets the bot play the
// levels asked for, frame after frame of 1/60 s through the World's own frame order, as fast
// as the machine goes. Prints a line per attempt and a summary; writes the report, the touch
// recording, the screenshots and the page when asked.

#include <ostream>
#include <span>
#include <string_view>

#include "app/app_environment.h"

namespace skrivo {

// Exit status: 0 when every level asked for was played without an error line; 1 when an
// error was logged, the flow got stuck (no state and no panel change for 120 s of game time)
// or the game could not boot (each said on `err`, with where it happened); 2 a wrong command
// line.
int RunSimulateCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                       std::ostream& out, std::ostream& err);

}  // namespace skrivo
