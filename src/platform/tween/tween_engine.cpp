/*
 * Stores the tweens of a world in reusable slots, gives out handles made of a slot and a
 * generation, and advances the tweens each frame. Update adds the frame time to every running
 * top-level tween, passes the result to GotoTime and kills those that report an end. Killing only
 * marks a tween and queues it; Collect frees the queue at the start and end of Update, so a
 * callback may kill the very tween that is calling it. Tweens put into a sequence keep their slot
 * but leave the running list, and are freed together with the sequence.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/tween/sequence_tween.h"
#include "platform/tween/tween_base.h"

namespace platform {
namespace detail {
namespace {

// Tweens of a single value read through a getter and written through a setter.
template <typename T>
class ValueTween final : public TweenBase {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(to) {}

protected:
    // Runs when the delay has passed, so changes made to the value during the delay are picked up.
    // Without a getter the tween starts from T{}.
    void Startup() override { m_from = m_getter ? m_getter() : T{}; }
    void Render(double progress) override {
        if (m_setter) m_setter(LerpExact(m_from, m_to, static_cast<float>(progress)));
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_from{};
    T m_to{};
};

// Writes straight through the stored address and has no liveness test of its own, so only a link
// can stop it when the owner of the float is destroyed.
class FloatRefTween final : public TweenBase {
public:
    FloatRefTween(float& value, float to) : m_value(&value), m_to(to) {}

protected:
    void Startup() override { m_from = *m_value; }
    void Render(double progress) override {
        *m_value = LerpExact(m_from, m_to, static_cast<float>(progress));
    }

private:
    float* m_value;
    float m_from = 0.0f;
    float m_to;
};

// Needs no Startup: the start value is fixed at construction, whatever happens during the delay.
class FixedValueTween final : public TweenBase {
public:
    FixedValueTween(float from, float to, std::function<void(float)> onValue)
        : m_from(from), m_to(to), m_onValue(std::move(onValue)) {}

protected:
    void Render(double progress) override {
        if (m_onValue) m_onValue(LerpExact(m_from, m_to, static_cast<float>(progress)));
    }

private:
    float m_from;
    float m_to;
    std::function<void(float)> m_onValue;
};

// T is deduced from the getter, the setter and the end value together, so all three must agree on
// exactly the same type.
template <typename T>
std::unique_ptr<TweenBase> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T to,
                                          float duration) {
    auto tween = std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), to);
    tween->m_duration = duration;
    return tween;
}

}  // namespace
}  // namespace detail

using detail::SequenceTween;
using detail::TweenBase;
using detail::TweenStatus;

// ---- TweenHandle ----

TweenBase* TweenHandle::Resolve() const {
    // The anchor is null in a default-made handle; its engine pointer is null once the engine has
    // been destroyed.
    if (!m_anchor || !m_anchor->engine) return nullptr;
    return m_anchor->engine->Find(m_slot, m_generation);
}

bool TweenHandle::IsActive() const {
    const TweenBase* tween = Resolve();
    // A killed tween still resolves until Collect frees its slot, so the flag has to be tested as
    // well.
    return tween && !tween->m_killed;
}

bool TweenHandle::IsPlaying() const {
    const TweenBase* tween = Resolve();
    if (!tween || tween->m_killed) return false;
    // A tween inside a paused sequence does not play either, so the whole chain of parents is
    // searched.
    for (const TweenBase* t = tween; t; t = t->m_parent) {
        if (t->m_paused) return false;
    }
    return true;
}

void TweenHandle::Kill(bool complete) {
    if (TweenBase* tween = Resolve()) m_anchor->engine->Kill(*tween, complete);
}

void TweenHandle::Pause() {
    if (TweenBase* tween = Resolve()) tween->m_paused = true;
}

void TweenHandle::Play() {
    if (TweenBase* tween = Resolve()) tween->m_paused = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (TweenBase* tween = Resolve()) {
        tween->m_ease = ease;
        tween->m_overshoot = overshoot;
        // Progress prefers a curve to a named ease, so a curve left in place would hide the new
        // ease.
        tween->m_curve.reset();
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
    // Copies the curve, so the caller's own may change or go away afterwards.
    if (TweenBase* tween = Resolve()) tween->m_curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (TweenBase* tween = Resolve()) tween->m_delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (TweenBase* tween = Resolve()) {
        // Any negative count becomes -1 (endless), 0 becomes 1, and 3 stays 3.
        tween->m_loops = count < 0 ? -1 : std::max(1, count);
        tween->m_loopType = type;
        // Insert makes the same check when the tween is added; this one covers loops that are set
        // after the tween has joined a sequence.
        if (tween->m_parent && tween->IsInfinite()) {
            Log::Error("Tween: a tween inside a sequence cannot loop for ever; it plays once.");
            tween->m_loops = 1;
        }
    }
    return *this;
}

TweenHandle& TweenHandle::SetClock(TweenClock clock) {
    if (TweenBase* tween = Resolve()) tween->m_clock = clock;
    return *this;
}

TweenHandle& TweenHandle::SetLink(const SceneObject* object) {
    if (TweenBase* tween = Resolve()) {
        // Kept apart from the reference so that "no link" differs from "the linked object is
        // gone". Passing null removes the link.
        tween->m_linked = object != nullptr;
        tween->m_link = Ref<SceneObject>(const_cast<SceneObject*>(object));
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenBase* tween = Resolve()) tween->m_target = target;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenBase* tween = Resolve()) tween->m_onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenBase* tween = Resolve()) tween->m_onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (TweenBase* tween = Resolve()) tween->m_onKill = std::move(callback);
    return *this;
}

float TweenHandle::Duration() const {
    const TweenBase* tween = Resolve();
    return tween ? tween->m_duration : 0.0f;
}

float TweenHandle::Elapsed() const {
    const TweenBase* tween = Resolve();
    return tween ? static_cast<float>(tween->m_elapsed) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenBase* tween = Resolve();
    if (!tween || tween->m_loop < 0) return 0;
    // m_loop is the index of the loop being played, which equals the number of loops finished
    // before it. At the end of 3 loops it is still 2, so completion adds one.
    return static_cast<int>(tween->m_completed ? tween->m_loop + 1 : tween->m_loop);
}

// ---- Sequence ----

SequenceTween* Sequence::ResolveSequence() const {
    // Sequence handles are only ever made by TweenEngine::NewSequence.
    return static_cast<SequenceTween*>(Resolve());
}

namespace {

// Why `child` cannot go into `sequence`, or nothing when it can.
const char* RejectChild(const SequenceTween& sequence, const TweenBase* child) {
    // The order matters: child is tested for null before the later lines read it.
    if (sequence.m_started) return "the sequence is already playing";
    if (!child || child->m_killed) return "the tween is not active";
    if (child->m_parent) return "the tween already belongs to a sequence";
    // A tween still waiting out its delay has not started but already has elapsed time, so both
    // are tested.
    if (child->m_started || child->m_elapsed > 0.0) return "the tween has already started";
    // Walks up from the target sequence. If A holds B, adding A to B finds A among the parents of
    // B and is refused; such a cycle would make KillChildren recurse without end.
    for (const TweenBase* t = &sequence; t; t = t->m_parent) {
        if (t == child) return "a sequence cannot contain itself";
    }
    return nullptr;
}

}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (SequenceTween* sequence = ResolveSequence()) {
        // Only picks the position; Insert does the checks, so appending to a sequence that is
        // already playing is logged and ignored there.
        Insert(static_cast<float>(sequence->End()), tween);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (SequenceTween* sequence = ResolveSequence()) {
        // After a tween placed at 0.5 s, a joined tween is placed at 0.5 s too and the two run
        // side by side.
        Insert(static_cast<float>(sequence->LastStart()), tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    SequenceTween* sequence = ResolveSequence();
    if (!sequence) return *this;
    // Slot numbers mean something only within one engine. A handle from another engine is treated
    // as null, which RejectChild reports as not active.
    TweenBase* child = tween.m_anchor == m_anchor ? tween.Resolve() : nullptr;
    if (const char* reason = RejectChild(*sequence, child)) {
        Log::Error("Tween: cannot add a tween to a sequence: {0}.", reason);
        return *this;
    }
    // An endless child would have no finite length to place on the timeline.
    if (child->IsInfinite()) {
        Log::Error("Tween: a tween inside a sequence cannot loop for ever; it plays once.");
        child->m_loops = 1;
    }
    sequence->AddTween(std::max(0.0f, atSeconds), *child);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceTween* sequence = ResolveSequence();
    if (!sequence) return *this;
    if (sequence->m_started) {
        Log::Error("Tween: cannot add an interval to a sequence: the sequence is already playing.");
        return *this;
    }
    sequence->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceTween* sequence = ResolveSequence()) {
        InsertCallback(static_cast<float>(sequence->End()), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    SequenceTween* sequence = ResolveSequence();
    // An empty callback is dropped without a message and leaves the timeline as it was.
    if (!sequence || !callback) return *this;
    if (sequence->m_started) {
        Log::Error("Tween: cannot add a callback to a sequence: the sequence is already playing.");
        return *this;
    }
    sequence->AddCallback(std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}

// ---- TweenEngine ----

TweenEngine::TweenEngine() : m_anchor(std::make_shared<detail::TweenEngineAnchor>()) {
    // Handles share the anchor rather than pointing at the engine, so they can outlive it.
    m_anchor->engine = this;
}

TweenEngine::~TweenEngine() {
    // Cleared before the members are destroyed, so a handle used by the destructor of something a
    // callback captured already resolves to nothing.
    m_anchor->engine = nullptr;
}

TweenBase* TweenEngine::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= m_slots.size()) return nullptr;
    const Slot& entry = m_slots[slot];
    // The generation rises when a slot is freed. A handle to slot 3, generation 1 therefore finds
    // nothing once the slot has moved on to generation 2, even if a new tween lives there.
    return entry.generation == generation ? entry.tween.get() : nullptr;
}

TweenHandle TweenEngine::Add(std::unique_ptr<TweenBase> tween) {
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& entry = m_slots[slot];
    tween->m_slot = slot;
    tween->m_generation = entry.generation;
    // The tween stays at this address when m_slots grows, since only the owning pointer moves.
    // During Update the new tween goes to m_pending, which keeps m_running from growing under the
    // loop and delays the tween's first step to the next frame.
    TweenBase* raw = tween.get();
    entry.tween = std::move(tween);
    (m_updating ? m_pending : m_running).push_back(raw);
    return TweenHandle(m_anchor, slot, entry.generation);
}

namespace {

// Goes depth first, so the OnKill of a nested tween runs before that of the sequence holding it.
// Children killed earlier are not notified again, because MarkKilled returns at once for them.
void KillChildren(TweenBase& tween) {
    std::vector<TweenBase*> children;
    tween.CollectChildren(children);
    for (TweenBase* child : children) {
        KillChildren(*child);
        child->MarkKilled();
    }
}

}  // namespace

void TweenEngine::Kill(TweenBase& tween, bool complete) {
    if (tween.m_killed) return;
    if (complete) tween.Complete();
    // That nested Kill has also retired the tween. Going on would queue it twice and put its slot
    // on the free list twice.
    if (tween.m_killed) return;  // OnComplete killed it already
    KillChildren(tween);
    tween.MarkKilled();
    // Tweens inside a sequence are freed with it; it skips them from now on.
    if (!tween.m_parent) Retire(tween);
}

// Only queues the tween: Kill may be running inside one of its own callbacks, with GotoTime still
// to return into it.
void TweenEngine::Retire(TweenBase& tween) {
    m_retired.push_back(&tween);
}

void TweenEngine::Collect() {
    // A parent means the tween has been put into a sequence, so it must no longer be advanced as a
    // top-level tween.
    auto gone = [](const TweenBase* t) { return t->m_killed || t->m_parent != nullptr; };
    // Comes before the freeing below, so the running list holds no pointer to a freed tween. The
    // others keep their creation order.
    std::erase_if(m_running, gone);

    // A sequence frees the tweens it holds; a stack keeps deep nesting off the call stack.
    std::vector<TweenBase*> toFree;
    // Works on a local list: if destroying a callback's captures kills another tween, that one is
    // queued in m_retired for the next collection.
    toFree.swap(m_retired);
    while (!toFree.empty()) {
        TweenBase* tween = toFree.back();
        toFree.pop_back();
        // Must come before the reset, since the sequence is what knows its children.
        tween->CollectChildren(toFree);
        Slot& entry = m_slots[tween->m_slot];
        const uint32_t slot = tween->m_slot;
        entry.tween.reset();
        // Makes old handles to this slot stale. On overflow the count skips 0, the generation of a
        // default-made handle.
        if (++entry.generation == 0) entry.generation = 1;
        m_freeSlots.push_back(slot);
    }

    for (TweenBase* tween : m_pending) {
        if (!gone(tween)) m_running.push_back(tween);
    }
    m_pending.clear();
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    // Frees what was killed since the last phase and drops tweens that have since moved into a
    // sequence.
    Collect();
    // A negative frame time counts as zero, so a tween never runs backwards.
    const double gameStep = std::max(0.0f, deltaTime);
    const double realStep = std::max(0.0f, unscaledDeltaTime);

    m_updating = true;
    for (size_t i = 0; i < m_running.size(); ++i) {
        TweenBase& tween = *m_running[i];
        // A callback earlier in this same pass may have killed the tween or put it into a
        // sequence.
        if (tween.m_killed || tween.m_parent) continue;
        // Tested before the pause, so a paused tween whose linked object is gone is still removed.
        if (!tween.IsLinkAlive()) {
            Kill(tween, false);
            continue;
        }
        if (tween.m_paused) continue;
        tween.m_elapsed += tween.m_clock == TweenClock::Unscaled ? realStep : gameStep;
        const double total = tween.TotalDuration();
        // Snaps to the exact total when within the tolerance: with a total of 1.0, an elapsed
        // 0.999995 becomes 1.0 and GotoTime takes its end branch. An infinite total is never
        // reached.
        const double time = tween.m_elapsed >= total - detail::kTweenEndTolerance ? total : tween.m_elapsed;
        const TweenStatus status = tween.GotoTime(time);
        // Covers both Completed and Dead. OnComplete has already run inside GotoTime if it was
        // due, so the kill must not complete the tween again.
        if (status != TweenStatus::Running) Kill(tween, false);
    }
    m_updating = false;
    // Frees the tweens that ended in this phase and moves those made during it to the running list
    // for the next frame.
    Collect();
}

int TweenEngine::KillTweensOf(const void* target, bool complete) {
    // Untagged tweens have a null target, so without this test a null argument would match all of
    // them.
    if (!target) return 0;
    // Gathered first because callbacks run by Kill may add tweens and so reallocate m_slots. The
    // search covers slots, not the running list, so tweens inside sequences are found too.
    std::vector<TweenBase*> matches;
    for (const Slot& entry : m_slots) {
        if (entry.tween && !entry.tween->m_killed && entry.tween->m_target == target)
            matches.push_back(entry.tween.get());
    }
    for (TweenBase* tween : matches) Kill(*tween, complete);
    // Counts the matches found at the start, including any that the callback of an earlier one
    // killed in the meantime.
    return static_cast<int>(matches.size());
}

bool TweenEngine::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(m_slots.begin(), m_slots.end(), [target](const Slot& entry) {
        return entry.tween && !entry.tween->m_killed && entry.tween->m_target == target;
    });
}

int TweenEngine::KillAll(bool complete) {
    // Only top-level tweens are listed and counted; those inside sequences are killed along with
    // them. A sequence of 3 tweens adds 1 here but 4 to ActiveCount.
    std::vector<TweenBase*> roots;
    for (TweenBase* tween : m_running) {
        if (!tween->m_killed && !tween->m_parent) roots.push_back(tween);
    }
    for (TweenBase* tween : m_pending) {
        if (!tween->m_killed && !tween->m_parent) roots.push_back(tween);
    }
    for (TweenBase* tween : roots) Kill(*tween, complete);
    return static_cast<int>(roots.size());
}

int TweenEngine::ActiveCount() const {
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& entry) {
        return entry.tween && !entry.tween->m_killed;
    }));
}

TweenHandle TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                            float duration) {
    return Add(detail::MakeValueTween(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenEngine::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                            float duration) {
    return Add(detail::MakeValueTween(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenEngine::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                            float duration) {
    return Add(detail::MakeValueTween(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenEngine::To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 endValue,
                            float duration) {
    return Add(detail::MakeValueTween(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                            float duration) {
    return Add(detail::MakeValueTween(std::move(getter), std::move(setter), endValue, duration));
}

TweenHandle TweenEngine::To(float& value, float endValue, float duration) {
    auto tween = std::make_unique<detail::FloatRefTween>(value, endValue);
    tween->m_duration = duration;
    return Add(std::move(tween));
}

TweenHandle TweenEngine::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    auto tween = std::make_unique<detail::FixedValueTween>(from, to, std::move(onValue));
    tween->m_duration = duration;
    return Add(std::move(tween));
}

Sequence TweenEngine::NewSequence() {
    // The tween behind a Sequence is always a SequenceTween, which the cast in ResolveSequence
    // relies on.
    return Sequence(Add(std::make_unique<SequenceTween>()));
}

TweenHandle TweenEngine::DelayedCall(float seconds, std::function<void()> callback) {
    Sequence sequence = NewSequence();
    // The callback sits at the end of the interval, so with 2 seconds it fires when the sequence
    // reaches 2.0. It follows the game clock unless the returned handle is switched to unscaled
    // time.
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
    // Returned as a plain handle, which keeps the anchor, slot and generation and so still
    // controls the whole sequence.
    return sequence;
}

}  // namespace platform
