#pragma once
// The inside of a tween, for the tween kinds of this library: how a tween turns a point of
// its own time (delay, loops, yoyo, easing) into one progress value that its kind renders.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace platform::detail {

// Seconds by which a tween may fall short of its end and still count as finished: float frame
// times such as 0.1 do not add up exactly.
inline constexpr double kTweenEndTolerance = 1e-5;

enum class TweenStatus { Running, Completed, Dead };

class TweenBase {
public:
    virtual ~TweenBase() = default;

    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;
    bool IsInfinite() const { return m_loops < 0 && m_duration > 0.0f; }
    // Puts the tween at `time` of its own timeline (0 .. TotalDuration) and calls OnUpdate,
    // and OnComplete when the end is reached for the first time.
    TweenStatus GotoTime(double time);
    // Jumps to the end (the forward end for endless loops) and calls OnComplete.
    TweenStatus Complete();
    bool IsLinkAlive() const { return !m_linked || static_cast<bool>(m_link); }
    // The tweens a sequence holds.
    virtual void CollectChildren(std::vector<TweenBase*>& out) const { (void)out; }
    // Marks the tween stopped and calls OnKill once; the engine frees it later.
    void MarkKilled();

    // Settings.
    float m_delay = 0.0f;
    float m_duration = 0.0f;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = kDefaultEase;
    float m_overshoot = kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> m_curve;
    TweenClock m_clock = TweenClock::Game;
    const void* m_target = nullptr;
    bool m_linked = false;
    Ref<SceneObject> m_link;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onKill;

    // State.
    double m_elapsed = 0.0;
    int64_t m_loop = -1;  // loop last rendered, -1 before the first render
    bool m_started = false;
    bool m_completed = false;
    bool m_killed = false;
    bool m_paused = false;
    TweenBase* m_parent = nullptr;  // the sequence that owns it
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;

protected:
    // Reads the start values; called once, when the tween first renders.
    virtual void Startup() {}
    // Shows the tween at `progress` (eased, 0 at the start, 1 at the end, may overshoot).
    // Double so that a sequence maps its timeline back to seconds without drift.
    virtual void Render(double progress) = 0;
    // Sequences must finish a loop (its remaining callbacks) before the next one begins.
    virtual bool RendersLoopEnds() const { return false; }
    // Called between two Restart loops of a tween that renders its loop ends.
    virtual void RestartLoop() {}
    // False when the object the tween writes to is gone.
    virtual bool IsTargetAlive() const { return true; }

private:
    double Progress(double normalisedTime) const;
    bool IsForward(int64_t loop) const { return m_loopType != LoopType::Yoyo || loop % 2 == 0; }
    void RenderAndNotify(double progress);
};

// Unclamped a + (b - a) * t that returns exactly b at t == 1 (easing may overshoot).
inline float LerpExact(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Vec2 LerpExact(Vec2 a, Vec2 b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Vec3 LerpExact(Vec3 a, Vec3 b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Vec4 LerpExact(Vec4 a, Vec4 b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}
inline Color LerpExact(Color a, Color b, float t) {
    if (t == 1.0f) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform::detail
