#pragma once
// A pool of copies of a prototype element, made under the prototype's parent when the pool
// runs dry and kept (inactive) when returned: the coins of the fly-to-counter effect, the
// icons of a list. T is a component of the prototype's root (or Transform for plain objects).
//
//   ImagePool coins(m_coinProto, cloner);
//   platform::Image* coin = coins.Rent();  ...  coins.Return(coin);

#include <type_traits>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "ui/object_cloner.h"

namespace skrivo {

template <typename T>
class ComponentPool {
public:
    ComponentPool(T* proto, ObjectCloner cloner) : m_proto(proto), m_cloner(std::move(cloner)) {}

    // An active instance: a returned one, else a new copy of the prototype; nullptr when the
    // prototype is gone or cannot be copied.
    T* Rent() {
        while (!m_free.empty()) {
            platform::Ref<T> item = m_free.back();
            m_free.pop_back();
            if (T* alive = item.Get()) {
                ObjectOf(*alive).SetActive(true);
                return alive;
            }
        }
        T* proto = m_proto.Get();
        if (proto == nullptr) return nullptr;
        platform::GameObject& source = ObjectOf(*proto);
        platform::GameObject* copy = m_cloner.Clone(source, source.GetTransform().GetParent());
        if (copy == nullptr) return nullptr;
        copy->SetActive(true);
        ++m_created;
        return Find(*copy);
    }

    // Deactivates the instance and keeps it for the next Rent.
    void Return(T* item) {
        if (item == nullptr) return;
        ObjectOf(*item).SetActive(false);
        m_free.emplace_back(item);
    }

    size_t CountInactive() const { return m_free.size(); }
    size_t CreatedCount() const { return m_created; }

private:
    static platform::GameObject& ObjectOf(T& item) { return *item.GetGameObject(); }
    static T* Find(platform::GameObject& object) {
        if constexpr (std::is_same_v<T, platform::Transform>) {
            return &object.GetTransform();
        } else {
            return object.GetComponent<T>();
        }
    }

    platform::Ref<T> m_proto;
    ObjectCloner m_cloner;
    std::vector<platform::Ref<T>> m_free;
    size_t m_created = 0;
};

// The two forms in use: plain scene objects and image elements.
using GameObjectPool = ComponentPool<platform::Transform>;
using ImagePool = ComponentPool<platform::Image>;

}  // namespace skrivo
