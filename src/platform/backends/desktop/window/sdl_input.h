#pragma once
// Turns SDL's mouse, finger and window events into the scene's Input: the left mouse button
// acts as one finger, real fingers are fed as they come, and every position is converted to
// drawable pixels with the origin at the bottom-left. Finger ids are small numbers, the
// lowest free one for each new finger (the mouse's included), as phones number them.

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/scene/input.h"

namespace platform {

class SdlInputTranslator {
public:
    // The window's size in SDL's coordinates (points) and in drawable pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Feeds one event; returns true when the event was one of the translator's.
    bool Feed(const SDL_Event& event, Input& input);
    int ActiveFingers() const { return static_cast<int>(m_fingers.size()) + (m_mouseFinger >= 0 ? 1 : 0); }

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;
    int TakeFingerId();

    float m_windowWidth = 1, m_windowHeight = 1, m_drawableWidth = 1, m_drawableHeight = 1;
    std::map<SDL_FingerID, int> m_fingers;
    int m_mouseFinger = -1;
};

}  // namespace platform
