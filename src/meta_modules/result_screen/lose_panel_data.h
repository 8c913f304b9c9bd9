#pragma once
// What the lose and restart panels are shown with: the two ways out, supplied by the result
// screen.

#include <functional>

#include "ui/ui_panel_data.h"

namespace skrivo {

class LosePanelData : public UIPanelData {
public:
    std::function<void()> EventRestartLevel;
    std::function<void()> EventReturnToMenu;
};

class RestartPanelData : public LosePanelData {};

}  // namespace skrivo
