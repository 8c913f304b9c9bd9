#pragma once
// The HUD's argument record as the level fills it: which level it belongs to, whether the run
// starts at once, the key part just collected, the colouring phase and the colouring reward.

#include <cstdint>

#include "platform/scene/ref.h"
#include "ui/ui_panel_data.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

class SkrivoLevelInfo;

enum class SecondPhaseStateType : int32_t { None = 0, Active = 1, Completing = 2, Changing = 3 };

class HudPanelData : public UIPanelData {
public:
    static constexpr const char* kPanelKey = "2bef8575a8ea84986ad42c83e25ef1cc";

    // Start the run as soon as the HUD is shown, without the play button.
    bool IsInstantStart = false;
    SkrivoLevelInfo* LevelInfo = nullptr;
    // A key part just picked up on the track, to fly into the HUD.
    platform::Ref<platform::GameObject> CollectedKeyPart;
    // Coins shown by the completion effect.
    int32_t ColoringReward = 0;
    SecondPhaseStateType SecondPhaseState = SecondPhaseStateType::None;
};

}  // namespace skrivo
