/*
 * Keeps an object's own active flag and its place in the hierarchy combined into one effective
 * state, and passes each change of that state to the World for every component, then down to the
 * children. Adding a component to an active object activates it through the same World call, so
 * hooks can run inside both SetActive and AddComponent.
 */
#include "platform/scene/game_object.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform {

GameObject::GameObject(CreationKey, World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(this) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object and its transform still exist.
    while (!m_components.empty()) m_components.pop_back();
}

bool GameObject::IsDestroyed() const {
    // A zero count answers at once and saves the walk; otherwise one marked ancestor is enough.
    if (m_world->m_destroyPending == 0) return false;
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
        if (o->m_destroyRequested) return true;
    }
    return false;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject \"{0}\": layer {1} is out of range 0..31; the layer stays {2}.", m_name, layer,
                   m_layer);
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const Transform* parent = m_transform.GetParent();
    // A root counts as having an active parent. Under an inactive parent the combined state stays
    // false, so only m_activeSelf changes and no hooks run.
    RefreshActive(parent == nullptr || parent->GetGameObject()->IsActiveInHierarchy());
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf && !m_dying;
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // Hooks may add components, reparent children or flip this object again: work on
    // snapshots and stop as soon as the state this pass is applying no longer holds.
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (m_activeInHierarchy != now) return;
        Component* c = m_components[i].get();
        if (now) {
            m_world->ActivateComponent(c);
        } else {
            m_world->DeactivateComponent(c);
        }
    }
    // Iterates over a copy because a hook that reparents a child changes m_children during the
    // loop.
    std::vector<Transform*> children = m_transform.m_children;
    for (Transform* child : children) {
        if (m_activeInHierarchy != now) return;
        // An earlier hook may have moved this child under another parent, whose state now decides
        // for it.
        if (child->m_parent != &m_transform) continue;
        child->GetGameObject()->RefreshActive(now);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr) return nullptr;
    if (component->m_gameObject != nullptr) throw std::logic_error("component already belongs to an object");
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    // Owner and list entry are set before the World hears of the component, so its Awake can
    // already reach the object and its other components.
    m_world->RegisterComponent(raw);
    if (m_activeInHierarchy) m_world->ActivateComponent(raw);
    return raw;
}

}  // namespace platform
