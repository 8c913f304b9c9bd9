#pragma once
// A thing in the scene: a name, an active flag, a layer and a tag, its Transform (place and
// hierarchy) and the components that give it behaviour. Objects are made and destroyed only
// through their World.
//
// To fill a hierarchy before any of it wakes up, build it under an inactive root and activate
// the root when it is complete: Awake and OnEnable then run with every field in place (this is
// how templates are instantiated).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace platform {

class World;

class GameObject : public SceneObject {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    // Only the World holds the key: see World::CreateGameObject.
    GameObject(CreationKey, World& world, std::string name);
    ~GameObject();

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Deactivating disables every component below (OnDisable) and stops their routines;
    // activating enables them again (Awake first for those that never had it).
    void SetActive(bool active);
    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }

    // Layers 0..31; other values are refused with a logged error.
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    World& GetWorld() const { return *m_world; }
    // True from the moment Destroy was asked for this object or one of its parents.
    bool IsDestroyed() const;

    // Adds a component; Awake and OnEnable run now when the object is active in the hierarchy.
    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Components waiting for destruction at the end of the frame are still found, like the
    // objects themselves. Searches below an object are depth first, the object itself first;
    // without includeInactive only objects active in the hierarchy are searched.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn<T>(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&out](const GameObject& o) {
            o.CollectOwn<T>(out);
            return true;
        });
        return out;
    }
    // The object itself first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
            if (includeInactive || o->m_activeInHierarchy) o->CollectOwn<T>(out);
        }
        return out;
    }

    size_t ComponentCount() const { return m_components.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < m_components.size() ? m_components[index].get() : nullptr;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Calls visit(object) depth first until it returns false.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_activeInHierarchy) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : m_transform.m_children) {
            if (!child->GetGameObject()->VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }
    const GameObject* ParentObject() const {
        return m_transform.m_parent != nullptr ? m_transform.m_parent->GetGameObject() : nullptr;
    }
    // Recomputes the hierarchy flag below this object and runs the hooks it implies.
    void RefreshActive(bool parentActive);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyRequested = false;
    bool m_dying = false;  // its destruction is under way: it can no longer be activated
    bool m_freed = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace platform
