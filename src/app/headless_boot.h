#pragma once
// `skrivo` without a window: open the saved preferences, load the asset catalogue and its
// preloaded assets, boot the game up to its first playable state (or for --frames frames),
// and print one line saying what it found and which flow state the game is in.

#include <ostream>

#include "app/app_environment.h"
#include "app/app_options.h"

namespace skrivo {

// Exit status: 0 when everything preloaded and the game runs, 1 when the assets could not be
// found or read, the analytics log cannot be written or the game cannot run (the reasons are
// logged), 128 + the signal when SIGINT or SIGTERM stopped it (the summary is printed).
int RunHeadlessBoot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out);

}  // namespace skrivo
