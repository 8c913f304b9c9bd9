/*
 * Maps browser touches and the left mouse button onto small finger ids and feeds them to the
 * Input, along with mouse positions and buttons, in drawable pixels. An id stays taken from the
 * touch's Began to its Ended, or until CancelAll drops them all. Events use the scales last stored
 * by SetSizes, so it has to run whenever the canvas changes size.
 */
#include "platform/backends/web/web_input.h"

#include <algorithm>
#include <set>

namespace platform {

void WebInputTranslator::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    // The floor of 1 keeps a canvas collapsed to zero CSS size from dividing by zero.
    m_scaleX = pixelWidth / std::max(1.0, cssWidth);
    m_scaleY = pixelHeight / std::max(1.0, cssHeight);
    m_pixelHeight = std::max(1, pixelHeight);
}

Vec2 WebInputTranslator::ToDrawable(double cssX, double cssY) const {
    // With 400x300 CSS pixels over an 800x600 buffer both scales are 2, so (10, 20) becomes (20,
    // 600 - 40) = (20, 560).
    return {static_cast<float>(cssX * m_scaleX), static_cast<float>(m_pixelHeight - cssY * m_scaleY)};
}

int WebInputTranslator::TakeFingerId() const {
    // Touches and the mouse share one id space: with 0 and 2 in use, the next finger gets 1.
    std::set<int> used;
    for (const auto& [touch, id] : m_fingers) used.insert(id);
    if (m_mouseFinger >= 0) used.insert(m_mouseFinger);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

void WebInputTranslator::TouchBegan(long touchId, double cssX, double cssY, Input& input) {
    if (m_fingers.count(touchId)) return;
    int id = TakeFingerId();
    m_fingers[touchId] = id;
    input.FeedTouch(id, TouchPhase::Began, ToDrawable(cssX, cssY));
}

void WebInputTranslator::TouchMoved(long touchId, double cssX, double cssY, Input& input) {
    auto it = m_fingers.find(touchId);
    // A touch that never began here, or was dropped by CancelAll, has no entry and is ignored.
    if (it != m_fingers.end()) input.FeedTouch(it->second, TouchPhase::Moved, ToDrawable(cssX, cssY));
}

void WebInputTranslator::TouchEnded(long touchId, double cssX, double cssY, Input& input) {
    auto it = m_fingers.find(touchId);
    if (it == m_fingers.end()) return;
    input.FeedTouch(it->second, TouchPhase::Ended, ToDrawable(cssX, cssY));
    m_fingers.erase(it);
}

void WebInputTranslator::MouseButton(int button, bool down, double cssX, double cssY, Input& input) {
    // The DOM numbers the middle button 1 and the right one 2; the Input the other way round.
    int mapped = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
    if (mapped < 0) return;
    Vec2 p = ToDrawable(cssX, cssY);
    input.FeedMousePosition(p);
    input.FeedMouseButton(mapped, down);
    if (mapped != 0) return;
    // A repeated press without a release keeps the finger it already has instead of taking a
    // second one.
    if (down && m_mouseFinger < 0) {
        m_mouseFinger = TakeFingerId();
        input.FeedTouch(m_mouseFinger, TouchPhase::Began, p);
    } else if (!down && m_mouseFinger >= 0) {
        input.FeedTouch(m_mouseFinger, TouchPhase::Ended, p);
        m_mouseFinger = -1;
    }
}

void WebInputTranslator::MouseMoved(double cssX, double cssY, Input& input) {
    Vec2 p = ToDrawable(cssX, cssY);
    input.FeedMousePosition(p);
    if (m_mouseFinger >= 0) input.FeedTouch(m_mouseFinger, TouchPhase::Moved, p);
}

void WebInputTranslator::CancelAll(Input& input) {
    input.CancelAll();
    m_fingers.clear();
    m_mouseFinger = -1;
}

}  // namespace platform
