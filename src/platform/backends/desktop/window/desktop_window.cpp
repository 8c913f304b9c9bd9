/*
 * Owns one SDL window with its OpenGL ES 3.0 context and handles both ends of a frame: events come
 * in through PumpEvents, the finished picture goes out through Present. Without an open window
 * PumpEvents, WaitForEvent, ReadBackBuffer and Present return at once. RefreshSizes reads the
 * window and drawable sizes and passes them to the translator, so it has to run before events are
 * converted. SetFramePacing and Present share the pacing state: the swap interval is tried first,
 * and a steady-clock timer takes over when swaps turn out not to wait.
 */
#include "platform/backends/desktop/window/desktop_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <thread>

#include "platform/backends/desktop/window/sdl_input.h"
#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {

// The translator lives as long as the DesktopWindow itself, while the window and context come and
// go with Open and Close.
struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInputTranslator translator;
};

DesktopWindow::DesktopWindow() : m_sdl(std::make_unique<Sdl>()) {}

bool DesktopWindow::IsOpen() const {
    return m_sdl->window != nullptr;
}

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const WindowOptions& options, std::string* error) {
    // Closing here means that a failure at a later step leaves no half-made window or context
    // behind. The reason is already built from SDL_GetError by then, before the clean-up calls
    // could replace SDL's message.
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        Close();
        return false;
    };
    // Opening again replaces the window and its context, so GL objects made in the old context
    // must be made anew.
    if (m_sdl->window) Close();
    // Fingers are fed as fingers and the mouse as the mouse; SDL's own emulations would
    // double every touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The hint turns high DPI off, hence the inverted value.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, options.highDpi ? "0" : "1");
    // Close leaves video running, so a second Open finds it initialised and does not raise SDL's
    // count for it again.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(Format("SDL video: {0}", SDL_GetError()));
    // With DISPLAY or WAYLAND_DISPLAY naming no running server, SDL falls back to a driver
    // that shows nothing; a window there would run unseen. Only asked for by name is it used.
    if (std::string driver = VideoDriver(); driver == "offscreen" || driver == "dummy") {
        // With SDL_VIDEODRIVER=offscreen the names match and Open goes on. When it is unset or
        // holds anything else, Open fails instead of drawing where nobody can see.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (asked == nullptr || driver != asked)
            return fail(
                Format("no display can be reached (SDL fell back to its '{0}' video driver); "
                       "is the display server of DISPLAY or WAYLAND_DISPLAY running?",
                       driver));
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_sdl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
    if (!m_sdl->window) return fail(Format("SDL window: {0}", SDL_GetError()));
    m_sdl->context = SDL_GL_CreateContext(m_sdl->window);
    if (!m_sdl->context) return fail(Format("OpenGL ES 3.0 context: {0}", SDL_GetError()));
    if (SDL_GL_MakeCurrent(m_sdl->window, m_sdl->context) != 0)
        return fail(Format("SDL_GL_MakeCurrent: {0}", SDL_GetError()));
    // A swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SetFramePacing(options.vsync, options.frameRateCap);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(m_sdl->window);
    // When the display gives no usable figure, m_dpi keeps its earlier value, 160 at first.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) m_dpi = ddpi;
    // There is no Input here; the first PumpEvents hands it the size and DPI.
    RefreshSizes(nullptr);
    Log::Info("Window {0}x{1} ({2}x{3} pixels) on '{4}', {5}.", m_width, m_height, m_drawableWidth,
              m_drawableHeight, VideoDriver(),
              m_vsync ? "vsync" : Format("paced at {0} fps", m_frameRateCap));
    return true;
}

void DesktopWindow::SetFramePacing(bool vsync, int frameRateCap) {
    m_vsync = vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Otherwise an interval set earlier could go on waiting underneath the timer.
    if (!m_vsync) SDL_GL_SetSwapInterval(0);
    m_frameRateCap = std::max(0, frameRateCap);
    // Gives vsync a new trial of QuickSwapsBeforeTimer swaps, and starts the timer's schedule from
    // now so that no time from before the change is owed.
    m_quickSwaps = 0;
    m_nextFrame = std::chrono::steady_clock::now();
}

void DesktopWindow::Close() {
    // The context goes before the window it draws to. Both pointers are then cleared, so a second
    // Close, such as the destructor's after a failed Open, does nothing.
    if (m_sdl->context) SDL_GL_DeleteContext(m_sdl->context);
    if (m_sdl->window) SDL_DestroyWindow(m_sdl->window);
    m_sdl->context = nullptr;
    m_sdl->window = nullptr;
    // SDL's video stays up until the process ends: shutting it down unloads the GL driver,
    // which leaves its allocations behind for leak checkers, and a window may open again.
}

