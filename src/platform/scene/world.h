#pragma once
// The World owns every object of a running game and runs its frames. One Step is one frame:
//
//   1. Input      Input::BeginFrame, then systems' OnFrameBegin; then Start of the components
//                 that are active and enabled and have not started yet.
//   2. Physics    while a fixed step (0.02 s of game time) is due: every component's
//                 FixedUpdate, then systems' OnFixedStep (the physics system simulates and
//                 calls the contact hooks there). Time::DeltaTime() reads the fixed step.
//   3. Update     every component's Update, then systems' OnUpdate.
//   4. Routines   due scheduler callbacks (timers, intervals, next frame), cross-thread posts
//                 and task continuations, then routines whose wait is over, then the task
//                 continuations those released.
//   5. Tweens     systems' OnTweens.
//   6. Late       every component's LateUpdate, then systems' OnLateUpdate.
//   7. End        routines waiting for the end of the frame, end-of-frame callbacks, then
//                 systems' OnEndOfFrame.
//   8. Destroy    objects and components whose Destroy was asked for this frame: OnDisable,
//                 then OnDestroy, then they are freed and every Ref to them reads empty.
//   9. Draw       systems' OnDraw.
//
// Systems of one phase run in ascending `order`, then in the order they were added.
// Everything here is main-thread only except PostFromAnyThread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/input.h"
#include "platform/scene/routine.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/task.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace platform {

class World;

namespace detail {
class RoutineRunner;
}  // namespace detail

// A piece of engine machinery that runs in the frame phases (physics, tweens, rendering).
// A system belongs to at most one World at a time and leaves it when it is destroyed.
class IWorldSystem {
public:
    IWorldSystem() = default;
    IWorldSystem(const IWorldSystem&) = delete;
    IWorldSystem& operator=(const IWorldSystem&) = delete;
    virtual ~IWorldSystem();
    World* GetRegisteredWorld() const { return m_registeredWorld; }

    virtual void OnFrameBegin(World& world) { (void)world; }
    virtual void OnFixedStep(World& world, float fixedDeltaTime) { (void)world, (void)fixedDeltaTime; }
    virtual void OnUpdate(World& world, float deltaTime) { (void)world, (void)deltaTime; }
    virtual void OnTweens(World& world, float deltaTime) { (void)world, (void)deltaTime; }
    virtual void OnLateUpdate(World& world, float deltaTime) { (void)world, (void)deltaTime; }
    virtual void OnEndOfFrame(World& world) { (void)world; }
    virtual void OnDraw(World& world) { (void)world; }

private:
    friend class World;
    World* m_registeredWorld = nullptr;
};

enum class FramePhase {
    Idle,
    Input,
    FixedStep,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    EndOfFrame,
    Destroy,
    Draw
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. A new object is active; under an inactive parent it is not active in the
    // hierarchy until the parent is.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the destroy phase of this frame; asked for between frames, to the next
    // frame's, and from an OnDestroy hook, to the same phase. Destroying an object destroys
    // the children it has at that time. Asking twice is harmless; nullptr is ignored.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys after `seconds` of game time, unless the object is gone by then.
    void Destroy(GameObject* object, float seconds);

