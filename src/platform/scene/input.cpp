/*
 * Turns raw touch and mouse events into a state that stays fixed for a whole frame. The Feed
 * methods and CancelAll only queue; BeginFrame clears last frame's edges, then replays the queue
 * through ApplyTouch and ApplyMouseButton, which return false for an event that has to wait.
 * Waiting events become the start of the next queue, ahead of anything fed later. Screen size and
 * safe area bypass the queue and change at once.
 */
#include "platform/scene/input.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {

// Guards the shifts by button number; the three bits 0 to 2 of each mouse mask are the ones in
// use.
bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

}  // namespace

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : m_touches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    // Button 2 held alone makes the mask 4, and 4 >> 2 & 1 gives 1. An unsupported button reads as
    // not pressed.
    return ValidButton(button) && (m_mouseHeld >> button & 1u) != 0;
}
bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && (m_mouseDown >> button & 1u) != 0;
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && (m_mouseUp >> button & 1u) != 0;
}

Rect Input::SafeArea() const {
    if (!m_hasSafeArea)
        return Rect{0, 0, static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
    return m_safeArea;
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    m_pending.push_back(Event{EventKind::Touch, fingerId, phase, false, position});
}

void Input::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        Log::Warning("Input: mouse button {0} is not supported and was ignored.", button);
        return;
    }
    // For a button event only the id and the down flag matter; phase and position are fillers that
    // ApplyMouseButton does not read.
    m_pending.push_back(Event{EventKind::MouseButton, button, TouchPhase::Began, down, m_mousePosition});
}

void Input::FeedMousePosition(Vec2 position) {
    m_pending.push_back(Event{EventKind::MousePosition, 0, TouchPhase::Moved, false, position});
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Input: screen size {0}x{1} ignored.", width, height);
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
    // Clips the stored area again, so it cannot reach past a screen that has become smaller.
    if (m_hasSafeArea) SetSafeArea(m_safeArea);
}

void Input::SetSafeArea(Rect area) {
    if (area.width <= 0 || area.height <= 0) {
        m_hasSafeArea = false;
        return;
    }
    const float w = static_cast<float>(m_screenWidth);
    const float h = static_cast<float>(m_screenHeight);
    // Clips the corners rather than the size. On a 1080x1920 screen, an area at (0, 100) sized
    // 1200x1900 has its far corner at (1200, 2000), which becomes (1080, 1920) and leaves
    // 1080x1820.
    const float x0 = Clamp(area.x, 0.0f, w), y0 = Clamp(area.y, 0.0f, h);
    const float x1 = Clamp(area.x + area.width, 0.0f, w), y1 = Clamp(area.y + area.height, 0.0f, h);
    m_safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
    // An area wholly outside the screen clips to zero width or height, and SafeArea then falls
    // back to the whole screen.
    m_hasSafeArea = m_safeArea.width > 0 && m_safeArea.height > 0;
}

void Input::CancelAll() {
    // Queued presses and touches are dropped, so a finger whose Began was still waiting never
    // appears. Mouse positions stay, as they leave nothing held.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [](const Event& e) { return e.kind != EventKind::MousePosition; }),
                    m_pending.end());
    // The cancellations are queued too, so game code sees Canceled and the button releases as
    // ordinary edges in the next frame. Touches already ended are skipped because BeginFrame
    // removes them anyway.
    for (const Touch& t : m_touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            m_pending.push_back(Event{EventKind::Touch, t.fingerId, TouchPhase::Canceled, false, t.position});
        }
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        if (GetMouseButton(b))
            m_pending.push_back(Event{EventKind::MouseButton, b, TouchPhase::Began, false, m_mousePosition});
    }
}

