/*
 * Links an obstacle to its trigger volume and plays its sound. Subscribe adds a delegate through
 * which an activation calls PlayAnim, and Unsubscribe removes it; PlaySound is there for derived
 * classes and plays at once or through a delayed routine.
 */
#include "runner/obstacles/base_object_with_animation.h"

#include "framework/audio/audio_manager_interface.h"
#include "platform/core/container.h"
#include "runner/obstacles/animation_trigger.h"

namespace skrivo {

void BaseObjectWithAnimation::Describe(platform::FieldList<BaseObjectWithAnimation>& fields) {
    fields.Add("trigger", &BaseObjectWithAnimation::trigger);
    fields.Add("m_soundName", &BaseObjectWithAnimation::m_soundName);
    fields.Add("m_soundDelay", &BaseObjectWithAnimation::m_soundDelay);
}

void BaseObjectWithAnimation::Inject(platform::Container& container) {
    m_audioManager = container.TryResolve<IAudioManager>();
}

void BaseObjectWithAnimation::Subscribe() {
    AnimationTrigger* volume = trigger.Get();
    if (volume == nullptr) return;
    auto handler = platform::Delegate<void()>::Bind(this, &BaseObjectWithAnimation::PlayAnim);
    // Removing the handler first keeps a repeated Subscribe from adding it twice, which would run
    // PlayAnim twice per activation. It is a no-op the first time.
    volume->OnActivateEvent -= handler;
    volume->OnActivateEvent += handler;
}

void BaseObjectWithAnimation::Unsubscribe() {
    if (AnimationTrigger* volume = trigger.Get())
        volume->OnActivateEvent -= platform::Delegate<void()>::Bind(this, &BaseObjectWithAnimation::PlayAnim);
}

void BaseObjectWithAnimation::PlaySound() {
    if (m_soundName.empty() || !m_audioManager) return;
    // The default of -1 plays at once, as does 0; 0.3 waits 0.3 seconds in a routine.
    if (m_soundDelay > 0) {
        StartRoutine(PlaySoundLater(m_soundDelay));
    } else {
        m_audioManager->PlaySound(m_soundName, 1.0f, 0.0f);
    }
}

platform::Routine BaseObjectWithAnimation::PlaySoundLater(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    if (m_audioManager) m_audioManager->PlaySound(m_soundName, 1.0f, 0.0f);
}

}  // namespace skrivo
