#pragma once
// The record in which a level's outcome travels to the result screen: filled by the level
// controller and colouring, handed over by the level-end states, whose callbacks it carries
// back. The result screen module knows it as its show arguments.

#include <any>
#include <map>
#include <string>

#include "game_flow/flow_services.h"
#include "platform/core/events.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace skrivo {

class ResultScreenShowArgs : public AbstractArgs {
public:
    // Multicast: the level-end states add and replace their handlers.
    platform::Event<> EventReplay;
    platform::Event<> EventReturnToMenu;
    // Carried for the game flow; the result screen does not invoke it.
    platform::Event<> EventStateComplete;

    float MinAccuracy = 0;
    float MaxAccuracy = 0;
    float CurrentAccuracy = 0;
    int AllStarsCount = 0;
    int StarsCount = 0;
    // Coins earned in the level before any multiplier.
    int SoftMoneyProfit = 0;
    int CompletedLevelIndex = 0;
    bool IsWin = false;
    platform::Ref<platform::GameObject> Model3d;
    // Restarts still offered after a failure.
    int RestartsCount = 0;
    int LeaderboardPosition = 0;
    float TargetParameterValue = 0;
    // The game puts its level controller under "level_info".
    std::map<std::string, std::any> OtherArgs;

    std::string ToString() const override;
};

}  // namespace skrivo
