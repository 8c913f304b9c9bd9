#pragma once
// The game itself, in the desktop window and drawn offscreen into a screenshot: the boot from
// the splash and the loading bar into the menu, then play.

#include <ostream>

#include "app/app_environment.h"
#include "app/app_options.h"

namespace skrivo {

// The window: the game runs until the window is closed or --frames frames have been shown;
// --capture saves the last one. Prints, once each, when the first frame (the splash) and the
// first interactive frame of the menu were shown, in milliseconds since the call. Exit status
// 0, or 1 when the window, the renderer, the assets or the game cannot be had.
int RunGameWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err);

// --screenshot: boots the game offscreen, steps --frames frames of 1/60 s (60 unless given)
// and writes the PNG. Exit status 0, or 1 (the reason goes to `err`).
int RunGameScreenshot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                      std::ostream& err);

}  // namespace skrivo
