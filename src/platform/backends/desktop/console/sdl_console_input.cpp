/*
 * Translates SDL events into calls on the console. Key changes are passed on even while it is
 * hidden, whereas text and wheel turns are left to the game then.
 */
#include "platform/backends/desktop/console/sdl_console_input.h"

#include "platform/backends/desktop/console/imgui_console.h"

namespace platform {

bool FeedConsoleEvent(ImGuiConsole& console, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            bool used = console.HandleKey(name);  // a repeat types the key again
            // Repeats only queue another tap through HandleKey; the held state is already set.
            if (!event.key.repeat) console.KeyEvent(name, true);
            return used;
        }
        case SDL_KEYUP:
            console.KeyEvent(SDL_GetKeyName(event.key.keysym.sym), false);
            return console.IsVisible();
        case SDL_TEXTINPUT:
            if (!console.IsVisible()) return false;
            console.AddText(event.text.text);
            return true;
        case SDL_MOUSEWHEEL:
            if (!console.IsVisible()) return false;
            console.AddWheel(static_cast<float>(event.wheel.y));
            return true;
        default:
            return false;
    }
}

// The pointer must be to an SDL_Event, as the cast cannot check it; null counts as unused.
bool FeedConsoleEvent(ImGuiConsole& console, const void* sdlEvent) {
    return sdlEvent != nullptr && FeedConsoleEvent(console, *static_cast<const SDL_Event*>(sdlEvent));
}

}  // namespace platform
