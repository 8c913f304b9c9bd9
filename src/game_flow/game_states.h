#pragma once
// The states of the game's state graph: loading, menu, level start, sub-levels, level end
// (complete and fail) and the interstitial pass-through, with this game's own variants.

#include <memory>

#include "game_flow/base_game_state.h"
#include "game_flow/game_core_module.h"

namespace skrivo {

class IAnalytics;
class ILevelCompleteListener;
class IModulesController;
class IPanelManager;
class LevelInfo;

class LoadingState : public BaseGameState, public ILoadingState {
public:
    // Fires "OnNext" once the target level's asset is loaded (at once without preloading).
    void OnEnter() override;
    void OnExit() override;
    bool IsComplete() const override { return m_isComplete; }

private:
    bool m_isComplete = false;
};

// The framework's menu: shows the menu panel and waits for it to be left.
class MenuState : public BaseGameState {
public:
    static constexpr const char* MenuPanelKey = "d4876a922262b4097803be66e6f555fa";

    void Inject(platform::Container& container) override;
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;

    std::shared_ptr<IPanelManager> UiManager;
};

// This game's menu: the meta room hears the entry through the hub and leaves the menu by
// calling the hub's OnStateComplete.
class SkrivoMenuState : public MenuState {
public:
    void OnEnter() override;
    void OnExit() override {}
};

class LevelStartState : public BaseGameState {
public:
    void Inject(platform::Container& container) override;
    void OnEnter() override;
    // Level number, sub-level 0 (saved), the graph's "sublevels" and "restarts", and the
    // "game_start_level" event.
    virtual void SetLevelParams();

    std::shared_ptr<IAnalytics> Analytics;
};

class SubLevelStartState : public BaseGameState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnLevelComplete() override;
    virtual void LoadLevel();
    // nullptr when the level could not be shown: the flow goes back to the menu.
    virtual void OnLevelShowed(LevelInfo* level);
    virtual void OnLevelFail();
};

class SubLevelCompleteState : public BaseGameState {
public:
    void OnEnter() override;
};

// A place for an interstitial break on an edge of the graph; it shows nothing for now.
class ShowInterstitialState : public BaseGameState {
public:
    void OnEnter() override;
};

class LevelEndState : public BaseGameState {
public:
    void OnExit() override;
    virtual bool NeedHideLevelOnExit() const { return true; }
};

class LevelCompleteState : public LevelEndState {
public:
    static constexpr const char* ResultScreenModuleName = "ResultScreenModule";

    void Inject(platform::Container& container) override;
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    // Replay after a win: the index goes back to the level just won.
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    virtual void OnTrackEvent();

    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<ILevelCompleteListener> CompleteListener;

protected:
    std::shared_ptr<IModulesController> m_modulesController;
};

class LevelFailState : public LevelEndState {
public:
    void Inject(platform::Container& container) override;
    void OnEnter() override;
    void OnLevelRestart() override;
    void OnStateComplete() override;
    void OnReturnToMenu() override;
    virtual void OnTrackEvent();

    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<IModulesController> ModulesController;
};

// This game's complete state: also offers the rate-us prompt, and reports the coins earned.
class PencilsLevelCompleteState : public LevelCompleteState {
public:
    static constexpr const char* RateUsModuleName = "RateUsModule";

    void Inject(platform::Container& container) override;
    void OnEnter() override;
    void OnTrackEvent() override;

private:
    std::shared_ptr<skrivo::GameCoreDataModel> m_gameManagerData;
    std::shared_ptr<IModulesController> m_myModulesController;
};

// This game's fail state; it behaves as the framework's.
class PencilLevelFailState : public LevelFailState {};

}  // namespace skrivo
