#pragma once
// The clocks of one World: frame time, game time (scaled), real time (unscaled) and the
// fixed physics step. The World advances them; everything else only reads them.

#include <cstdint>

namespace platform {

// Float frame times do not add up exactly: a callback or a wait this close to due is due.
inline constexpr double kDueTolerance = 1e-6;

// The frame of the runs that step time by hand (headless, offscreen, the bot): 1/60 s.
inline constexpr float kSteppedFrameSeconds = 1.0f / 60.0f;

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    // Seconds of game time of this frame (the fixed step while physics steps run).
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    // Seconds of real time of this frame, untouched by the time scale.
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // Game seconds since the World began, at the start of this frame.
    float GameTime() const { return static_cast<float>(m_gameTime); }
    double GameTimeAsDouble() const { return m_gameTime; }
    // Game seconds that the physics steps have covered.
    float FixedTime() const { return static_cast<float>(m_fixedTime); }
    // Real seconds since the World began.
    float RealTimeSinceStartup() const { return static_cast<float>(m_realTime); }
    double RealTimeAsDouble() const { return m_realTime; }
    float TimeScale() const { return m_timeScale; }
    // Negative scales are treated as 0: time never runs backwards.
    void SetTimeScale(float scale) { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    // Frames begun so far; 1 during the first frame.
    int64_t FrameCount() const { return m_frameCount; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    bool InFixedStep() const { return m_inFixedStep; }

    // Upper bound of a frame's game delta in seconds, so that one long stall does not run a
    // burst of physics steps; 0 (the default) leaves frames as they come.
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { m_maximumDeltaTime = seconds > 0.0f ? seconds : 0.0f; }

private:
    friend class World;

    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = kDefaultFixedDeltaTime;
    float m_timeScale = 1.0f;
    float m_maximumDeltaTime = 0.0f;
    double m_gameTime = 0.0;
    double m_fixedTime = 0.0;
    double m_realTime = 0.0;
    int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

}  // namespace platform
