#pragma once
// What the game flow is given while the panel manager is not part of the game yet: a panel
// manager that only reports what it was asked to show or hide.

#include <string_view>

#include "game_flow/flow_services.h"

namespace skrivo {

class LoggedPanelManager final : public IPanelManager {
public:
    using IPanelManager::HidePanel;
    using IPanelManager::ShowPanel;
    void ShowPanel(std::string_view panelKey) override;
    void HidePanel(std::string_view panelKey) override;
};

}  // namespace skrivo
