#pragma once
// The real game, booted headless with the repository's assets, for the result screen: the
// first level shown, the result screen module shown with a result record of the test's own
// (its callbacks counted), buttons tapped where hit-testing finds them, and the coins read
// from the User. Tests run from the repository root.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/modules/modules_controller.h"
#include "game_flow/result_screen_args.h"
#include "meta_modules/result_screen/level_multipliers_config.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_modules/result_screen/result_screen_data_model.h"
#include "meta_modules/result_screen/result_screen_module.h"
#include "platform/scene/game_object.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "player_data/user.h"
#include "runner/runner_world.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo::testing {

class ResultScreenWorld {
public:
    using Panels = Meta::UI::UIPanels;
    using Item = ResultScreenConfig::ResultScreenItem;
    using Type = ResultScreenConfig::EResultScreenType;

    // `extraRemote`: remote values as JSON members ("\"show_multiplier_each_level\": 2").
    explicit ResultScreenWorld(const std::string& extraRemote = "") : game({"level_1_a"}, extraRemote) {
        EXPECT_TRUE(game.ShowLevel());
        config = game.Resolve<ResultScreenConfig>();
        multipliers = game.Resolve<LevelMultipliersConfig>();
        data = game.Resolve<ResultScreenData>();
        user = game.Resolve<User>();
        ads = game.Resolve<platform::SimulatedPublisherAds>();
        modules = game.Resolve<ModulesController>();
        ui = game.Resolve<UIManager>();
    }

    // Shows the module with a record of this outcome; counts its callbacks.
    std::shared_ptr<ResultScreenShowArgs> Show(bool win, int coins, int restarts = 0, int levelIndex = 0) {
        auto args = std::make_shared<ResultScreenShowArgs>();
        args->IsWin = win;
        args->SoftMoneyProfit = coins;
        args->RestartsCount = restarts;
        args->CompletedLevelIndex = levelIndex;
        args->EventReturnToMenu += platform::Delegate<void()>([this] { ++returnedToMenu; });
        args->EventReplay += platform::Delegate<void()>([this] { ++replayed; });
        coinsBefore = user->CoinsCount();
        EXPECT_TRUE(modules->TryShowModule(ResultScreenModule::ModuleName, args));
        return args;
    }

    bool Shown(const char* key) const { return ui->IsShow(key); }
    bool WaitShown(const char* key) {
        return game.StepUntil([&] { return ui->IsShow(key) && !ui->IsQueue() && ui->RunningCount() == 0; });
    }
    bool ModuleShown() const {
        Module* module = modules->Container().TryGetModule(ResultScreenModule::ModuleName);
        return module != nullptr && module->IsShowed.Value();
    }
    double Earned() const { return user->CoinsCount() - coinsBefore; }

    // The active button of that name, when a finger at its centre would reach it.
    platform::Button* Reachable(const std::string& name) {
        for (platform::Button* button : game.World().FindObjectsOfType<platform::Button>()) {
            platform::GameObject* object = button->GetGameObject();
            if (object->GetName() != name || !object->IsActiveInHierarchy()) continue;
            const platform::Vec2 centre =
                object->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
            platform::GameObject* top = platform::UiSystem::Of(game.World()).RaycastTop(centre);
            if (top != nullptr && top->GetTransform().IsChildOf(object->GetTransform())) return button;
        }
        return nullptr;
    }
    // Taps the button as a player would; false when no finger can reach it.
    bool Tap(const std::string& name) {
        platform::Button* button = Reachable(name);
        if (button == nullptr) return false;
        const platform::Vec2 centre =
            button->GetGameObject()->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        game.World().GetInput().FeedTouch(0, platform::TouchPhase::Began, centre);
        game.Step();
        game.World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, centre);
        game.Step();
        return true;
    }
    // Waits for the button to be reachable, then taps it.
    bool TapWhenReady(const std::string& name) {
        return game.StepUntil([&] { return Reachable(name) != nullptr; }, 300) && Tap(name);
    }

    RunnerWorld game;
    std::shared_ptr<ResultScreenConfig> config;
    std::shared_ptr<LevelMultipliersConfig> multipliers;
    std::shared_ptr<ResultScreenData> data;
    std::shared_ptr<User> user;
    std::shared_ptr<platform::SimulatedPublisherAds> ads;
    std::shared_ptr<ModulesController> modules;
    std::shared_ptr<UIManager> ui;
    int returnedToMenu = 0;
    int replayed = 0;
    double coinsBefore = 0;
};

}  // namespace skrivo::testing
