#pragma once
// What the game-flow states need of the meta-module framework and the panel manager. The
// real modules controller and panel manager implement these; the states see nothing more.

#include <memory>
#include <string>
#include <string_view>

namespace skrivo {

// Base of every argument record handed to a module when it is shown.
class AbstractArgs {
public:
    virtual ~AbstractArgs() = default;
    virtual std::string ToString() const;
};

class IModulesController {
public:
    virtual ~IModulesController() = default;
    // False when the module may not be shown now (its validator refuses or there is no such
    // module); true when it is shown, or will be once it has loaded.
    virtual bool TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args = nullptr) = 0;
};

class IPanelManager {
public:
    virtual ~IPanelManager() = default;
    // Panels are named by their address key.
    virtual void ShowPanel(std::string_view panelKey) = 0;
    virtual void HidePanel(std::string_view panelKey) = 0;
};

}  // namespace skrivo
