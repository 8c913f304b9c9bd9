#pragma once
// The real game headless (RunnerWorld: real boot, services and levels over the repository's
// assets, an in-memory save) played to the colouring at the finish, with taps on the picture.
//
//   ColouringWorld game;
//   ASSERT_TRUE(game.ReachColouring());
//   game.TapPart("Walls");
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "colouring/coloring_controller.h"
#include "colouring/coloring_manager.h"
#include "colouring/coloring_part.h"
#include "colouring/pencil_case_panel.h"
#include "game_flow/game_core_module.h"
#include "game_flow/result_screen_args.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "runner/game_data/game_data.h"
#include "runner/runner_world.h"

namespace skrivo::testing {

class ColouringWorld : public RunnerWorld {
public:
    explicit ColouringWorld(std::shared_ptr<platform::IPreferences> save = nullptr,
                            const std::string& extraRemote = "")
        : RunnerWorld({"level_1_a"}, extraRemote, std::move(save)) {}

    ColoringManager* Manager() {
        SkrivoLevelInfo* level = Level();
        return level != nullptr ? dynamic_cast<ColoringManager*>(level->ColoringManager()) : nullptr;
    }
    ColoringController* Controller() {
        ColoringManager* manager = Manager();
        return manager != nullptr ? dynamic_cast<ColoringController*>(manager->ColoringController())
                                  : nullptr;
    }
    ColoringPart* Part(std::string_view name) {
        if (ColoringController* controller = Controller())
            for (ColoringPart* part : controller->Parts())
                if (part->GetGameObject()->GetName() == name) return part;
        return nullptr;
    }
    GameData& Data() { return Resolve<GameDataModel>()->Data(); }
    int Profit() { return Resolve<GameCoreDataModel>()->Result->SoftMoneyProfit; }
    int Coloured() {
        int count = 0;
        if (ColoringController* controller = Controller())
            for (ColoringPart* part : controller->Parts())
                for (int32_t v : part->UnlockParts()) count += v != -1 ? 1 : 0;
        return count;
    }

    // Runs the level with the finger held in the middle until colouring accepts taps.
    bool ReachColouring() {
        if (!ShowLevel()) return false;
        StartRun();
        Touch(platform::TouchPhase::Began, ScreenWidth * 0.5f);
        Step();
        const bool reached = StepUntil(
            [this] {
                SkrivoLevelInfo* level = Level();
                return level == nullptr || level->IsColoring() || level->IsLevelCompleted();
            },
            60 * 60);
        Touch(platform::TouchPhase::Ended, ScreenWidth * 0.5f);
        Step();
        // Draws that make every pencil colour exactly one mask part at the player's chance.
        const float chance = Resolve<UpgradeParamsConfig>()
                                 ->Get(UpgradeParamType::ColoringChance, Data().ColoringChanceLevel)
                                 .value;
        const float draw = chance >= 1.0f ? 0.9999f : 0.0f;
        if (ColoringController* controller = Controller()) {
            controller->SetRandom([draw] { return draw; });
        }
        return reached && Level() != nullptr && Level()->IsColoring();
    }

    // The game's camera, through which the colouring controller and the pencil case cast taps.
    platform::Camera* TapCamera() { return platform::Camera::Main(World()); }

    // A short tap on the screen point over mask part `index` of the named part.
    void TapPart(std::string_view name, int index = 0) {
        ColoringPart* part = Part(name);
        ASSERT_NE(part, nullptr) << name;
        platform::Camera* camera = TapCamera();
        const platform::Vec3 screen =
            camera->WorldToScreenPoint(part->PointsPositions()[static_cast<size_t>(index)]->GetPosition());
        TapAt({screen.x, screen.y});
    }
    // The pencil case's offer once it is fully on the screen, or nullptr.
    PencilCasePanel* Offer() {
        auto* panel = World().FindObjectOfType<PencilCasePanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    }
    // Where a finger reaches the button: its centre, when hit-testing there answers the button.
    std::optional<platform::Vec2> ButtonPoint(platform::Button* button) {
        if (button == nullptr || !button->GetGameObject()->IsActiveInHierarchy()) return std::nullopt;
        const auto* rect = button->GetGameObject()->GetComponent<platform::RectTransform>();
        const platform::Rect area = rect->GetScreenRect();
        if (area.width < 1.0f || area.height < 1.0f) return std::nullopt;
        platform::GameObject* top = platform::UiSystem::Of(World()).RaycastTop(area.Center());
        if (top == nullptr || !top->GetTransform().IsChildOf(button->GetGameObject()->GetTransform()))
            return std::nullopt;
        return area.Center();
    }
    // Taps "No thanks" on the offer shown, once it has grown in; false when there is none.
    bool DeclineOffer() {
        PencilCasePanel* offer = Offer();
        if (offer == nullptr ||
            !StepUntil([&] { return ButtonPoint(offer->NoThanksButton()).has_value(); }, 180))
            return false;
        TapAt(*ButtonPoint(offer->NoThanksButton()));
        return true;
    }
    void TapAt(platform::Vec2 screen) {
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, screen);
        Step();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, screen);
        Step();
    }
};

}  // namespace skrivo::testing
