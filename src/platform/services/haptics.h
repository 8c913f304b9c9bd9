#pragma once
// Short haptic effects. Devices without a given effect kind play a plain vibration instead;
// RecordingHaptics stands in where there is no vibration motor (headless and desktop) and
// remembers what was played.

#include <initializer_list>
#include <set>
#include <vector>

namespace platform {

enum class HapticEffect { LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure, Vibrate };

const char* ToString(HapticEffect effect);

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticEffect effect) = 0;
    void Vibrate() { Play(HapticEffect::Vibrate); }
};

class RecordingHaptics final : public IHaptics {
public:
    // Supports every effect.
    RecordingHaptics();
    // Supports only the listed effects (plain vibration always works).
    explicit RecordingHaptics(std::initializer_list<HapticEffect> supported);

    void Play(HapticEffect effect) override;

    // What the motor actually played, fallbacks included.
    const std::vector<HapticEffect>& Played() const { return m_played; }
    void Clear() { m_played.clear(); }

private:
    std::set<HapticEffect> m_supported;
    std::vector<HapticEffect> m_played;
};

}  // namespace platform
