#pragma once
// The debug console of development builds and its two option containers (the game core's and
// the game's own). In a build without DEV_MARKETING, InstallDebugTools registers nothing and
// answers null: a build for players has no debug options at all.

#include <memory>

namespace platform {
class Container;
class DebugConsole;
class Scheduler;
}  // namespace platform

namespace skrivo {

// The console with the options registered, ticked every frame of `scheduler`; null without
// DEV_MARKETING. The options live as long as the console.
std::shared_ptr<platform::DebugConsole> InstallDebugTools(platform::Container& container,
                                                          platform::Scheduler& scheduler);

}  // namespace skrivo
