#pragma once
// The game's desktop window: portrait by default, resizable, high-DPI aware, with an
// OpenGL ES 3.0 context. It feeds the player's mouse and fingers into the scene's Input and
// paces frames (vsync where the driver offers it, else a timer at the frame-rate cap).
//
//   DesktopWindow window;
//   if (!window.Open({}, &error)) ...
//   GlRenderer renderer;                         // needs the window's context, made by Open
//   renderer.Initialize(&error);
//   RenderSystem::Of(world).SetBackend(&renderer);  // the World's draw phase now draws
//   while (!window.PumpEvents(world.GetInput())) {
//       world.Step(dt);
//       window.Present();
//   }
//
// The header keeps SDL to itself, so the composition root can include it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.h"
#include "platform/scene/input.h"

namespace platform {

struct WindowOptions {
    std::string title = "Skrivo";
    int width = 540;  // in the desktop's points; the drawable may have more pixels
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    int frameRateCap = 60;  // used when vsync is off or unavailable; 0 for none
    bool hidden = false;
};

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Creates the window and makes its context current; false with the reason on failure.
    bool Open(const WindowOptions& options, std::string* error = nullptr);
    bool IsOpen() const;
    void Close();

    // Handles every pending event: input goes to `input` (its screen size follows the
    // drawable), development keys to the key handler. Returns true when the player asked
    // to quit (closing the window).
    bool PumpEvents(Input& input);
    // Minimised or without the keyboard focus: the game should stand still and be silent,
    // as a phone's game does in the background, until the window is back.
    bool IsOutOfSight() const { return m_minimised || !m_focused; }
    // Sleeps until an event arrives or `milliseconds` pass (a paused game's frame loop).
    void WaitForEvent(int milliseconds);
    // Shows the frame drawn since the last call, then waits out the rest of the frame when
    // pacing by timer.
    void Present();
    // The back buffer as a texture (call before Present).
    std::shared_ptr<Texture2D> ReadBackBuffer() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int DrawableWidth() const { return m_drawableWidth; }
    int DrawableHeight() const { return m_drawableHeight; }
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float PixelScale() const;
    float Dpi() const { return m_dpi; }
    bool VsyncActive() const { return m_vsync; }
    // Changes the pacing chosen at Open: vsync when the driver offers it, else the timer at
    // `frameRateCap` frames per second (0 for none).
    void SetFramePacing(bool vsync, int frameRateCap);
    std::string VideoDriver() const;

    // Called with SDL's key name ("F1", "R", "Escape") when a key goes down.
    void SetKeyHandler(std::function<void(std::string_view key)> handler) {
        m_keyHandler = std::move(handler);
    }
    // Sees every event first (`sdlEvent` points at an SDL_Event), for tools such as the
    // development console that need the keyboard's text. Returning true keeps the event from
    // the key handler and the Input; quitting and resizing are handled either way.
    using EventObserver = std::function<bool(const void* sdlEvent)>;
    void SetEventObserver(EventObserver observer) { m_eventObserver = std::move(observer); }

private:
    struct Sdl;
    void RefreshSizes(Input* input);

    std::unique_ptr<Sdl> m_sdl;
    std::function<void(std::string_view)> m_keyHandler;
    EventObserver m_eventObserver;
    int m_width = 0, m_height = 0, m_drawableWidth = 0, m_drawableHeight = 0;
    float m_dpi = 160.0f;
    // Swaps in a row that returned at once although vsync is on, before the timer paces.
    static constexpr int QuickSwapsBeforeTimer = 30;

    bool m_vsync = false;
    bool m_minimised = false;
    bool m_focused = true;
    int m_frameRateCap = 60;
    int m_quickSwaps = 0;
    std::chrono::steady_clock::time_point m_lastSwap;
    std::chrono::steady_clock::time_point m_nextFrame;
};

}  // namespace platform
