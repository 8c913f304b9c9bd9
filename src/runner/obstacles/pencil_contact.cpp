/*
 * Finds the pencil behind a collider by tag first and component second, and tells pencils in play
 * from those still lying as level items.
 */
#include "runner/obstacles/pencil_contact.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "runner/pencils/pencil.h"

namespace skrivo {

namespace {

constexpr const char* PencilTag = "Pencil";

}  // namespace

Pencil* TaggedPencil(const platform::Collider& collider) {
    const platform::GameObject* tagged = collider.GetGameObject();
    if (!tagged->CompareTag(PencilTag)) {
        const platform::Rigidbody* body = collider.GetAttachedRigidbody();
        // The collider's own tag wins; the body is asked only when that fails.
        if (body == nullptr || !body->GetGameObject()->CompareTag(PencilTag)) return nullptr;
        tagged = body->GetGameObject();
    }
    // The Pencil may sit on a parent of the tagged object.
    return tagged->GetComponentInParent<Pencil>(true);
}

bool IsPencilInPlay(const Pencil& pencil) {
    return pencil.CurrentState() != Pencil::State::LevelItem;
}

}  // namespace skrivo
