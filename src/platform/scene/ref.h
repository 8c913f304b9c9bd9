#pragma once
// Weak handles to scene objects. Ref<T> reads empty once the object it names has been
// destroyed, which happens at the end of the frame in which Destroy() was asked for: until
// then the object stays usable and every Ref to it still answers it.
//
//   Ref<Pencil> pencil(p);
//   ...
//   if (Pencil* alive = pencil.Get()) alive->Broke(1.0f);
//
// A Ref can be declared, copied, tested and compared with only a forward declaration of T;
// making one from a pointer needs T complete.

#include <cstdint>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {

// Shared between an object and the Refs that name it; outlives the object while Refs exist.
struct Liveness {
    uint32_t refs = 0;
    bool alive = true;
};

inline void Retain(Liveness* l) {
    if (l != nullptr) ++l->refs;
}
// Out of line: once inlined into loops over Refs, g++ 12 reports false use-after-free alarms.
void DeleteLiveness(Liveness* l);
inline void Release(Liveness* l) {
    if (l != nullptr && --l->refs == 0) DeleteLiveness(l);
}

}  // namespace detail

// Base of everything a Ref can name: GameObject, Transform and every Component.
class SceneObject {
public:
    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The shared liveness record, made on first request so objects nobody refers to pay
    // nothing for it.
    detail::Liveness* AcquireLiveness() const {
        if (m_liveness == nullptr) {
            m_liveness = new detail::Liveness();
            m_liveness->refs = 1;  // the object's own reference
        }
        return m_liveness;
    }

protected:
    ~SceneObject() { MarkDead(); }
    // Every Ref to this object reads empty from now on.
    void MarkDead() {
        if (m_liveness != nullptr) {
            m_liveness->alive = false;
            detail::Release(m_liveness);
            m_liveness = nullptr;
        }
    }

private:
    mutable detail::Liveness* m_liveness = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): `Ref<X> r = nullptr;`
    explicit Ref(T* object) { Reset(object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_object(other.m_object), m_liveness(other.m_liveness) {  // NOLINT
        detail::Retain(m_liveness);
    }
    Ref(const Ref& other) : m_object(other.m_object), m_liveness(other.m_liveness) {
        detail::Retain(m_liveness);
    }
    Ref(Ref&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)),
          m_liveness(std::exchange(other.m_liveness, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            detail::Retain(other.m_liveness);
            detail::Release(m_liveness);
            m_object = other.m_object;
            m_liveness = other.m_liveness;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            detail::Release(m_liveness);
            m_object = std::exchange(other.m_object, nullptr);
            m_liveness = std::exchange(other.m_liveness, nullptr);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }
    ~Ref() { detail::Release(m_liveness); }

    // Points at `object` (nullptr for none).
    void Reset(T* object) {
        detail::Liveness* next = nullptr;
        if (object != nullptr) {
            next = static_cast<const SceneObject*>(object)->AcquireLiveness();
            detail::Retain(next);
        }
        detail::Release(m_liveness);
        m_liveness = next;
        m_object = object;
    }

    // The object, or nullptr when there is none or it has been destroyed.
    T* Get() const { return IsAlive() ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }

    // Two Refs are equal when they name the same live object, or are both empty; a Ref to a
    // destroyed object equals an empty one, as it reads the same.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator==(const T* object) const { return Get() == object; }

private:
    template <class U>
    friend class Ref;

    bool IsAlive() const { return m_liveness != nullptr && m_liveness->alive; }

    T* m_object = nullptr;
    detail::Liveness* m_liveness = nullptr;
};

}  // namespace platform
