#pragma once
// What the game flow is given while the meta-module framework and the panel manager are not
// part of the game yet: a modules controller that knows no module, so every request is
// refused and the states take their "not shown" path (a won level returns to the menu, a lost
// one waits), and a panel manager that only reports what it was asked to show or hide.

#include <memory>
#include <string_view>

#include "game_flow/flow_services.h"

namespace skrivo {

class NoModulesController final : public IModulesController {
public:
    // False, with an information line naming the module.
    bool TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args) override;
};

class LoggedPanelManager final : public IPanelManager {
public:
    void ShowPanel(std::string_view panelKey) override;
    void HidePanel(std::string_view panelKey) override;
};

}  // namespace skrivo
