/*
 * Opens a window with its renderer, drives a world frame by frame and writes the last frame to a
 * file. Each turn of the loop pumps events into the world's input before stepping it, so a step
 * sees the newest input. Open has to succeed before the other two are used.
 */
#include "app/window_session.h"

#include "app/demo_run.h"
#include "app/window_frame_clock.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace skrivo {

int WindowSession::Open(const platform::WindowOptions& options, std::ostream& err, std::string_view who) {
    std::string why;
    if (!m_window.Open(options, &why)) {
        err << who << ": cannot open the window: " << why << "\n";
        return WindowUnavailableStatus;
    }
    if (!m_renderer.Initialize(&why)) {
        err << who << ": cannot draw in the window: " << why << "\n";
        return 1;
    }
    return 0;
}

int WindowSession::Run(platform::World& world, std::optional<int> frames,
                       const std::function<bool(int frame)>& afterStep) {
    int stepped = 0;
    WindowFrameClock clock;
    while (!frames || stepped < *frames) {
        if (m_window.PumpEvents(world.GetInput())) break;
        // Minimised or in the background the game stands still, as on a phone.
        if (m_window.IsOutOfSight()) {
            m_window.WaitForEvent(100);
            // Without this the first step after a wait would count the whole stand-still and play
            // as the longest frame, 0.1 s. Turns spent waiting do not count towards `frames`.
            clock.Restart();
            continue;
        }
        world.Step(clock.NextStep());
        // Counted before the call, so the first frame is number 1 and a frame whose callback
        // returns false is still in the result.
        if (!afterStep(++stepped)) break;
    }
    return stepped;
}

bool WindowSession::SaveLastFrame(platform::World& world, const std::string& file, std::ostream& err) {
    // The last frame was already presented; draw it again so there is a back buffer to read.
    m_renderer.Render(platform::RenderSystem::Of(world).LastFrame(), m_window.DrawableWidth(),
                      m_window.DrawableHeight());
    auto image = m_window.ReadBackBuffer();
    if (!image || !image->SavePng(file)) {
        err << "skrivo: cannot write the window's frame to '" << file << "'\n";
        return false;
    }
    return true;
}

}  // namespace skrivo
