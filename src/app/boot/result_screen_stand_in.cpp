/*
 * Entering the fail state starts a timer, and when it ends the flow is sent back to the menu
 * unless something else has happened. The count of shown modules is compared across the wait to
 * tell whether a real screen has appeared.
 */
#include "app/boot/result_screen_stand_in.h"

#include "framework/modules/modules_controller.h"
#include "game_flow/game_states.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace skrivo {

ResultScreenStandIn::ResultScreenStandIn(std::shared_ptr<StateManagerProxy> hub,
                                         std::shared_ptr<ModulesController> modules, platform::World& world)
    : m_hub(std::move(hub)), m_modules(std::move(modules)), m_world(world) {
    m_hub->StateEnterSubscribers().Subscribe<PencilLevelFailState>(
        BaseGameStateEvent::Callback::Bind(this, &ResultScreenStandIn::OnFailEntered));
    if (m_modules)
        m_modules->OnModuleShowEvent +=
            platform::Delegate<void(Module&)>([this](Module&) { ++m_modulesShown; });
}

ResultScreenStandIn::~ResultScreenStandIn() {
    if (m_modules) m_modules->OnModuleShowEvent -= m_onModuleShown;
    m_hub->StateEnterSubscribers().Unsubscribe<PencilLevelFailState>(
        BaseGameStateEvent::Callback::Bind(this, &ResultScreenStandIn::OnFailEntered));
}

void ResultScreenStandIn::OnFailEntered(BaseGameState& state) {
    // Keeps the count from the moment of failure: with 3 shown before, a screen that opens during
    // the wait makes it 4, and the callback does nothing. Without a modules controller the count
    // stays 0, so the state check alone decides.
    const int shownBefore = m_modulesShown;
    BaseGameState* entered = &state;
    m_wait = m_world.GetScheduler().After(WaitSeconds, [this, entered, shownBefore] {
        // The player may already have left the fail state, and returning to the menu from another
        // state would interrupt it.
        if (m_hub->CurrentState() != entered || m_modulesShown != shownBefore) return;
        platform::Log::Info(
            "Result-screen stand-in: no result screen yet, the failed level returns to the menu");
        m_hub->OnReturnToMenu();
    });
}

}  // namespace skrivo
