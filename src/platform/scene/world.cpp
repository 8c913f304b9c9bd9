/*
 * Owns the objects of one scene and drives them through the fixed phases of Step. Components sit
 * in a flat array with a parallel array of hook bits, both indexed by the component's slot, and
 * the per-frame hooks walk these arrays. Destroy only queues; the destroy phase runs the teardown
 * hooks, marks objects freed and clears slots, and CompactObjects then closes the gaps. Task
 * continuations reach the newest World of the thread through t_worlds and are resumed in its
 * routine phase. Queues are moved out before they are run, because the code they call may add to
 * them.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/routine_runner.h"

namespace platform {

namespace {

// Worlds alive on this thread, newest last: task continuations go to the newest.
thread_local std::vector<World*> t_worlds;

constexpr double kFixedStepTolerance = 1e-6;
// Continuations that complete further tasks are run in the same phase, up to this many
// passes; anything beyond waits for the next frame rather than hanging this one.
constexpr int kContinuationPasses = 64;

}  // namespace

namespace detail {

void PostContinuation(Continuation c) {
    // Without a World there is no queue, so the continuation runs inside the call that completed
    // the task.
    if (t_worlds.empty()) {
        if (c.frame) {
            c.frame.resume();
        } else if (c.callback) {
            c.callback();
        }
        return;
    }
    World* world = t_worlds.back();
    // Only the newest World is considered. While it is being torn down no further routine phase
    // will come, so the frame is destroyed rather than handed to an older World.
    if (world->m_tearingDown) {
        DropContinuation(c);
        return;
    }
    world->m_continuations.push_back(std::move(c));
}

void SuspendTaskOnWait(coro::coroutine_handle<> frame, const WaitInstruction& wait) {
    if (t_worlds.empty() || t_worlds.back()->m_tearingDown) {
        // Unlike a continuation, a wait cannot be run on the spot. Thrown from await_suspend, the
        // exception surfaces at the co_await inside the task, which ends up faulted unless its
        // body catches it.
        throw std::logic_error("a task waited for frames or seconds with no World running");
    }
    t_worlds.back()->m_routines->AddTaskWait(frame, wait);
}

}  // namespace detail

World::World() : m_routines(std::make_unique<detail::RoutineRunner>(*this)) {
    // From here on this World is the current one. The list is per thread, so a World has to be
    // destroyed on the thread that created it.
    t_worlds.push_back(this);
}

World::~World() {
    // Set before any hook runs: continuations posted by OnDisable or OnDestroy are now dropped.
    // The Destroy phase below also makes Step refuse to run and RemoveSystem leave its entry in
    // place.
    m_tearingDown = true;
    m_phase = FramePhase::Destroy;
    // OnDestroy may create or destroy objects; a few rounds settle it.
    for (int round = 0; round < 8 && !m_rootTransforms.empty(); ++round) {
        // Iterates over a copy because hooks can add or reparent roots. Objects freed by an
        // earlier entry stay allocated until CompactObjects, so their flag can still be read.
        std::vector<Transform*> roots = m_rootTransforms;
        for (Transform* root : roots) {
            if (!root->GetGameObject()->m_freed) DestroyHierarchy(root->GetGameObject());
        }
        CompactObjects();
    }
    m_routines.reset();
    // Moved out first, since destroying a frame runs the destructors of its locals, and those may
    // reach this World again.
    std::vector<detail::Continuation> pending = std::move(m_continuations);
    for (detail::Continuation& c : pending) detail::DropContinuation(c);
    for (SystemEntry& e : m_systems) {
        // Clears the back pointer so that the destructor of a system destroyed after this does not
        // call RemoveSystem on this World.
        if (e.system != nullptr) e.system->m_registeredWorld = nullptr;
    }
    m_systems.clear();
    m_ownedSystems.clear();
    m_objects.clear();
    // Done last: whatever the destructors above post still finds this World, which drops it,
    // instead of running at once or landing in an older World.
    t_worlds.erase(std::remove(t_worlds.begin(), t_worlds.end(), this), t_worlds.end());
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject()->GetWorld() != this) {
        Log::Error(
            "World: \"{0}\" cannot be created under an object of another world; it is made a root object.",
            name);
        parent = nullptr;
    }
    auto object = std::make_unique<GameObject>(GameObject::CreationKey{}, *this, std::move(name));
    GameObject* raw = object.get();
    m_objects.push_back(std::move(object));
    if (parent != nullptr) {
        // Linked directly rather than through SetParent: a new transform starts dirty and has no
        // world values to preserve, and the active state is copied from the parent just below.
        raw->m_transform.m_parent = parent;
        parent->m_children.push_back(&raw->m_transform);
        raw->m_activeInHierarchy = parent->GetGameObject()->IsActiveInHierarchy();
    } else {
        m_rootTransforms.push_back(&raw->m_transform);
        raw->m_activeInHierarchy = true;
    }
    return raw;
}

std::vector<GameObject*> World::GetRootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_rootTransforms.size());
    for (Transform* t : m_rootTransforms) {
        // Freed roots remain in the list until CompactObjects, so they are filtered out here.
        if (!t->GetGameObject()->m_freed) out.push_back(t->GetGameObject());
    }
    return out;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        // Every root with the first name is tried, so "A/B" is found under a second root A when
        // the first has no B. Below the root, Transform::Find follows the first match only.
        for (Transform* root : m_rootTransforms) {
            if (root->GetGameObject()->m_freed || root->GetGameObject()->GetName() != rootName) continue;
            Transform* found = root->Find(nameOrPath.substr(slash + 1));
            if (found != nullptr && found->GetGameObject()->IsActiveInHierarchy())
                return found->GetGameObject();
        }
        return nullptr;
    }
    // A plain name matches at any depth, and the oldest active object wins because m_objects keeps
    // creation order.
    for (const auto& o : m_objects) {
        if (!o->m_freed && o->IsActiveInHierarchy() && o->GetName() == nameOrPath) return o.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : m_objects) {
        if (!o->m_freed && o->IsActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects) {
        if (!o->m_freed && o->IsActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    }
    return out;
}

void World::RegisterComponent(Component* component) {
    component->m_slot = static_cast<uint32_t>(m_components.size());
    m_components.push_back(component);
    // The slot is valid in both arrays from now on. kRunning is not set yet, so RunComponentHook
    // passes over the component until it has been started.
    m_hooks.push_back(kFixedUpdateHook | kUpdateHook | kLateUpdateHook);
}

void World::ActivateComponent(Component* c) {
    // Objects in a dying subtree are refused, so a teardown hook cannot wake a component that is
    // about to be freed.
    if (c->m_destroyed || c->m_gameObject->m_dying) return;
    if (!c->m_awoken) {
        // Set before the call, so that a nested activation from within Awake does not run it
        // twice. Awake does not depend on m_enabled.
        c->m_awoken = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component, deactivated its object or led to
    // its destruction.
    if (c->m_enabled && !c->m_enableCalled && c->m_gameObject->IsActiveInHierarchy() && !c->m_destroyed) {
        c->m_enableCalled = true;
        RefreshRunning(*c);
        // Queued for StartPending before OnEnable runs. If OnEnable disables the component again,
        // StartPending sees m_enableCalled cleared and skips it.
        if (!c->m_started) m_toStart.push_back(c);
        c->OnEnable();
    }
}

void World::RefreshRunning(const Component& c) {
    uint8_t& bits = m_hooks[c.m_slot];
    // kRunning mirrors m_started and m_enableCalled together; call this after changing either, or
    // the frame hooks work from an outdated bit.
    bits = c.m_started && c.m_enableCalled ? bits | kRunning : bits & ~kRunning;
}

void World::DeactivateComponent(Component* c) {
    // Pairs OnDisable with an earlier OnEnable: a component that was not enabled gets neither the
    // hook nor the routine stop below.
    if (!c->m_enableCalled) return;
    c->m_enableCalled = false;
    RefreshRunning(*c);
    m_routines->StopAllOf(c);
    c->OnDisable();
}

void World::Destroy(GameObject* object) {
    // A repeated request is ignored, so an object enters the queue once and m_destroyPending
    // counts it once. The object stays usable until the destroy phase.
    if (object == nullptr || object->m_destroyRequested || object->m_freed) return;
    if (&object->GetWorld() != this) {
        Log::Error("World: \"{0}\" belongs to another world and was not destroyed.", object->GetName());
        return;
    }
    object->m_destroyRequested = true;
    ++m_destroyPending;
    m_destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->m_destroyRequested || component->m_gameObject == nullptr) return;
    component->m_destroyRequested = true;
    m_destroyComponents.push_back(component);
}

void World::Destroy(GameObject* object, float seconds) {
    if (object == nullptr) return;
    // The timer holds a Ref instead of a raw pointer, as the object may be gone when it fires;
    // Destroy ignores null.
    Ref<GameObject> target(object);
    m_scheduler.After(seconds, [this, target] { Destroy(target.Get()); }).Detach();
}

IWorldSystem::~IWorldSystem() {
    if (m_registeredWorld != nullptr) m_registeredWorld->RemoveSystem(this);
}

void World::AddSystem(IWorldSystem* system, int order) {
    if (system == nullptr || system->m_registeredWorld == this) return;
    if (system->m_registeredWorld != nullptr) {
        Log::Error("World: a system cannot run in two worlds; remove it from the other one first.");
        return;
    }
    system->m_registeredWorld = this;
    SystemEntry entry{system, order, m_systemSequence++};
    // Sorted by order, then by registration: systems added with orders 10, 5 and 10 run as the 5,
    // the first 10, the second 10.
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), entry,
                               [](const SystemEntry& a, const SystemEntry& b) {
                                   return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                               });
    m_systems.insert(at, entry);
}

void World::RemoveSystem(IWorldSystem* system) {
    if (system == nullptr || system->m_registeredWorld != this) return;
    system->m_registeredWorld = nullptr;
    for (SystemEntry& e : m_systems) {
        if (e.system == system) {
            // During a frame the entry is only emptied, because erasing it would shift the entries
            // that ForEachSystem is indexing. Step erases it at the end of the frame; an idle
            // World does so right below.
            e.system = nullptr;
            m_systemsRemoved = true;
        }
    }
    if (m_phase == FramePhase::Idle) {
        m_systems.erase(std::remove_if(m_systems.begin(), m_systems.end(),
                                       [](const SystemEntry& e) { return e.system == nullptr; }),
                        m_systems.end());
        m_systemsRemoved = false;
    }
}

template <class F>
void World::ForEachSystem(F&& f) {
    // Indexes, not iterators: a system may add another one while it runs.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (IWorldSystem* s = m_systems[i].system) f(*s);
    }
}

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
    if (owner != nullptr && !owner->IsActiveAndEnabled()) return owner->StartRoutine(std::move(routine));
    return m_routines->Start(std::move(routine), owner);
}

void World::StopRoutine(const RoutineHandle& handle) {
    m_routines->Stop(handle.State());
}

void World::StopRoutinesOf(Component* owner) {
    m_routines->StopAllOf(owner);
}

size_t World::RoutineCount() const {
    return m_routines->Count();
}

void World::PostFromAnyThread(std::function<void()> work) {
    // The lock covers m_posted alone. The work itself runs on the World's thread, in
    // RunContinuations.
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_posted.push_back(std::move(work));
}

void World::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void World::Step(float deltaSeconds) {
    // A nested Step would run phases inside a phase and swap queues that the outer frame is still
    // working through.
    if (m_phase != FramePhase::Idle) {
        Log::Error("World::Step was called from inside a frame; the call is ignored.");
        return;
    }
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) {
        Log::Warning("World::Step: frame time {0} is not valid; 0 is used.", deltaSeconds);
        // The frame still goes through all its phases; only the clocks stand still.
        deltaSeconds = 0.0f;
    }

    float gameDelta = deltaSeconds;
    // The cap comes before the scale and leaves real time alone: a 0.5 s stall with a maximum of
    // 0.1 and a scale of 0.5 gives 0.05 game seconds and 0.5 real ones.
    if (m_time.m_maximumDeltaTime > 0.0f) gameDelta = std::min(gameDelta, m_time.m_maximumDeltaTime);
    gameDelta *= m_time.m_timeScale;
    ++m_time.m_frameCount;
    m_time.m_unscaledDeltaTime = deltaSeconds;
    m_time.m_realTime += deltaSeconds;
    m_time.m_deltaTime = gameDelta;
    m_time.m_gameTime += gameDelta;
    m_scheduler.BeginFrame(m_time);

    m_phase = FramePhase::Input;
    m_input.BeginFrame();
    ForEachSystem([this](IWorldSystem& s) { s.OnFrameBegin(*this); });
    // Runs before the fixed steps and Update, so Start precedes a component's first FixedUpdate,
    // Update and LateUpdate.
    StartPending();

    m_phase = FramePhase::FixedStep;
    RunFixedSteps(gameDelta);

    m_phase = FramePhase::Update;
    RunComponentHook<&Component::Update>(kUpdateHook);
    ForEachSystem([this, gameDelta](IWorldSystem& s) { s.OnUpdate(*this, gameDelta); });

    m_phase = FramePhase::Routines;
    // Timers go first, so that tasks completed by their callbacks continue in this same phase.
    m_scheduler.RunDue();
    RunContinuations();
    m_routines->RunRoutinePhase();
    // Routines and waiting tasks that finished just now complete their awaiters this frame.
    RunContinuations();

    m_phase = FramePhase::Tweens;
    ForEachSystem([this, gameDelta](IWorldSystem& s) { s.OnTweens(*this, gameDelta); });

    m_phase = FramePhase::LateUpdate;
    RunComponentHook<&Component::LateUpdate>(kLateUpdateHook);
    ForEachSystem([this, gameDelta](IWorldSystem& s) { s.OnLateUpdate(*this, gameDelta); });

    m_phase = FramePhase::EndOfFrame;
    m_routines->RunEndOfFramePhase();
    m_scheduler.RunEndOfFrame();
    ForEachSystem([this](IWorldSystem& s) { s.OnEndOfFrame(*this); });

    m_phase = FramePhase::Destroy;
    // After the end-of-frame work, which can still use objects marked for destruction, and before
    // drawing, which no longer meets them.
    RunDestroyQueue();

    m_phase = FramePhase::Draw;
    ForEachSystem([this](IWorldSystem& s) { s.OnDraw(*this); });

    m_phase = FramePhase::Idle;
    // No system pass is running any more, so emptied entries can be erased without disturbing an
    // index.
    if (m_systemsRemoved) {
        m_systems.erase(std::remove_if(m_systems.begin(), m_systems.end(),
                                       [](const SystemEntry& e) { return e.system == nullptr; }),
                        m_systems.end());
        m_systemsRemoved = false;
    }
}

template <void (Component::*Hook)()>
void World::RunComponentHook(HookBits hook) {
    // Indexes, not iterators: a hook may add components, which run from the next frame on.
    for (size_t i = 0; i < m_hooks.size(); ++i) {
        // One byte rejects a component that is not running or lacks this hook, without touching
        // the component itself. Index i stays with its component because compaction happens only
        // in the destroy phase and in the destructor.
        if ((m_hooks[i] & (hook | kRunning)) != (hook | kRunning)) continue;
        Component* c = m_components[i];
        if (c != nullptr && c->m_started && c->m_enableCalled) (c->*Hook)();
    }
}

void World::StartPending() {
    if (m_toStart.empty()) return;
    // Components enabled by a Start wait for the next frame, like ones added mid-frame.
    std::vector<Component*> batch = std::move(m_toStart);
    m_toStart.clear();
    // The batch is in enable order; creation order is what Update follows, so Start does too.
    std::sort(batch.begin(), batch.end(),
              [](const Component* a, const Component* b) { return a->m_slot < b->m_slot; });
    // A component disabled and enabled again before its Start is queued twice. Equal slots are
    // neighbours after the sort, so unique removes the repeat.
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
    for (Component* c : batch) {
        // One that was disabled meanwhile is not lost: m_started is still false, so
        // ActivateComponent queues it again when it is next enabled.
        if (c->m_started || !c->m_enableCalled) continue;
        c->m_started = true;
        RefreshRunning(*c);
        c->Start();
    }
}

void World::RunFixedSteps(float gameDelta) {
    const double step = m_time.m_fixedDeltaTime;
    // The remainder carries over between frames. With a step of 0.02 and frames of 1/60 s, the
    // first frame runs no step and each of the next five runs one: 0.1 s in both counts.
    m_fixedAccumulator += gameDelta;
    // A step of zero would never use up the accumulator, and the loop below would not end.
    if (step <= 0.0) return;
    // While this is set, Time::DeltaTime returns the fixed step, so FixedUpdate code can read the
    // same getter as Update code.
    m_time.m_inFixedStep = true;
    while (m_fixedAccumulator + kFixedStepTolerance >= step) {
        m_fixedAccumulator -= step;
        m_time.m_fixedTime += step;
        RunComponentHook<&Component::FixedUpdate>(kFixedUpdateHook);
        const float fixedDelta = m_time.m_fixedDeltaTime;
        ForEachSystem([this, fixedDelta](IWorldSystem& s) { s.OnFixedStep(*this, fixedDelta); });
    }
    // A step granted by the tolerance can leave a tiny negative rest, which is not charged to the
    // next frame.
    if (m_fixedAccumulator < 0.0) m_fixedAccumulator = 0.0;
    m_time.m_inFixedStep = false;
}

void World::RunContinuations() {
    {
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard<std::mutex> lock(m_postMutex);
            // Swapped out so that the work runs without the lock: it may post again, which would
            // otherwise deadlock. Such new work waits for the next call.
            posted.swap(m_posted);
        }
        for (auto& work : posted) {
            if (work) work();
        }
    }
    for (int pass = 0; pass < kContinuationPasses && !m_continuations.empty(); ++pass) {
        // Each pass runs what the previous one queued. If C awaits B and B awaits A, completing A
        // resumes B in one pass and C in the next.
        std::vector<detail::Continuation> ready = std::move(m_continuations);
        m_continuations.clear();
        for (detail::Continuation& c : ready) {
            if (c.frame) {
                c.frame.resume();
            } else if (c.callback) {
                c.callback();
            }
        }
    }
}

void World::RunDestroyQueue() {
    // Destroy calls made by OnDestroy hooks are carried out in this same phase.
    for (int round = 0; round < 64 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
        std::vector<Component*> components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        // Components go before objects, so one queued on its own is gone before its object's
        // teardown. Those whose object is already dying or freed are left to DestroyHierarchy.
        for (Component* c : components) {
            if (!c->m_gameObject->m_freed && !c->m_gameObject->m_dying) DestroyComponentNow(c);
        }
        std::vector<GameObject*> objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (GameObject* o : objects) {
            if (!o->m_freed && !o->m_dying) DestroyHierarchy(o);
        }
    }
    // Freeing waits until all rounds are over, because queued pointers may still refer to objects
    // that an earlier entry has destroyed.
    CompactObjects();
}

void World::DestroyComponentNow(Component* c) {
    DeactivateComponent(c);
    // Needed for a component that was not enabled, for which DeactivateComponent returned before
    // stopping anything.
    m_routines->StopAllOf(c);
    // OnDestroy pairs with Awake: a component that never woke is removed without it.
    if (c->m_awoken && !c->m_destroyed) {
        c->m_destroyed = true;
        c->OnDestroy();
    }
    // The slot is emptied, not erased, so the slots of the other components stay valid until
    // CompactObjects.
    m_components[c->m_slot] = nullptr;
    m_componentsRemoved = true;
    m_toStart.erase(std::remove(m_toStart.begin(), m_toStart.end(), c), m_toStart.end());
    auto& list = c->m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    // Erasing the owner's pointer frees the component, so it comes after the slot and the start
    // queue have let go of it.
    if (it != list.end()) list.erase(it);
}

void World::DestroyHierarchy(GameObject* root) {
    std::vector<GameObject*> subtree;
    root->VisitSubtree(true, [&subtree](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // The whole subtree is marked before any hook runs, so no hook can activate a component
    // anywhere in it.
    for (GameObject* o : subtree) o->m_dying = true;
    // Every OnDisable before any OnDestroy, parents before children.
    for (GameObject* o : subtree) {
        // Indexed with the size read on each turn, since OnDisable may add components to the list.
        for (size_t i = 0; i < o->m_components.size(); ++i) DeactivateComponent(o->m_components[i].get());
        o->m_activeInHierarchy = false;
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            m_routines->StopAllOf(c);
            if (c->m_awoken && !c->m_destroyed) {
                c->m_destroyed = true;
                c->OnDestroy();
            }
        }
    }

    // Hooks may have added children or components; take the subtree again before freeing.
    subtree.clear();
    root->VisitSubtree(true, [&subtree](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    Transform& rt = root->m_transform;
    if (rt.m_parent != nullptr) {
        std::vector<Transform*>& siblings = rt.m_parent->m_children;
        // Only the top of the subtree is unlinked; the links inside it go away with the objects.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &rt), siblings.end());
        rt.m_parent = nullptr;
    } else {
        // The top level can be long; freed roots leave it in one pass in CompactObjects.
        m_rootsFreed = true;
    }
    for (GameObject* o : subtree) {
        o->m_dying = true;
        // m_freed is tested before it is set below, so each requested object lowers the count
        // once, also when it is freed as part of a parent's subtree.
        if (o->m_destroyRequested && !o->m_freed) --m_destroyPending;
        o->m_freed = true;
        for (const auto& c : o->m_components) {
            m_components[c->m_slot] = nullptr;
            // Only components that have not started can be in the start queue, so the search is
            // spared for the rest.
            if (!c->m_started)
                m_toStart.erase(std::remove(m_toStart.begin(), m_toStart.end(), c.get()), m_toStart.end());
            m_routines->StopAllOf(c.get());
        }
        m_componentsRemoved = true;
    }
    m_objectsFreed = true;
}

void World::CompactObjects() {
    // Must precede the freeing of objects below, as the test reads m_freed through each root's
    // object.
    if (m_rootsFreed) {
        m_rootTransforms.erase(std::remove_if(m_rootTransforms.begin(), m_rootTransforms.end(),
                                              [](const Transform* t) { return t->GetGameObject()->m_freed; }),
                               m_rootTransforms.end());
        m_rootsFreed = false;
    }
    if (m_objectsFreed) {
        // Freed objects go in one pass; their destructors free the components.
        m_objects.erase(
            std::remove_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return o->m_freed; }),
            m_objects.end());
        m_objectsFreed = false;
    }
    if (m_componentsRemoved) {
        // Closes the gaps in both arrays while keeping creation order. With A, empty, C, the
        // component C moves from slot 2 to slot 1 along with its hook bits, and both arrays shrink
        // to 2.
        size_t out = 0;
        for (size_t i = 0; i < m_components.size(); ++i) {
            if (Component* c = m_components[i]) {
                c->m_slot = static_cast<uint32_t>(out);
                m_hooks[out] = m_hooks[i];
                m_components[out++] = c;
            }
        }
        m_components.resize(out);
        m_hooks.resize(out);
        m_componentsRemoved = false;
    }
}

}  // namespace platform
