#include "app/boot/flow_adapters.h"

#include "platform/core/log.h"

namespace skrivo {

bool NoModulesController::TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs>) {
    platform::Log::Info("Module '{0}' is not available yet; it is not shown", moduleName);
    return false;
}

void LoggedPanelManager::ShowPanel(std::string_view panelKey) {
    platform::Log::Info("Panel {0}: show (no panels are drawn yet)", panelKey);
}

void LoggedPanelManager::HidePanel(std::string_view panelKey) {
    platform::Log::Info("Panel {0}: hide", panelKey);
}

}  // namespace skrivo
