/*
 * Ties the name "MenuPanel" to its class, so a template can ask for it.
 */
#include "game_flow/debug/debug_registration.h"

#include "game_flow/debug/menu_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterGameFlowDebugComponents(platform::ComponentRegistry& registry) {
    registry.Register<MenuPanel>("MenuPanel");
}

}  // namespace skrivo
