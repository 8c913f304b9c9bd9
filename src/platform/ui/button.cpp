/*
 * Sends pointer clicks and coded presses through one interactable check.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace platform
