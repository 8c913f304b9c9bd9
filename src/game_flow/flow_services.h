#pragma once
// What the game-flow states need of the meta-module framework (IModulesController, with the
// argument records it shows modules with) and of the panel manager.

#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/abstract_args.h"

namespace skrivo {

class IPanelManager {
public:
    virtual ~IPanelManager() = default;
    // Panels are named by their address key.
    virtual void ShowPanel(std::string_view panelKey) = 0;
    virtual void HidePanel(std::string_view panelKey) = 0;
};

}  // namespace skrivo
