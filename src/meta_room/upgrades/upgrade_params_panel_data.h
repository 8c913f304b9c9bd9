#pragma once
// The upgrade panel's argument record: the level it was opened for, and what closing the panel
// does (the level controller opens the HUD, which starts the run at once).

#include <functional>

#include "ui/ui_panel_data.h"

namespace skrivo {

class SkrivoLevelInfo;

class UpgradeParamsPanelData : public UIPanelData {
public:
    static constexpr const char* kPanelKey = "9f058c8b3e38044d69e2b50115ef1430";

    SkrivoLevelInfo* LevelInfo = nullptr;
    std::function<void()> OnCloseCallback;
};

}  // namespace skrivo
