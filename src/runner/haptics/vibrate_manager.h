#pragma once
// Short haptic effects for game events, through the platform's haptics service, following the
// player's "IsVibroEnabled" setting. One effect is busy at a time for its nominal length:
// ordinary requests meanwhile are dropped, forced ones cut in.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/scene/component.h"
#include "platform/services/haptics.h"

namespace platform {
class IPreferences;
}  // namespace platform

namespace skrivo {

// The value is also the effect's nominal length in milliseconds.
enum class VibrateType : int32_t {
    LightImpact = 20,
    MediumImpact = 40,
    HeavyImpact = 80,
    Light = 120,
    Medium = 140,
    Heavy = 240,
};
std::span<const std::pair<std::string_view, VibrateType>> EnumEntries(VibrateType);

struct VibrateTypeExt {
    // Another value is a programming error (std::out_of_range).
    static platform::HapticEffect ToHaptic(VibrateType type);
};

class VibrateManager : public platform::Component {
public:
    static constexpr const char* kEnabledKey = "IsVibroEnabled";

    // The manager of the running game scene, or nullptr.
    static VibrateManager* Instance() { return s_instance; }

    void Inject(platform::Container& container) override;

    void Vibrate(VibrateType type, bool isForce);
    bool IsVibroEnabled() const;
    void SetIsVibroEnabled(bool enabled);
    void EnableVibration(bool enabled) { SetIsVibroEnabled(enabled); }
    bool IsBusy() const { return static_cast<bool>(m_routine); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Busy(float seconds);

    static VibrateManager* s_instance;
    std::shared_ptr<platform::IHaptics> m_haptics;
    std::shared_ptr<platform::IPreferences> m_preferences;
    platform::RoutineHandle m_routine;
};

}  // namespace skrivo
