#pragma once
// The game time of each window frame: the real time since the frame before (the first frame
// plays one sixtieth of a second; after a stand-still, minimised or in the background, the
// time is counted from the restart), and a frame that took very long (a dragged window, a
// breakpoint) plays as LongestFrameSeconds, so the scene never jumps.

#include <algorithm>
#include <chrono>

namespace skrivo {

class WindowFrameClock {
public:
    static constexpr float LongestFrameSeconds = 0.1f;

    // The step for the frame about to run.
    float NextStep() {
        const auto now = std::chrono::steady_clock::now();
        const float seconds = m_started ? std::chrono::duration<float>(now - m_last).count() : 1.0f / 60.0f;
        m_last = now;
        m_started = true;
        return std::clamp(seconds, 0.0f, LongestFrameSeconds);
    }
    // The window stood still: the next frame measures from now.
    void Restart() { m_last = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
    bool m_started = false;
};

}  // namespace skrivo
