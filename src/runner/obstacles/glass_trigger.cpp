#include "runner/obstacles/glass_trigger.h"

#include "runner/obstacles/pencil_contact.h"
#include "runner/pencils/pencil.h"

namespace skrivo {

void GlassTrigger::OnTriggerEnter(platform::Collider& other) {
    // A pencil lying on the track inside the volume is not the runner arriving.
    const Pencil* pencil = TaggedPencil(other);
    if (pencil != nullptr && IsPencilInPlay(*pencil)) OnActivateEvent.Invoke();
}

}  // namespace skrivo
