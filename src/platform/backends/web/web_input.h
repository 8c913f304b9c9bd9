#pragma once
// Turns the browser's touches and mouse into the scene's Input. Positions arrive in CSS
// pixels of the displayed canvas, top-left origin; the Input wants drawable pixels with the
// origin at the bottom-left, so each is scaled by the canvas's pixels per CSS pixel (the
// device pixel ratio, or less when the canvas is capped). Finger ids are small numbers, the
// lowest free one for each new finger (the mouse's included), as phones number them.

#include <map>

#include "platform/scene/input.h"

namespace platform {

class WebInputTranslator {
public:
    // The canvas's displayed size in CSS pixels and its drawing buffer's size in pixels.
    void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

    void TouchBegan(long touchId, double cssX, double cssY, Input& input);
    void TouchMoved(long touchId, double cssX, double cssY, Input& input);
    // A lifted finger and a cancelled one both end the touch where it was last seen.
    void TouchEnded(long touchId, double cssX, double cssY, Input& input);

    // button: 0 left, 1 middle, 2 right, as the DOM numbers them.
    void MouseButton(int button, bool down, double cssX, double cssY, Input& input);
    void MouseMoved(double cssX, double cssY, Input& input);

    // The page went out of sight or lost focus: every finger and button is let go.
    void CancelAll(Input& input);

    Vec2 ToDrawable(double cssX, double cssY) const;
    int ActiveFingers() const { return static_cast<int>(m_fingers.size()) + (m_mouseFinger >= 0 ? 1 : 0); }

private:
    int TakeFingerId() const;

    double m_scaleX = 1, m_scaleY = 1, m_pixelHeight = 1;
    std::map<long, int> m_fingers;
    int m_mouseFinger = -1;
};

}  // namespace platform
