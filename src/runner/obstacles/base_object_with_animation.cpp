#include "runner/obstacles/base_object_with_animation.h"

#include "runner/obstacles/animation_trigger.h"

namespace skrivo {

void BaseObjectWithAnimation::Describe(platform::FieldList<BaseObjectWithAnimation>& fields) {
    fields.Add("trigger", &BaseObjectWithAnimation::trigger);
    fields.Add("m_soundName", &BaseObjectWithAnimation::m_soundName);
    fields.Add("m_soundDelay", &BaseObjectWithAnimation::m_soundDelay);
}

void BaseObjectWithAnimation::Subscribe() {
    AnimationTrigger* volume = trigger.Get();
    if (volume == nullptr) return;
    auto handler = platform::Delegate<void()>::Bind(this, &BaseObjectWithAnimation::PlayAnim);
    volume->OnActivateEvent -= handler;
    volume->OnActivateEvent += handler;
}

void BaseObjectWithAnimation::Unsubscribe() {
    if (AnimationTrigger* volume = trigger.Get())
        volume->OnActivateEvent -= platform::Delegate<void()>::Bind(this, &BaseObjectWithAnimation::PlayAnim);
}

void BaseObjectWithAnimation::PlaySound() {
    // The sound is played through the game's audio manager once this build has one.
}

}  // namespace skrivo
