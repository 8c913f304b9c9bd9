/*
 * Records haptic effects instead of driving a motor, replacing unsupported ones with plain
 * vibration, and gives the effects printable names.
 */
#include "platform/services/haptics.h"

namespace platform {

const char* ToString(HapticEffect effect) {
    switch (effect) {
        case HapticEffect::LightImpact:
            return "LightImpact";
        case HapticEffect::MediumImpact:
            return "MediumImpact";
        case HapticEffect::HeavyImpact:
            return "HeavyImpact";
        case HapticEffect::Success:
            return "Success";
        case HapticEffect::Warning:
            return "Warning";
        case HapticEffect::Failure:
            return "Failure";
        case HapticEffect::Vibrate:
            return "Vibrate";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new one is not handled.
    return "Unknown";
}

RecordingHaptics::RecordingHaptics()
    : RecordingHaptics({HapticEffect::LightImpact, HapticEffect::MediumImpact, HapticEffect::HeavyImpact,
                        HapticEffect::Success, HapticEffect::Warning, HapticEffect::Failure}) {}

RecordingHaptics::RecordingHaptics(std::initializer_list<HapticEffect> supported) : m_supported(supported) {
    // Added whatever the list holds, so the fallback in Play is itself a supported effect even for
    // an empty list.
    m_supported.insert(HapticEffect::Vibrate);
}

void RecordingHaptics::Play(HapticEffect effect) {
    m_played.push_back(m_supported.contains(effect) ? effect : HapticEffect::Vibrate);
}

}  // namespace platform
