#pragma once
// The game itself in the desktop window: boot, menu, level, played with the mouse (or touch),
// drawn through the runner's camera rig.

#include <ostream>

#include "app/app_environment.h"
#include "app/app_options.h"

namespace skrivo {

// Runs until the window is closed or --frames frames have been shown; --capture saves the
// last frame. Exit status 0, or 1 when the window, the renderer or the game cannot start.
int RunGameWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err);

}  // namespace skrivo
