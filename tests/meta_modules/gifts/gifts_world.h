#pragma once
// The real game booted headless (RunnerWorld) with the gifts module shown through the modules
// controller after a chosen level number, and the gifts panel's buttons tapped where
// hit-testing finds them.

#include <gtest/gtest.h>

#include "framework/modules/modules_controller.h"
#include "meta_modules/gifts/gifts_data_model.h"
#include "meta_modules/gifts/gifts_module.h"
#include "meta_modules/gifts/skrivo_gifts_panel.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "player_data/user.h"
#include "runner/runner_world.h"

namespace skrivo::testing {

class GiftsWorld : public RunnerWorld {
public:
    explicit GiftsWorld(const std::string& extraRemote = "",
                        std::shared_ptr<platform::IPreferences> save = nullptr)
        : RunnerWorld({"level_1_a"}, extraRemote, std::move(save)) {
        EXPECT_TRUE(StepUntil([this] { return boot->IsStartUpComplete(); }));
    }

    void SetLevel(int levelNumber) { Resolve<User>()->Data().CurrentLevelNumber = levelNumber; }
    GiftData& Gifts() { return Resolve<GiftDataModel>()->Data(); }
    bool ShowGifts() { return boot->Modules()->TryShowModule(GiftsModule::kModuleName); }
    // Shows the gifts and waits for their panel; null when it never comes.
    SkrivoGiftsPanel* OpenGifts() {
        return ShowGifts() && StepUntil([this] { return Panel() != nullptr; }) ? Panel() : nullptr;
    }
    bool IsGiftsShown() {
        Module* module = boot->Modules()->Container().TryGetModule(GiftsModule::kModuleName);
        return module != nullptr && module->IsShowed.Value();
    }
    SkrivoGiftsPanel* Panel() {
        auto* panel = World().FindObjectOfType<SkrivoGiftsPanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    }
    // Waits until the button has stood still and tappable (shown, interactable, found by
    // hit-testing at its centre) for a few frames, as a player sees it after its pop-in, then
    // taps there; false when it never does.
    bool Tap(platform::Button* button, int maxFrames = 300) {
        auto centre = [button] {
            return button->GetGameObject()->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        };
        auto reachable = [this, button, &centre] {
            return button != nullptr && button->GetGameObject()->IsActiveInHierarchy() &&
                   button->GetInteractable() &&
                   platform::UiSystem::Of(World()).RaycastTop(centre()) == button->GetGameObject();
        };
        int still = 0;
        platform::Vec2 last{-1.0f, -1.0f};
        const bool ready = StepUntil(
            [&] {
                const bool now = reachable() && centre().x == last.x && centre().y == last.y;
                if (button != nullptr && button->GetGameObject()->IsActiveInHierarchy()) last = centre();
                still = now ? still + 1 : 0;
                return still >= 3;
            },
            maxFrames);
        if (!ready) return false;
        const platform::Vec2 point = centre();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        Step();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        Step();
        return true;
    }
};

}  // namespace skrivo::testing
