/*
 * Entering the menu state starts a check that repeats once a frame until start-up is complete,
 * then completes the state through the hub. The constructor's subscription and the destructor's
 * removal bind the same object and method.
 */
#include "app/boot/menu_pass_stand_in.h"

#include "game_flow/game_states.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace skrivo {

MenuPassStandIn::MenuPassStandIn(std::shared_ptr<StateManagerProxy> hub, platform::World& world,
                                 std::function<bool()> startUpComplete)
    : m_hub(std::move(hub)), m_world(world), m_startUpComplete(std::move(startUpComplete)) {
    m_hub->StateEnterSubscribers().Subscribe<SkrivoMenuState>(
        BaseGameStateEvent::Callback::Bind(this, &MenuPassStandIn::OnMenuEntered));
}

MenuPassStandIn::~MenuPassStandIn() {
    m_hub->StateEnterSubscribers().Unsubscribe<SkrivoMenuState>(
        BaseGameStateEvent::Callback::Bind(this, &MenuPassStandIn::OnMenuEntered));
}

void MenuPassStandIn::OnMenuEntered(BaseGameState& state) {
    platform::Log::Info("Meta-room stand-in: no room yet, the menu lets the level start");
    PassWhenReady(&state);
}

void MenuPassStandIn::PassWhenReady(BaseGameState* entered) {
    // The callback holds the hub weakly, so a pending check does not keep it alive.
    std::weak_ptr<StateManagerProxy> hub = m_hub;
    m_world.GetScheduler()
        .NextFrame([this, hub, entered] {
            auto alive = hub.lock();
            // Start-up may take many frames, and the flow can move on meanwhile. Completing then
            // would end a different state, so the check stops once the entered state is no longer
            // current.
            if (!alive || alive->CurrentState() != entered) return;
            if (m_startUpComplete && !m_startUpComplete()) {
                PassWhenReady(entered);
                return;
            }
            alive->OnStateComplete();
        })
        .Detach();
}

}  // namespace skrivo