// A finger (or button) shows at most one edge per frame; an event that would be a second
// edge, and everything queued after it, waits for the next frame so order is kept.
bool Input::ApplyTouch(const Event& e, std::vector<int>& edged) {
    auto it =
        std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    const bool hadEdge = std::find(edged.begin(), edged.end(), e.id) != edged.end();
    switch (e.phase) {
        case TouchPhase::Began:
            if (it != m_touches.end()) {
                // The id already had an edge this frame, for example an Ended that must stay
                // visible; the new Began waits until that touch has been removed.
                if (hadEdge) return false;
                // A finger id reused without an end: treat it as a new touch.
                it->phase = TouchPhase::Began;
                it->position = e.position;
                it->deltaPosition = Vec2{};
            } else {
                m_touches.push_back(Touch{e.id, TouchPhase::Began, e.position, Vec2{}});
            }
            edged.push_back(e.id);
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == m_touches.end()) return true;  // a move of a finger we never saw go down
            // The end must remain the last thing this frame shows for the finger.
            if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return false;
            // Several moves in one frame add up: from x 540 to 550 and then to 560 gives 10 + 10 =
            // 20.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Only Stationary is promoted. A finger that goes down and moves in the same frame
            // keeps Began, so its start is not hidden.
            if (it->phase == TouchPhase::Stationary && it->deltaPosition != Vec2{})
                it->phase = TouchPhase::Moved;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == m_touches.end()) return true;
            // In a tap within one frame, Began has already used the edge, so Ended is deferred and
            // shows in the next frame.
            if (hadEdge) return false;
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = e.phase;
            edged.push_back(e.id);
            return true;
    }
    return true;
}

bool Input::ApplyMouseButton(const Event& e, uint8_t& edged) {
    const uint8_t bit = static_cast<uint8_t>(1u << e.id);
    const bool held = (m_mouseHeld & bit) != 0;
    // A repeated press or a release of a button that is not held is consumed without creating an
    // edge.
    if (held == e.down) return true;  // no change
    // A press and release in one frame: the press sets the held and down bits, and the release
    // waits here. Next frame it clears the held bit and sets the up bit.
    if ((edged & bit) != 0) return false;
    edged |= bit;
    if (e.down) {
        m_mouseHeld |= bit;
        m_mouseDown |= bit;
    } else {
        m_mouseHeld &= static_cast<uint8_t>(~bit);
        m_mouseUp |= bit;
    }
    return true;
}

void Input::BeginFrame() {
    // Ended and canceled touches have been visible for one full frame by now. They must go before
    // the queue is replayed, so that a deferred Began with the same id starts a fresh touch.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    m_touches.end());
    for (Touch& t : m_touches) {
        // Surviving fingers start as Stationary with no movement; a finger without events this
        // frame stays that way.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{};
    }
    // Only the edges are cleared; m_mouseHeld carries over until a release is applied.
    m_mouseDown = 0;
    m_mouseUp = 0;

    // Each finger and the mouse are separate streams: when one has to wait for the next
    // frame, its later events wait too (so they stay in order), the others go on.
    std::vector<int> edgedFingers;
    std::vector<int> blockedFingers;
    uint8_t edgedButtons = 0;
    bool mouseBlocked = false;
    std::vector<Event> deferred;
    for (const Event& e : m_pending) {
        switch (e.kind) {
            case EventKind::Touch:
                if (std::find(blockedFingers.begin(), blockedFingers.end(), e.id) != blockedFingers.end() ||
                    !ApplyTouch(e, edgedFingers)) {
                    blockedFingers.push_back(e.id);
                    deferred.push_back(e);
                }
                break;
            case EventKind::MouseButton:
                // One flag covers the whole mouse, so a waiting release of one button also holds
                // back later events of the others.
                if (mouseBlocked || !ApplyMouseButton(e, edgedButtons)) {
                    mouseBlocked = true;
                    deferred.push_back(e);
                }
                break;
            case EventKind::MousePosition:
                // Positions wait behind a deferred button event, so that the click is still seen
                // where it happened and not where the pointer went afterwards.
                if (mouseBlocked) {
                    deferred.push_back(e);
                } else {
                    m_mousePosition = e.position;
                    m_mousePresent = true;
                }
                break;
        }
    }
    m_pending = std::move(deferred);
}

}  // namespace platform
