/*
 * Plays child tweens, callbacks and gaps as one tween. The Add methods append items and extend the
 * end; Render turns progress into a timeline position and sweeps there from the last one, forwards
 * or backwards. m_position remembers how far the sweep got, which decides what has already been
 * passed.
 */
#include "platform/tween/sequence_tween.h"

#include <algorithm>

namespace platform::detail {

void SequenceTween::Extend(double end) {
    m_end = std::max(m_end, end);
    m_duration = static_cast<float>(m_end);
}

void SequenceTween::AddTween(double start, TweenBase& tween) {
    tween.m_parent = this;
    m_items.push_back({start, &tween, {}});
    m_lastStart = start;
    Extend(start + tween.TotalDuration());
}

void SequenceTween::AddCallback(double start, std::function<void()> callback) {
    m_items.push_back({start, nullptr, std::move(callback)});
    m_lastStart = start;
    Extend(start);
}

// A gap stores no item; it only moves the end, and a negative length counts as 0.
void SequenceTween::AddInterval(double seconds) {
    m_lastStart = m_end;
    Extend(m_end + std::max(0.0, seconds));
}

void SequenceTween::CollectChildren(std::vector<TweenBase*>& out) const {
    for (const Item& item : m_items) {
        if (item.tween) out.push_back(item.tween);
    }
}

void SequenceTween::Render(double progress) {
    const double position = progress * m_end;
    if (position >= m_position) {
        Forward(m_position, position);
    } else {
        Backward(m_position, position);
    }
    if (!m_killed) m_position = position;
}

void SequenceTween::Forward(double from, double to) {
    for (size_t i = 0; i < m_items.size() && !m_killed; ++i) {
        Item& item = m_items[i];
        if (item.callback) {
            // The range excludes `from` and includes `to`, so a callback on a frame boundary runs
            // once. Starting from -1 lets one at time 0 run.
            if (item.start > from && item.start <= to) item.callback();
            continue;
        }
        TweenBase& child = *item.tween;
        if (child.m_killed) continue;
        const double childTotal = child.TotalDuration();
        // A child jumped over in one step still gets its final state: with start 1 and length 2, a
        // step from 0.5 to 5 sends it to time 2.
        if (to < item.start || from >= item.start + childTotal) continue;
        if (child.GotoTime(std::min(to - item.start, childTotal)) == TweenStatus::Dead) child.MarkKilled();
    }
}

void SequenceTween::Backward(double from, double to) {
    // Reverse order lets the earliest child write last, so its start state stands when several
    // share a target.
    for (size_t i = m_items.size(); i-- > 0 && !m_killed;) {
        Item& item = m_items[i];
        if (!item.tween || item.tween->m_killed) continue;
        TweenBase& child = *item.tween;
        const double childTotal = child.TotalDuration();
        if (to > item.start + childTotal || from <= item.start) continue;
        if (child.GotoTime(std::max(0.0, to - item.start)) == TweenStatus::Dead) child.MarkKilled();
    }
}

void SequenceTween::RestartLoop() {
    Backward(m_position, 0.0);
    // Back before the start, so callbacks at time 0 run again in the next loop.
    m_position = -1.0;
}

}  // namespace platform::detail