    // Top-level objects in sibling order, inactive ones included.
    std::vector<GameObject*> GetRootObjects() const;
    size_t ObjectCount() const { return m_objects.size(); }
    // The first active object with this name, or path "Root/Child/Grandchild".
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // In creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components) {
            if (c == nullptr || (!includeInactive && !c->m_gameObject->IsActiveInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components) {
            if (c == nullptr || (!includeInactive && !c->m_gameObject->IsActiveInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    // Frames.
    void Step(float deltaSeconds);
    // Steps `frames` frames of `deltaSeconds` each: the headless driver of tests and tools.
    void StepFrames(int frames, float deltaSeconds);
    FramePhase CurrentPhase() const { return m_phase; }

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    const Input& GetInput() const { return m_input; }
    Scheduler& GetScheduler() { return m_scheduler; }

    // Systems. Added ones are not owned; one destroyed before the World removes itself.
    // A system already in another World is refused with a logged error.
    void AddSystem(IWorldSystem* system, int order = 0);
    void RemoveSystem(IWorldSystem* system);
    // Owned ones live until the World is destroyed, after its objects.
    template <class T>
    requires std::is_base_of_v<IWorldSystem, T> T& AddSystem(std::unique_ptr<T> system, int order = 0) {
        T& ref = *system;
        m_ownedSystems.push_back(std::move(system));
        AddSystem(&ref, order);
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const SystemEntry& e : m_systems) {
            if (auto* t = dynamic_cast<T*>(e.system)) return t;
        }
        return nullptr;
    }

    // Routines. With no owner a routine runs until it ends or the World is destroyed.
    RoutineHandle StartRoutine(Routine routine, Component* owner = nullptr);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Component* owner);
    size_t RoutineCount() const;

    // Thread-safe: runs `work` on the main thread in the next routine phase.
    void PostFromAnyThread(std::function<void()> work);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void detail::PostContinuation(detail::Continuation c);
    friend void detail::SuspendTaskOnWait(coro::coroutine_handle<> frame, const WaitInstruction& wait);

    struct SystemEntry {
        IWorldSystem* system;
        int order;
        uint64_t sequence;
    };

    // Which per-frame hooks a component still gets called. Every hook is assumed overridden
    // until the base (empty) one runs once and clears its bit; kRunning mirrors "started and
    // enabled on an active object". The frame loops walk this byte array and touch only the
    // components that do work in the phase.
    enum HookBits : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kRunning = 8 };
    void DropHook(const Component& component, HookBits hook) { m_hooks[component.m_slot] &= ~hook; }
    void RefreshRunning(const Component& component);
    // Runs `hook` on every started, enabled component that still has it, in creation order.
    template <void (Component::*Hook)()>
    void RunComponentHook(HookBits hook);

    void RegisterComponent(Component* component);
    // Awake if it never had it, then OnEnable when it is enabled on an active object.
    void ActivateComponent(Component* component);
    // OnDisable when OnEnable is owed one; its routines stop first.
    void DeactivateComponent(Component* component);
    void StartPending();
    void RunFixedSteps(float gameDelta);
    void RunContinuations();
    void RunDestroyQueue();
    void DestroyHierarchy(GameObject* root);
    void DestroyComponentNow(Component* component);
    void CompactObjects();
    template <class F>
    void ForEachSystem(F&& f);

    Time m_time;
    Input m_input;
    Scheduler m_scheduler;
    FramePhase m_phase = FramePhase::Idle;

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_rootTransforms;  // sibling order of the top level
    std::vector<Component*> m_components;      // creation order; nullptr for removed ones
    std::vector<uint8_t> m_hooks;              // HookBits of m_components, index by index
    bool m_componentsRemoved = false;
    bool m_objectsFreed = false;
    bool m_rootsFreed = false;
    std::vector<Component*> m_toStart;

    std::vector<GameObject*> m_destroyObjects;
    // Objects whose Destroy was asked for and that are not freed yet: while none are,
    // GameObject::IsDestroyed need not walk the parents.
    size_t m_destroyPending = 0;
    std::vector<Component*> m_destroyComponents;

    std::vector<SystemEntry> m_systems;
    std::vector<std::unique_ptr<IWorldSystem>> m_ownedSystems;
    uint64_t m_systemSequence = 0;
    bool m_systemsRemoved = false;

    std::unique_ptr<detail::RoutineRunner> m_routines;
    std::vector<detail::Continuation> m_continuations;
    std::mutex m_postMutex;
    std::vector<std::function<void()>> m_posted;

    double m_fixedAccumulator = 0.0;
    bool m_tearingDown = false;
};

}  // namespace platform
