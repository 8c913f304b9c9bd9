/*
 * Turns SDL mouse and finger events into touches and mouse input, with positions in drawable
 * pixels. Fingers and the held left button draw their ids from one shared pool, kept in m_fingers
 * and m_mouseFinger. SetSizes must run before Feed, since the conversions use the sizes it stores.
 */
#include "platform/backends/desktop/window/sdl_input.h"

#include <set>

namespace platform {

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because FromWindow divides by the window size and a window may report 0.
    m_windowWidth = static_cast<float>(std::max(1, windowWidth));
    m_windowHeight = static_cast<float>(std::max(1, windowHeight));
    m_drawableWidth = static_cast<float>(std::max(1, drawableWidth));
    m_drawableHeight = static_cast<float>(std::max(1, drawableHeight));
}

Vec2 SdlInputTranslator::FromWindow(int x, int y) const {
    float sx = m_drawableWidth / m_windowWidth, sy = m_drawableHeight / m_windowHeight;
    // The half moves to the pixel's centre before scaling. With a 540x960 window and a 1080x1920
    // drawable, the click (0, 0) becomes (1, 1919).
    return {(static_cast<float>(x) + 0.5f) * sx, m_drawableHeight - (static_cast<float>(y) + 0.5f) * sy};
}

Vec2 SdlInputTranslator::FromNormalised(float x, float y) const {
    // SDL measures fingers from 0 to 1 down from the top: y 0.25 on a height of 1920 gives 1440.
    return {x * m_drawableWidth, (1.0f - y) * m_drawableHeight};
}

int SdlInputTranslator::TakeFingerId() {
    std::set<int> used;
    for (const auto& [sdl, id] : m_fingers) used.insert(id);
    // With fingers on 0 and 2 and the mouse on 1 the next id is 3; once finger 0 lifts it is 0
    // again.
    if (m_mouseFinger >= 0) used.insert(m_mouseFinger);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

bool SdlInputTranslator::Feed(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // already fed as a finger
            Vec2 p = FromWindow(e.motion.x, e.motion.y);
            input.FeedMousePosition(p);
            // The mouse moves a touch only while the left button holds one; otherwise just the
            // pointer position changes.
            if (m_mouseFinger >= 0) input.FeedTouch(m_mouseFinger, TouchPhase::Moved, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            // Other buttons, such as the side ones, are consumed without being fed.
            if (button < 0) return true;
            Vec2 p = FromWindow(e.button.x, e.button.y);
            input.FeedMousePosition(p);
            input.FeedMouseButton(button, down);
            if (button == 0) {
                // A second press without a release starts no second touch, and a release after a
                // lost focus ends none, because the touch was already cancelled.
                if (down && m_mouseFinger < 0) {
                    m_mouseFinger = TakeFingerId();
                    input.FeedTouch(m_mouseFinger, TouchPhase::Began, p);
                } else if (!down && m_mouseFinger >= 0) {
                    input.FeedTouch(m_mouseFinger, TouchPhase::Ended, p);
                    m_mouseFinger = -1;
                }
            }
            return true;
        }
        case SDL_FINGERDOWN: {
            if (m_fingers.count(e.tfinger.fingerId)) return true;
            int id = TakeFingerId();
            m_fingers[e.tfinger.fingerId] = id;
            input.FeedTouch(id, TouchPhase::Began, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // A finger forgotten after a lost focus may still move; without an entry it is ignored
            // until it goes down again.
            if (it != m_fingers.end())
                input.FeedTouch(it->second, TouchPhase::Moved, FromNormalised(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            if (it != m_fingers.end()) {
                input.FeedTouch(it->second, TouchPhase::Ended, FromNormalised(e.tfinger.x, e.tfinger.y));
                // Frees the id for the next finger, after the Ended touch has used it.
                m_fingers.erase(it);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The matching releases may never arrive once the focus is gone, so Input and both
                // id records are emptied together.
                input.CancelAll();
                m_fingers.clear();
                m_mouseFinger = -1;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace platform
