/*
 * Reduces touch and mouse input to one pointer for the current frame, with touch taking
 * precedence. While any touch is reported the mouse is not read, so the two are never mixed in one
 * result.
 */
#include "colouring/primary_pointer.h"

#include "platform/scene/input.h"

namespace skrivo {

PrimaryPointer PrimaryPointer::Read(const platform::Input& input) {
    PrimaryPointer pointer;
    if (input.TouchCount() > 0) {
        const platform::Touch& touch = input.GetTouch(0);
        pointer.position = touch.position;
        pointer.down = touch.phase == platform::TouchPhase::Began;
        pointer.up =
            touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
        // Every phase except Ended and Canceled counts as held, so a touch that began this frame
        // is both down and held.
        pointer.held = !pointer.up;
        return pointer;
    }
    pointer.position = input.MousePosition();
    pointer.down = input.GetMouseButtonDown(platform::MouseButton::Left);
    pointer.held = input.GetMouseButton(platform::MouseButton::Left);
    pointer.up = input.GetMouseButtonUp(platform::MouseButton::Left);
    return pointer;
}

}  // namespace skrivo
