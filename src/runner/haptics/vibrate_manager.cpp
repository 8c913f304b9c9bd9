/*
 * Plays haptic effects one at a time. A request first checks the stored setting, then whether the
 * busy routine is still running, and only then reaches the haptics service. The routine it starts
 * holds the busy state for the length of the effect. Inject has to run before a request, because
 * both services are used without a null check.
 */
#include "runner/haptics/vibrate_manager.h"

#include <stdexcept>

#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace skrivo {

VibrateManager* VibrateManager::s_instance = nullptr;

std::span<const std::pair<std::string_view, VibrateType>> EnumEntries(VibrateType) {
    static constexpr std::pair<std::string_view, VibrateType> kNames[] = {
        {"LightImpact", VibrateType::LightImpact}, {"MediumImpact", VibrateType::MediumImpact},
        {"HeavyImpact", VibrateType::HeavyImpact}, {"Light", VibrateType::Light},
        {"Medium", VibrateType::Medium},           {"Heavy", VibrateType::Heavy}};
    return kNames;
}

platform::HapticEffect VibrateTypeExt::ToHaptic(VibrateType type) {
    switch (type) {
        case VibrateType::LightImpact:
            return platform::HapticEffect::LightImpact;
        case VibrateType::MediumImpact:
            return platform::HapticEffect::MediumImpact;
        case VibrateType::HeavyImpact:
            return platform::HapticEffect::HeavyImpact;
        case VibrateType::Light:
            return platform::HapticEffect::Success;
        case VibrateType::Medium:
            return platform::HapticEffect::Warning;
        case VibrateType::Heavy:
            return platform::HapticEffect::Failure;
    }
    throw std::out_of_range("VibrateType out of range");
}

void VibrateManager::Inject(platform::Container& container) {
    m_haptics = container.Resolve<platform::IHaptics>();
    m_preferences = container.Resolve<platform::IPreferences>();
}

void VibrateManager::Awake() {
    s_instance = this;
}

void VibrateManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake since, so only the current holder
    // empties it.
    if (s_instance == this) s_instance = nullptr;
}

bool VibrateManager::IsVibroEnabled() const {
    // With nothing stored the default of 1 means enabled; a stored value other than 1 means off.
    return m_preferences->GetInt(kEnabledKey, 1) == 1;
}

void VibrateManager::SetIsVibroEnabled(bool enabled) {
    m_preferences->SetInt(kEnabledKey, enabled ? 1 : 0);
}

void VibrateManager::Vibrate(VibrateType type, bool isForce) {
    if (!IsVibroEnabled()) return;
    if (m_routine) {
        if (!isForce) return;
        StopRoutine(m_routine);
    }
    m_haptics->Play(VibrateTypeExt::ToHaptic(type));
    // Milliseconds become seconds: Heavy, 240, keeps the manager busy for 0.24 s.
    m_routine = StartRoutine(Busy(static_cast<float>(type) / 1000.0f));
}

platform::Routine VibrateManager::Busy(float seconds) {
    float elapsed = 0.0f;
    // Ends on the first frame at or past the length: with frames of 0.016 s, LightImpact (0.02 s)
    // takes two.
    while (elapsed < seconds) {
        co_await platform::NextFrame();
        elapsed += GetWorld().GetTime().DeltaTime();
    }
    // The empty handle is what lets the next unforced request through.
    m_routine = platform::RoutineHandle();
}

}  // namespace skrivo
