#pragma once
// The desktop window and its renderer, as both window runs (the game and the engine
// demonstration) open, step and close them: opened together, stepped frame by frame until the
// window is closed or enough frames were shown, standing still while out of sight, and the last
// frame saved on request.
//
//   WindowSession session;
//   if (int status = session.Open(options, err); status != 0) return status;
//   const int frames = session.Run(world, limit, [&](int frame) {
//       session.Window().Present();
//       return true;  // go on
//   });
//   session.SaveLastFrame(world, "last.png", err);

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/backends/gles/gl_renderer.h"

namespace platform {
class World;
}

namespace skrivo {

class WindowSession {
public:
    // Opens the window and its renderer; 0, or the exit status with the reason written to `err`
    // after `who`: WindowUnavailableStatus when no window can be shown, 1 when it cannot be
    // drawn in.
    int Open(const platform::WindowOptions& options, std::ostream& err, std::string_view who = "skrivo");

    // Steps `world` with the window's clock until the window is closed, `frames` frames were
    // stepped or `afterStep` returns false. `afterStep` gets each frame's number (from 1) and
    // presents the frame when it is to be shown. Returns the frames stepped.
    int Run(platform::World& world, std::optional<int> frames, const std::function<bool(int frame)>& afterStep);

    // Draws the world's last frame again and saves it as a PNG; false (said in `err`) when it
    // cannot be written.
    bool SaveLastFrame(platform::World& world, const std::string& file, std::ostream& err);

    platform::DesktopWindow& Window() { return m_window; }
    platform::GlRenderer& Renderer() { return m_renderer; }

private:
    platform::DesktopWindow m_window;
    platform::GlRenderer m_renderer;
};

}  // namespace skrivo
