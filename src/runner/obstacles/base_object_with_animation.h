#pragma once
// Base of the obstacles that come alive when the runner's pencils reach them: each listens to
// the trigger volume in front of it (if it has one) and plays its animation, with an optional
// sound, on every activation. The obstacle's own colliders, on the "Obstacle" layer, break
// the pencils that touch it.
//
// Lifecycle: Awake runs OnCreated, which subscribes PlayAnim to the trigger; OnDestroy runs
// OnDestroyed, which unsubscribes.

#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"

namespace skrivo {

class AnimationTrigger;
class IAudioManager;

class BaseObjectWithAnimation : public platform::Component {
public:
    static void Describe(platform::FieldList<BaseObjectWithAnimation>& fields);
    void Inject(platform::Container& container) override;

    virtual void PlayAnim() = 0;

    AnimationTrigger* Trigger() const { return trigger.Get(); }

protected:
    virtual void OnCreated() { Subscribe(); }
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void OnDestroyed() { Unsubscribe(); }

    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }

    // Plays `m_soundName` now, or `m_soundDelay` seconds later when that is above 0.
    void PlaySound();

    platform::Ref<AnimationTrigger> trigger;
    std::string m_soundName;
    float m_soundDelay = -1.0f;
    // The game's audio; without one the obstacle plays silently.
    std::shared_ptr<IAudioManager> m_audioManager;

private:
    platform::Routine PlaySoundLater(float seconds);
};

}  // namespace skrivo
