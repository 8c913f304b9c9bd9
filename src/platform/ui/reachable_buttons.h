#pragma once
// The buttons a finger could press right now: active, interactable, with their centre on the
// screen and on top there (no panel over them). What a player sees as pressable, for the bot
// and for the browser page's tests.
//
//   for (const ReachableButton& b : ReachableButtons(world)) Tap(b.centre);

#include <vector>

#include "platform/core/math.h"

namespace platform {

class Button;
class World;

struct ReachableButton {
    Button* button = nullptr;
    Vec2 centre;  // screen pixels, rounded
};

std::vector<ReachableButton> ReachableButtons(World& world);

}  // namespace platform
