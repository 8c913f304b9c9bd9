#pragma once
// Stands in for the result screen after a failed level until that module lands: the fail
// state shows the result screen and waits for its answer, so when no module has been shown a
// second after the fail, this answers for it, as the lose panel's "back" does: the flow
// returns to the menu, which starts the level again. The log says so.

#include <memory>

#include "game_flow/base_game_state.h"
#include "game_flow/state_hub.h"
#include "platform/core/events.h"
#include "platform/scene/scheduler.h"

namespace platform {
class World;
}  // namespace platform

namespace skrivo {

class Module;
class ModulesController;

class ResultScreenStandIn {
public:
    static constexpr float WaitSeconds = 1.0f;

    ResultScreenStandIn(std::shared_ptr<StateManagerProxy> hub, std::shared_ptr<ModulesController> modules,
                        platform::World& world);
    ~ResultScreenStandIn();
    ResultScreenStandIn(const ResultScreenStandIn&) = delete;
    ResultScreenStandIn& operator=(const ResultScreenStandIn&) = delete;

private:
    void OnFailEntered(BaseGameState& state);

    std::shared_ptr<StateManagerProxy> m_hub;
    std::shared_ptr<ModulesController> m_modules;
    platform::World& m_world;
    platform::ScheduleHandle m_wait;
    int m_modulesShown = 0;
    platform::Delegate<void(Module&)> m_onModuleShown{[this](Module&) { ++m_modulesShown; }};
};

}  // namespace skrivo
