#pragma once
// Hands SDL's keyboard, typed-text and wheel events to the debug console, for a window that
// lets its owner see raw events. Returns true when the console used the event.

#include <SDL.h>

namespace platform {

class ImGuiConsole;

bool FeedConsoleEvent(ImGuiConsole& console, const SDL_Event& event);

}  // namespace platform
