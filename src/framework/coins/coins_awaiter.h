#pragma once
// Announces coins about to be granted, so that the coins panel flies them in from `Tag`
// instead of jumping to the new total. Fire it on the signal bus, then add the coins to the
// User; `Callback` runs when the last coin has landed. A screen that grants nothing calls
// its own callback: no change reaches the panel.

#include <functional>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

struct CoinsAwaiter {
    platform::Ref<platform::GameObject> Tag;
    double PreparedCoins = 0.0;
    std::function<void()> Callback;
};

// Declares CoinsAwaiter on the container's signal bus.
void InstallCoins(platform::Container& container);

}  // namespace skrivo
