#pragma once
// Tweens: values, transforms and sequences animated over game time by the TweenEngine, a
// world system ticked in the tween phase (after routines, before late update).
//
//   DoMove(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
//
// Timing. A tween advances by the frame time of every tween phase it lives through (the
// phase of the frame in which it was created included, unless it was created by another
// tween's callback during that phase; then it starts with the next frame). It completes on
// the frame on which its elapsed time reaches delay + duration x loops (within 10 us, so
// that ten 0.1 s frames finish a 1 s tween): that frame applies exactly the end value and
// then calls OnComplete once. Start values are read when the delay has passed, so a tween
// appended to a sequence starts from wherever the previous one left the object.
//
// A tween bound to a scene object (transform tweens are bound to their transform
// automatically, others through SetLink) dies silently, without OnComplete, once that object
// is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace platform {

class TweenEngine;

namespace detail {
class TweenBase;
class SequenceTween;
struct TweenEngineAnchor {
    TweenEngine* engine = nullptr;
};
}  // namespace detail

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // every second loop runs backwards
};

// Which clock drives a tween.
enum class TweenClock {
    Game,      // scaled by the time scale; stops while the game is paused with a zero scale
    Unscaled,  // real frame time, for interface animation during a pause
};

// A weak handle to a tween. It reads inactive once the tween completed or was killed, and
// stays safe to use after the tween (or even the engine) is gone. The setters are meant for
// the frame on which the tween is made; they return the handle for chaining.
class TweenHandle {
public:
    TweenHandle() = default;

    // True until the tween completes or is killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active and not paused.
    bool IsPlaying() const;
    // Stops the tween. With `complete` it first jumps to its end (sequences run their remaining
    // callbacks) and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // The curve maps normalised time (its key range stretched over the duration) to progress.
    TweenHandle& SetEase(const AnimationCurve& curve);
    TweenHandle& SetDelay(float seconds);
    // count -1 loops for ever; 0 and 1 both mean a single run.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle& SetClock(TweenClock clock);
    TweenHandle& SetUnscaledTime(bool unscaled = true) {
        return SetClock(unscaled ? TweenClock::Unscaled : TweenClock::Game);
    }
    // Dies with the object, component or transform (silently, no OnComplete).
    TweenHandle& SetLink(const SceneObject* object);
    // Tag used by TweenEngine::KillTweensOf; transform tweens are tagged with their transform.
    TweenHandle& SetTarget(const void* target);
    TweenHandle& OnComplete(std::function<void()> callback);
    // After every step that changed the value.
    TweenHandle& OnUpdate(std::function<void()> callback);
    // When the tween stops for any reason: completed, killed, its object destroyed.
    TweenHandle& OnKill(std::function<void()> callback);

    // Length of one loop, without the delay.
    float Duration() const;
    // Seconds since the tween started, delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const TweenHandle& other) const {
        return m_anchor == other.m_anchor && m_slot == other.m_slot && m_generation == other.m_generation;
    }

private:
    friend class TweenEngine;
    friend class Sequence;
    TweenHandle(std::shared_ptr<detail::TweenEngineAnchor> anchor, uint32_t slot, uint32_t generation)
        : m_anchor(std::move(anchor)), m_slot(slot), m_generation(generation) {}
    detail::TweenBase* Resolve() const;

    std::shared_ptr<detail::TweenEngineAnchor> m_anchor;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// A timeline of tweens, intervals and callbacks played as one tween. Tweens put into a
// sequence must not have started; they belong to it from then on (their handles stay valid,
// killing one removes it from the timeline). Build the whole timeline on the frame it is made.
// A sequence is not eased unless asked (Linear), so its parts keep their own easing.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last item added (tween, interval or callback).
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        TweenHandle::SetEase(ease, overshoot);
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& curve) {
        TweenHandle::SetEase(curve);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        TweenHandle::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        TweenHandle::SetLoops(count, type);
        return *this;
    }
    Sequence& SetClock(TweenClock clock) {
        TweenHandle::SetClock(clock);
        return *this;
    }
    Sequence& SetUnscaledTime(bool unscaled = true) {
        TweenHandle::SetUnscaledTime(unscaled);
        return *this;
    }
    Sequence& SetLink(const SceneObject* object) {
        TweenHandle::SetLink(object);
        return *this;
    }
    Sequence& SetTarget(const void* target) {
        TweenHandle::SetTarget(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        TweenHandle::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        TweenHandle::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback) {
        TweenHandle::OnKill(std::move(callback));
        return *this;
    }

private:
    friend class TweenEngine;
    explicit Sequence(TweenHandle handle) : TweenHandle(std::move(handle)) {}
    detail::SequenceTween* ResolveSequence() const;
};

// Owns and advances every tween of a world.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // One tween phase: game-clock tweens advance by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Value tweens through a getter and a setter; the start value is read when the delay ends.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration);
    TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                   float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue,
                   float duration);
    TweenHandle To(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 endValue,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                   float duration);
    // A float owned elsewhere; it must outlive the tween (link the tween to its owner).
    TweenHandle To(float& value, float endValue, float duration);
    // From a fixed start value to an end value, delivered to a callback on every step.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);

    Sequence NewSequence();
    // Calls `callback` once after `seconds`.
    TweenHandle DelayedCall(float seconds, std::function<void()> callback);

    // Kills every tween tagged with `target` (see TweenHandle::SetTarget); returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int KillAll(bool complete = false);
    // Tweens alive, those inside sequences included.
    int ActiveCount() const;

    // Takes a tween built by one of the tween factories of this library.
    TweenHandle Add(std::unique_ptr<detail::TweenBase> tween);

private:
    friend class TweenHandle;
    friend class Sequence;
    struct Slot {
        std::unique_ptr<detail::TweenBase> tween;
        uint32_t generation = 1;
    };

    detail::TweenBase* Find(uint32_t slot, uint32_t generation) const;
    void Kill(detail::TweenBase& tween, bool complete);
    void Retire(detail::TweenBase& tween);
    void Collect();

    std::shared_ptr<detail::TweenEngineAnchor> m_anchor;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    std::vector<detail::TweenBase*> m_running;  // top-level tweens in creation order
    std::vector<detail::TweenBase*> m_pending;  // made during Update, start next frame
    std::vector<detail::TweenBase*> m_retired;  // stopped, freed at the next collection
    bool m_updating = false;
};

}  // namespace platform
