#pragma once
// How the screen's frames are paced, for the start-up to set: the window hands in its own; a
// headless run has none.

namespace skrivo {

class IFramePacing {
public:
    virtual ~IFramePacing() = default;
    // On: each frame waits for the display's refresh. Off: frames follow the target rate.
    virtual void SetVSync(bool on) = 0;
    // Frames per second when vsync is off; 0 leaves them unpaced.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

}  // namespace skrivo
