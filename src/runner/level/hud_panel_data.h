#pragma once
// The HUD's argument record as the level fills it: which level it belongs to, whether the run
// starts at once, the key part just collected, the colouring phase and the colouring reward.

#include <cstdint>

#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

class SkrivoLevelInfo;

enum class SecondPhaseStateType : int32_t { None = 0, Active = 1, Completing = 2, Changing = 3 };

struct HudPanelData {
    static constexpr const char* kPanelKey = "2bef8575a8ea84986ad42c83e25ef1cc";

    SkrivoLevelInfo* LevelInfo = nullptr;
    bool IsInstantStart = false;
    platform::Ref<platform::GameObject> CollectedKeyPart;
    SecondPhaseStateType SecondPhaseState = SecondPhaseStateType::None;
    int32_t ColoringReward = 0;
};

}  // namespace skrivo
