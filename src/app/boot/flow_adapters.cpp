/*
 * Stands in for a panel manager by writing each show or hide request to the log.
 */
#include "app/boot/flow_adapters.h"

#include "platform/core/log.h"

namespace skrivo {

void LoggedPanelManager::ShowPanel(std::string_view panelKey) {
    platform::Log::Info("Panel {0}: show (no panels are drawn yet)", panelKey);
}

void LoggedPanelManager::HidePanel(std::string_view panelKey) {
    platform::Log::Info("Panel {0}: hide", panelKey);
}

}  // namespace skrivo
