#pragma once
// The engine demonstration's two ways of running while the game itself is not playable:
// in the desktop window, and drawn offscreen into a screenshot with no display at all.

#include <filesystem>
#include <optional>
#include <ostream>

#include "app/app_environment.h"
#include "app/app_options.h"

namespace skrivo {

inline constexpr int DemoDefaultWidth = 540;
inline constexpr int DemoDefaultHeight = 960;
inline constexpr int DemoScreenshotFrames = 60;

// RunWindow's status when no window can be shown on a real display (the reason went to
// `err`): the caller may run headless instead.
inline constexpr int WindowUnavailableStatus = 3;

// The window: the demonstration runs until the window is closed or --frames frames have
// been shown; --capture saves the last one. Exit status 0, WindowUnavailableStatus, or 1 when
// the renderer or the scene cannot be made (the reason goes to `err`).
int RunWindow(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
              std::ostream& err);

// --screenshot: builds the scene, steps --frames frames (60 unless given) of 1/60 s and
// writes the PNG. Exit status 0, or 1 when there is no offscreen renderer on this machine,
// the scene cannot be made or the file cannot be written (the reason goes to `err`).
int RunScreenshot(const AppOptions& options, const AppEnvironment& environment, std::ostream& out,
                  std::ostream& err);

}  // namespace skrivo
