#pragma once
// Stands in for the meta room until it lands: the meta room lets the flow go on at once
// before the first picture is finished, so this completes the menu state on the frame after
// it is entered (and start-up has ended, so that the menu is the first screen after the
// loading screen), and says so in the log.

#include <functional>
#include <memory>

#include "game_flow/base_game_state.h"
#include "game_flow/state_hub.h"

namespace platform {
class World;
}  // namespace platform

namespace skrivo {

class MenuPassStandIn {
public:
    // `startUpComplete` answers whether the loading screen is gone.
    MenuPassStandIn(std::shared_ptr<StateManagerProxy> hub, platform::World& world,
                    std::function<bool()> startUpComplete);
    ~MenuPassStandIn();
    MenuPassStandIn(const MenuPassStandIn&) = delete;
    MenuPassStandIn& operator=(const MenuPassStandIn&) = delete;

private:
    void OnMenuEntered(BaseGameState& state);
    void PassWhenReady(BaseGameState* entered);

    std::shared_ptr<StateManagerProxy> m_hub;
    platform::World& m_world;
    std::function<bool()> m_startUpComplete;
};

}  // namespace skrivo
