#pragma once
// The plain menu of the framework's menu state (shown by its key with a MenuPanelData): a start
// button that completes the menu state; showing it also offers the rate-us prompt. Present in
// every build.

#include <memory>

#include "ui/ui_panel.h"

namespace platform {
class Button;
class Animator;
}  // namespace platform

namespace skrivo {

class IStateComplete;
class IModulesController;

class MenuPanelData : public UIPanelData {};

// The flow graph's runner, for a debug panel; no panel of the game uses it.
class DebugPanelData : public UIPanelData {
public:
    static constexpr const char* kFullClassName = "Tarsel.GameCore.UI.Data.DebugPanelData";
    platform::Animator* GameManager = nullptr;
};

class MenuPanel : public UiPanel<MenuPanelData> {
public:
    static constexpr const char* kFullClassName = "Tarsel.GameCore.UI.Panels.MenuPanel";
    static constexpr const char* kPanelKey = "d4876a922262b4097803be66e6f555fa";
    static constexpr const char* kRateUsModule = "RateUsModule";

    static void Describe(platform::FieldList<MenuPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void ShowPanel(bool showInstance = false) override;

    // Bound to the start button.
    void OnStartGame();

    platform::Button* StartButton() const { return m_startButton; }

    std::shared_ptr<IStateComplete> StateComplete;
    std::shared_ptr<IModulesController> ModulesController;

private:
    platform::Button* m_startButton = nullptr;
};

}  // namespace skrivo
