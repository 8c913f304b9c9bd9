#pragma once
// Base of everything that gives an object behaviour. The World calls the hooks below in the
// frame order documented in world.h.
//
// Lifecycle, per component:
// - Awake: once, when the component exists on an object that is active in the hierarchy
//   (at AddComponent, or later at the object's first activation). Called for disabled
//   components too.
// - OnEnable / OnDisable: each time the component becomes, or stops being, enabled on an
//   active object. OnEnable follows Awake at once.
// - Start: once, at the beginning of the first frame in which the component is active and
//   enabled, before its first FixedUpdate and Update. A component added during a frame is
//   started (and updated) from the next frame on.
// - FixedUpdate (each physics step), Update, LateUpdate: only while active and enabled and
//   after Start, in the order the components were created.
// - OnDestroy: at the end of the frame in which Destroy was asked for, after OnDisable; only
//   for components that had their Awake.
// Components of objects that have never been active get no calls at all.

#include <cstdint>

#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace platform {

class Collider;
struct Collision;
class Container;
class GameObject;
class Transform;
class World;
namespace detail {
class RoutineRunner;
}  // namespace detail

class Component : public SceneObject {
public:
    Component() = default;
    virtual ~Component();

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True from the moment Destroy was asked for this component or its object.
    bool IsDestroyed() const;

    // Receives the services of the scope the object was created in (templates call it once,
    // before Awake).
    virtual void Inject(Container& container) { (void)container; }

    // Runs the routine now up to its first wait. An inactive or disabled component cannot
    // run routines: the attempt is logged and an empty handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Shorthands for the same calls on GetGameObject(); defined in game_object.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Contacts, called by the physics system after each step.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ones tell the World once that this component has nothing to do in the phase.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class detail::RoutineRunner;

    GameObject* m_gameObject = nullptr;
    uint32_t m_slot = 0;  // index in the World's update list
    uint32_t m_routineCount = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable is still owed
    bool m_destroyRequested = false;
    bool m_destroyed = false;  // OnDestroy ran
};

}  // namespace platform

#include "platform/scene/game_object.h"
