#pragma once
// The page the game runs in: its frame loop on the browser's animation frames, whether the
// tab is in sight, the unlocking of sound on the player's first touch, and the few facts the
// game tells the page (what it is doing, how far start-up is) for the loading screen and the
// browser tests.
//
// The header keeps emscripten to itself, so the composition root can include it.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class WebPage {
public:
    // Runs `frame` once per animation frame, with the seconds since the previous one, for
    // the rest of the page's life; never returns. The browser stops animation frames while
    // the tab is hidden.
    [[noreturn]] static void RunFrames(std::function<void(double seconds)> frame);

    // Called with true when the tab goes out of sight (another tab, the phone locked, the
    // browser sent to the background) and with false when it is shown again.
    static void OnVisibilityChange(std::function<void(bool hidden)> handler);
    static bool IsHidden();

    // Browsers start sound only after a user gesture: the page's sound is resumed on the
    // first touch, click or key press (and again after the tab was hidden, if it was
    // suspended meanwhile).
    static void UnlockSoundOnGesture();

    // window.skrivo.<name> = value, read by the page's loading screen and by tests.
    static void Report(std::string_view name, std::string_view value);
    static void Report(std::string_view name, double value);
    // A performance.mark on the page's timeline ("skrivo-first-frame").
    static void Mark(std::string_view name);
    // The page's origin ("https://example.org:8443"), the base of addresses on its own server.
    static std::string Origin();
    // Bytes of the module's memory now (it only grows).
    static double HeapBytes();
};

}  // namespace platform
