/*
 * Turns a point of a tween's own time into one progress value, passes it to the virtual Render and
 * fires the callbacks. GotoTime takes off the delay, splits the rest into a loop number and a
 * position in that loop, mirrors the position on backward yoyo loops and eases it through
 * Progress. m_loop and m_completed carry over between calls, so a change of loop is noticed and
 * OnComplete is not repeated while the time stays at the end. Callbacks may kill the tween, so
 * m_killed is read again after each render.
 */
#include "platform/tween/tween_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::detail {

double TweenBase::TotalDuration() const {
    // Tested before the loop count, so an endless tween of zero length still ends. Otherwise a
    // delay of 0.2, a duration of 0.5 and 3 loops give 1.7.
    if (m_duration <= 0.0f) return m_delay;
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(m_delay) + static_cast<double>(m_duration) * std::max(1, m_loops);
}

double TweenBase::Progress(double normalisedTime) const {
    if (m_curve) {
        const float from = m_curve->StartTime();
        const float to = m_curve->EndTime();
        return m_curve->Evaluate(from + (to - from) * static_cast<float>(normalisedTime));
    }
    // Linear stays in double to keep a sequence's timeline precise; the other eases go through
    // float.
    if (m_ease == Ease::Linear) return std::clamp(normalisedTime, 0.0, 1.0);
    return EvaluateEase(m_ease, static_cast<float>(normalisedTime), m_overshoot);
}

void TweenBase::RenderAndNotify(double progress) {
    Render(progress);
    if (m_onUpdate && !m_killed) m_onUpdate();
}

TweenStatus TweenBase::GotoTime(double time) {
    if (!IsLinkAlive() || !IsTargetAlive()) return TweenStatus::Dead;

    const double total = TotalDuration();
    const bool atEnd = time >= total;
    if (atEnd) time = total;
    double t = time - m_delay;
    if (t < 0.0) {
        // Still waiting: untouched unless a parent sequence rewinds it to its start.
        if (!m_started) return TweenStatus::Running;
        t = 0.0;
    }
    if (!m_started) {
        m_started = true;
        Startup();
    }

    const int loops = std::max(1, m_loops);
    int64_t loop = 0;
    double local = 1.0;
    if (m_duration > 0.0f) {
        if (atEnd && m_loops >= 0) {
            // Computed rather than divided: the last frame must land exactly on the end.
            loop = loops - 1;
        } else {
            // With a duration of 0.5, t = 1.2 gives q = 2.4, so loop 2 at local 0.4.
            const double q = t / m_duration;
            loop = static_cast<int64_t>(std::floor(q));
            local = q - static_cast<double>(loop);
            // Rounding can lift q to the loop count just before the end.
            if (m_loops >= 0 && loop >= loops) {
                loop = loops - 1;
                local = 1.0;
            }
        }
    }

    if (RendersLoopEnds() && m_loop >= 0 && loop != m_loop) {
        RenderAndNotify(Progress(IsForward(m_loop) ? 1.0 : 0.0));
        if (m_killed) return TweenStatus::Running;
        if (m_loopType == LoopType::Restart) RestartLoop();
    }
    m_loop = loop;

    const double u = IsForward(loop) ? local : 1.0 - local;
    RenderAndNotify(Progress(u));
    if (m_killed) return TweenStatus::Running;

    if (atEnd && m_loops >= 0) {
        if (!m_completed) {
            m_completed = true;
            if (m_onComplete) m_onComplete();
            return TweenStatus::Completed;
        }
        return TweenStatus::Running;
    }
    m_completed = false;
    return TweenStatus::Running;
}

void TweenBase::MarkKilled() {
    if (m_killed) return;
    m_killed = true;
    if (m_onKill) {
        // Moved out first: the callback may drop the last owner of what it captured.
        auto onKill = std::move(m_onKill);
        m_onKill = nullptr;
        onKill();
    }
}

TweenStatus TweenBase::Complete() {
    if (!IsInfinite()) return GotoTime(TotalDuration());
    if (!IsLinkAlive() || !IsTargetAlive()) return TweenStatus::Dead;
    if (!m_started) {
        m_started = true;
        Startup();
    }
    // Always the forward end, even if a yoyo loop was running backwards.
    RenderAndNotify(Progress(1.0));
    if (m_killed) return TweenStatus::Running;
    m_completed = true;
    if (m_onComplete) m_onComplete();
    return TweenStatus::Completed;
}

}  // namespace platform::detail
