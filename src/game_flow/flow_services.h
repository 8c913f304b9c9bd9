#pragma once
// What the game-flow states need of the meta-module framework (IModulesController, with the
// argument records it shows modules with) and of the panel manager.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/abstract_args.h"

namespace skrivo {

class UIPanelData;

class IPanelManager {
public:
    virtual ~IPanelManager() = default;
    // Panels are named by their address key.
    virtual void ShowPanel(std::string_view panelKey) = 0;
    virtual void HidePanel(std::string_view panelKey) = 0;
    // Hides the panel and calls `onHidden` once it has left with its animation; a manager
    // that animates nothing calls it at once.
    virtual void HidePanel(std::string_view panelKey, std::function<void()> onHidden) {
        HidePanel(panelKey);
        if (onHidden) onHidden();
    }
    // Shows the panel with its argument record. False when this build cannot show that panel
    // (nothing is shown): the caller goes on without it. Without panels nothing is shown.
    virtual bool ShowPanel(std::string_view panelKey, std::shared_ptr<UIPanelData> data) {
        (void)panelKey;
        (void)data;
        return false;
    }
};

}  // namespace skrivo
