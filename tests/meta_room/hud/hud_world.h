#pragma once
// The runner test game with what the meta room's panel tests add: finding a panel once it is
// fully shown, and tapping an interface element as a player would (only where hit-testing at
// its centre finds that element, nothing covering it).
//
//   HudWorld game({"level_1_a"}, HudWorld::SaveAtLevel(2));
//   auto* panel = game.WaitForPanel<UpgradeParamsPanel>();
//   ASSERT_TRUE(game.Tap(panel->CloseButton()->GetGameObject()));

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "player_data/user.h"
#include "runner/runner_world.h"
#include "ui/ui_panel.h"

namespace skrivo::testing {

class HudWorld : public RunnerWorld {
public:
    using RunnerWorld::RunnerWorld;
    explicit HudWorld(const std::vector<std::string>& subLevels, std::shared_ptr<platform::IPreferences> save,
                      const std::string& extraRemote = "")
        : RunnerWorld(subLevels, extraRemote, std::move(save)) {}

    // A save whose next level has the 1-based number `levelNumber`.
    static std::shared_ptr<platform::IPreferences> SaveAtLevel(int levelNumber) {
        auto save = std::make_shared<platform::MemoryPreferences>();
        save->SetString(User::kFullClassName,
                        "{\"CurrentLevelIndex\": " + std::to_string(levelNumber - 1) +
                            ", \"CurrentLevelNumber\": " + std::to_string(levelNumber - 1) + "}");
        return save;
    }

    // The panel of type T once it is fully shown, or nullptr.
    template <typename T>
    T* ShownPanel() {
        T* panel = World().FindObjectOfType<T>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    }
    template <typename T>
    T* WaitForPanel(int maxFrames = 600) {
        StepUntil([this] { return ShownPanel<T>() != nullptr; }, maxFrames);
        return ShownPanel<T>();
    }
    // Gone for good: not even hiding.
    template <typename T>
    bool WaitUntilGone(int maxFrames = 300) {
        return StepUntil([this] { return World().FindObjectOfType<T>(true) == nullptr; }, maxFrames);
    }

    // Taps the element's centre when hit-testing there finds it; false otherwise.
    bool Tap(platform::GameObject* element) {
        if (element == nullptr || !element->IsActiveInHierarchy()) return false;
        const platform::Vec2 point =
            element->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        platform::GameObject* top = platform::UiSystem::Of(World()).RaycastTop(point);
        if (top == nullptr || !top->GetTransform().IsChildOf(element->GetTransform())) return false;
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        Step();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        Step();
        return true;
    }
};

}  // namespace skrivo::testing