void DesktopWindow::RefreshSizes(Input* input) {
    SDL_GetWindowSize(m_sdl->window, &m_width, &m_height);
    SDL_GL_GetDrawableSize(m_sdl->window, &m_drawableWidth, &m_drawableHeight);
    m_sdl->translator.SetSizes(m_width, m_height, m_drawableWidth, m_drawableHeight);
    if (input) {
        input->SetScreenSize(m_drawableWidth, m_drawableHeight);
        // Scales the DPI from window points to drawable pixels: 96 with a width of 540 and a
        // drawable of 1080 becomes 96 * 2 = 192.
        input->SetDpi(m_dpi * PixelScale());
    }
}

float DesktopWindow::PixelScale() const {
    return m_width > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(m_width) : 1.0f;
}

std::string DesktopWindow::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

bool DesktopWindow::PumpEvents(Input& input) {
    if (!m_sdl->window) return true;
    // Done on each pump, even without a resize event, because `input` may be one that has not been
    // told the sizes yet.
    RefreshSizes(&input);
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Quitting does not end the loop: the rest of the queue is still handled before true is
        // returned.
        if (e.type == SDL_QUIT) {
            quit = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
            quit = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // Refreshing at once lets later events of the same batch be converted with the new
            // size.
            RefreshSizes(&input);
            continue;
        }
        // There is no continue after this switch: a lost focus must still reach the translator,
        // which cancels the touches in progress.
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    m_minimised = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focused = false;
                    break;
                default:
                    break;
            }
        }
        if (m_eventObserver && m_eventObserver(&e)) continue;
        // Repeats of a held key skip the handler and fall through to Feed, which has no case for
        // them.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            if (m_keyHandler) m_keyHandler(SDL_GetKeyName(e.key.keysym.sym));
            continue;
        }
        m_sdl->translator.Feed(e, input);
    }
    return quit;
}

void DesktopWindow::WaitForEvent(int milliseconds) {
    if (!m_sdl->window) return;
    // The null event leaves what arrived in the queue for PumpEvents. Raising the timeout to 1
    // also keeps -1 from meaning an endless wait to SDL.
    SDL_WaitEventTimeout(nullptr, std::max(1, milliseconds));
}

std::shared_ptr<Texture2D> DesktopWindow::ReadBackBuffer() const {
    if (!m_sdl->window || m_drawableWidth <= 0 || m_drawableHeight <= 0) return nullptr;
    std::vector<Color32> pixels(static_cast<size_t>(m_drawableWidth) * static_cast<size_t>(m_drawableHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed without padding, as the vector expects, and OpenGL delivers the bottom row
    // first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_drawableWidth, m_drawableHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto texture = std::make_shared<Texture2D>(m_drawableWidth, m_drawableHeight);
    texture->SetName("Window");
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

void DesktopWindow::Present() {
    if (!m_sdl->window) return;
    SDL_GL_SwapWindow(m_sdl->window);
    if (m_vsync) {
        // A driver may accept a swap interval and not wait (an offscreen or remote display):
        // swaps far quicker than any refresh rate for a while mean the timer paces instead.
        auto now = std::chrono::steady_clock::now();
        // At 60 Hz swaps are about 16 ms apart, so one waiting swap is enough to reset the count
        // to 0.
        m_quickSwaps = now - m_lastSwap < std::chrono::milliseconds(2) ? m_quickSwaps + 1 : 0;
        m_lastSwap = now;
        if (m_quickSwaps < QuickSwapsBeforeTimer) return;
        m_vsync = false;
        // The schedule was not advanced while vsync was on, so it restarts here, and this same
        // frame goes on to be paced by the timer.
        m_nextFrame = now;
        Log::Info("Window: vsync does not wait on '{0}'; frames are paced at {1} fps.", VideoDriver(),
                  m_frameRateCap);
    }
    if (m_frameRateCap <= 0) return;
    auto frame = std::chrono::nanoseconds(1'000'000'000LL / m_frameRateCap);
    // The deadline advances from the last deadline, not from the time of waking. At 60 fps a frame
    // lasts 16,666,666 ns, and waking 1 ms late makes the next wait 1 ms shorter instead of
    // shifting the whole schedule.
    m_nextFrame += frame;
    auto now = std::chrono::steady_clock::now();
    // After a long stall, start counting again instead of rushing to catch up.
    if (m_nextFrame < now - frame) m_nextFrame = now;
    if (m_nextFrame > now) std::this_thread::sleep_until(m_nextFrame);
}

}  // namespace platform
