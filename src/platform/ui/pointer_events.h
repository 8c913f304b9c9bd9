#pragma once
// What interface components receive when a finger presses, releases, clicks or drags them.
// The UiSystem finds the receiver by walking up from the topmost element under the finger to
// the first object that has an enabled component implementing the handler in question.

#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace platform {

class GameObject;

struct PointerEventData {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // since the previous frame
    Vec2 pressPosition;  // where the finger went down
    Ref<GameObject> hit;         // the topmost element under the finger now (may be empty)
    Ref<GameObject> pressed;     // the object that received the press
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that received the press, wherever the finger is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and a release on the same receiver, with no drag of another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// The finger moved onto or off the receiver while down (phones have no hovering).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// Dragging starts once the finger has moved past the system's drag threshold, or on its first
// movement for receivers that do not use the threshold (sliders follow the finger at once).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace platform
