/*
 * Turns a pencil entering the volume into an activation event, ignoring other objects and pencils
 * not yet in play.
 */
#include "runner/obstacles/animation_trigger.h"

#include "runner/obstacles/pencil_contact.h"
#include "runner/pencils/pencil.h"

namespace skrivo {

void AnimationTrigger::OnTriggerEnter(platform::Collider& other) {
    const Pencil* pencil = TaggedPencil(other);
    if (pencil != nullptr && IsPencilInPlay(*pencil)) OnActivateEvent.Invoke();
}

}  // namespace skrivo
