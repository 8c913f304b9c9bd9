/*
 * Creates one debug console and has both option containers register on it, or compiles to a stub
 * that answers null. The includes sit under the same switch, so a build without DEV_MARKETING does
 * not need those headers.
 */
#include "app/boot/debug_tools.h"

#if DEV_MARKETING
#include "game_flow/debug/debug_game.h"
#include "game_flow/debug/skrivo_debug_buttons.h"
#include "platform/services/debug_console.h"
#endif

namespace skrivo {

std::shared_ptr<platform::DebugConsole> InstallDebugTools(platform::Container& container,
                                                          platform::Scheduler& scheduler) {
#if DEV_MARKETING
    auto console = std::make_shared<platform::DebugConsole>();
    DebugGame::InitDebug(container, *console, scheduler);
    SkrivoDebugButtons::InitDebug(container, *console, scheduler);
    return console;
#else
    (void)container;
    (void)scheduler;
    return nullptr;
#endif
}

}  // namespace skrivo
