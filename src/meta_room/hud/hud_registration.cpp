/*
 * Makes the in-level panel and the settings panel known to the component registry under the names
 * HudPanel and SettingsPanel.
 */
#include "meta_room/hud/hud_registration.h"

#include "meta_room/hud/hud_panel.h"
#include "meta_room/hud/settings_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterHudComponents(platform::ComponentRegistry& registry) {
    registry.Register<HudPanel>("HudPanel");
    registry.Register<SettingsPanel>("SettingsPanel");
}

}  // namespace skrivo
