#pragma once
// The result screen's interface: runs the configured sequence of screens after a level.
//
// On show it queues the configured steps (leaving out `undefined` ones) and runs them one at a
// time: the result panel (after a failure, first the restart panel while restarts are left,
// else the lose panel), another meta module by name, or a panel named after one of the
// framework's panel constants. Each step waits for its module or panel to hide. When the queue
// is exhausted it calls the arguments' EventReturnToMenu and hides the module; a replay clears
// the queue, hides the module and calls EventReplay.
//
// A step that names no such module or panel, or whose module or panel cannot be shown, costs
// one error line naming it and is skipped, so the sequence always ends with the return to
// the menu.
//
// Lifecycle: Inject takes the configuration, the modules controller and the panel manager;
// OnInit builds the panel table; OnShow starts the sequence; OnHide stops listening.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/modules/depended_ui.h"
#include "framework/modules/module_bindings.h"
#include "meta_modules/result_screen/result_panel_data.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_screen_module.h"
#include "platform/core/events.h"
#include "platform/scene/routine.h"

namespace skrivo {

class ModulesController;
class UIManager;
class User;

class ResultScreenModuleUi final
    : public ModuleBindings<ResultScreenModuleUi, ModuleUiWithArgs<ResultScreenModule>> {
public:
    static constexpr const char* ModuleName = ResultScreenModule::ModuleName;
    // How long a module step may take to appear before the sequence goes on without it.
    static constexpr float ModuleShowTimeoutSeconds = 10.0f;
    // How long the first step waits for leaving panels; a panel stuck in its hide animation
    // never holds the result back longer.
    static constexpr float LeavingPanelsTimeoutSeconds = 2.0f;

    // The step being run; undefined before the first.
    const ResultScreenConfig::ResultScreenItem& CurrentResultScreenItem() const {
        return m_currentResultScreenItem;
    }
    size_t QueuedScreens() const { return m_screenQueue.size(); }

protected:
    void OnInject(platform::Container& container) override;
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    platform::Routine BeginSequence();
    bool IsModuleShown() const;
    void NextScreen();
    bool ShowModuleStep(const std::string& moduleName);
    bool ShowPanelStep(const std::string& panelName);
    void ShowResultStep();

    void ShowResultScreen();
    void ShowLosePanel();
    void ShowRestartPanel();
    void OnReplay();
    std::shared_ptr<ResultPanelData> CreateResultPanelData();

    // Waits for `key` to hide, then runs the next step; a panel that never appears (its
    // template could not be had) is logged and the sequence goes on.
    void WaitPanelHide(const std::string& key, std::function<void()> onNotShown);
    void OnPanelHide(const std::string& key);
    platform::Routine WatchPanelShown(std::string key, int step, std::function<void()> onNotShown);
    void OnModuleHide(skrivo::Module& module);
    platform::Routine WatchModuleShown(std::string moduleName, int step);
    void StopListening();

    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<UIManager> m_uiManager;
    // Pays a won level's coins when the result panel cannot be shown.
    std::shared_ptr<User> m_user;
    // The module's container: every panel of the sequence is made through it.
    platform::Container* m_diContainer = nullptr;

    std::deque<ResultScreenConfig::ResultScreenItem> m_screenQueue;
    ResultScreenConfig::ResultScreenItem m_currentResultScreenItem;
    std::map<std::string, std::string> m_panelsIdsDictionary;
    // The panel key whose hide runs the next step; empty when none is awaited.
    std::string m_awaitedPanel;
    platform::RoutineHandle m_watch;
    // Counts the waits begun; a watch that outlived its wait does nothing.
    int m_step = 0;
    bool m_listensPanels = false;
    bool m_listensModules = false;
};

}  // namespace skrivo
