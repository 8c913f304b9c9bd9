/*
 * Ties a component to its owner and the World: transform and World are reached through the owning
 * object, and changes of the enabled flag and routine requests are passed on to the World. The
 * default per-frame hooks report themselves as idle, so an override that calls the base version
 * would report its own phase as having nothing to do.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform {

Component::~Component() = default;

void Component::FixedUpdate() {
    GetWorld().DropHook(*this, World::kFixedUpdateHook);
}

void Component::Update() {
    GetWorld().DropHook(*this, World::kUpdateHook);
}

void Component::LateUpdate() {
    GetWorld().DropHook(*this, World::kLateUpdateHook);
}

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return m_gameObject->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject != nullptr && m_gameObject->IsActiveInHierarchy();
}

bool Component::IsDestroyed() const {
    return m_destroyRequested || (m_gameObject != nullptr && m_gameObject->IsDestroyed());
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // The flag changes before the World is told, so hooks run from there already read the new
    // state.
    m_enabled = enabled;
    if (m_gameObject == nullptr) return;
    World& world = m_gameObject->GetWorld();
    if (enabled) {
        world.ActivateComponent(this);
    } else {
        world.DeactivateComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // This also fails for a component without an owner, so GetWorld below has an object to ask.
    if (!IsActiveAndEnabled()) {
        Log::Error("A routine cannot start on \"{0}\": the component is disabled or its object is inactive.",
                   m_gameObject != nullptr ? m_gameObject->GetName() : std::string("?"));
        return {};
    }
    return GetWorld().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (m_gameObject != nullptr) GetWorld().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (m_gameObject != nullptr) GetWorld().StopRoutinesOf(this);
}

}  // namespace platform
