/*
 * Ties the two upgrade components to the string keys they are registered under; renaming a class
 * does not change its key.
 */
#include "meta_room/upgrades/upgrades_registration.h"

#include "meta_room/upgrades/upgrade_param_button.h"
#include "meta_room/upgrades/upgrade_params_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterUpgradesComponents(platform::ComponentRegistry& registry) {
    registry.Register<UpgradeParamsPanel>("UpgradeParamsPanel");
    registry.Register<UpgradeParamButton>("UpgradeParamButton");
}

}  // namespace skrivo
