#pragma once
// A headless game for the runner tests: the real boot over the repository's assets (real
// services, an in-memory save), the level list narrowed to the sub-levels a test names, the
// menu passed, and the runner driven by scripted touches. Tests run from the repository root.
//
//   RunnerWorld game({"level_1_a"});
//   ASSERT_TRUE(game.ShowLevel());
//   game.StartRun();                      // taps the HUD's play button
//   game.Seconds(2.0f);

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/boot/game_boot.h"
#include "game_flow/level_loader.h"
#include "meta_room/hud/hud_panel.h"
#include "meta_room/meta_panel/meta_game_panel.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/level_items/level_items.h"
#include "runner/pencils/pencil.h"
#include "runner/player/pencils_layout.h"
#include "runner/player/player_controller.h"

namespace skrivo::testing {

class RunnerWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    // `subLevels` become the only level of the level list (played in that order); extra
    // remote values may be given as JSON members ("\"max_key_parts\": 3").
    // `services` are the engine services handed to the boot (its quiet stand-ins when empty).
    explicit RunnerWorld(const std::vector<std::string>& subLevels, const std::string& extraRemote = "",
                         std::shared_ptr<platform::IPreferences> save = nullptr,
                         PlatformServices services = {}) {
        preferences = save ? std::move(save) : std::make_shared<platform::MemoryPreferences>();
        std::string ids;
        for (const std::string& id : subLevels) ids += (ids.empty() ? "\"" : ", \"") + id + "\"";
        std::string remote =
            R"({"levels_config_list": [{"level_id": "test", "repeat_level": true, "sublevel_ids": [)" + ids +
            "]}]" + (extraRemote.empty() ? "" : ", " + extraRemote) + "}";
        BootSettings settings;
        settings.preferences = preferences;
        settings.remoteValues = platform::RemoteConfigSource::FromJson(remote, "runner test");
        settings.services = std::move(services);
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        EXPECT_TRUE(catalog.has_value()) << "tests run from the repository root";
        boot = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{}, "assets",
                                          std::move(settings));
        World().GetInput().SetScreenSize(ScreenWidth, ScreenHeight);
        boot->Start();
    }

    platform::World& World() { return boot->GetWorld(); }
    platform::Container& Container() { return *boot->ProjectContainer(); }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return Container().Resolve<T>();
    }

    // Steps until `done`; false when it does not come within `maxFrames`.
    template <typename Condition>
    bool StepUntil(Condition done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    void Step() {
        World().GetInput().SetScreenSize(ScreenWidth, ScreenHeight);
        World().Step(Frame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }

    // Boots, passes the menu and waits until the first sub-level shows its waiting runner.
    bool ShowLevel() {
        return StepUntil([this] {
            PassMenuRoom();
            return Level() != nullptr && Player() != nullptr;
        });
    }
    // A save with a finished picture opens the gallery in the menu: uncover the waiting
    // picture and press start, as a player would.
    void PassMenuRoom() {
        auto* panel = World().FindObjectOfType<MetaGamePanel>();
        if (panel == nullptr || panel->State() != UIPanel::PanelState::Show) return;
        if (panel->IsTutorialShown()) panel->OnTutorialButtonClick();
        if (panel->IsStartShown()) panel->OnStartGameButtonClick();
    }

    SkrivoLevelInfo* Level() {
        if (boot->Scene().levelLoader == nullptr) return nullptr;
        auto* level = dynamic_cast<SkrivoLevelInfo*>(boot->Scene().levelLoader->CurrentLevel());
        return level != nullptr && level->GetGameObject()->IsActiveInHierarchy() ? level : nullptr;
    }
    PlayerController* Player() {
        SkrivoLevelInfo* level = Level();
        return level != nullptr ? level->Player() : nullptr;
    }
    std::string State() const { return boot->CurrentState(); }
    int TimesEntered(std::string_view state) const {
        return static_cast<int>(
            std::count(boot->EnteredStates().begin(), boot->EnteredStates().end(), state));
    }

    // One finger (id 0) at screen x, half-way up the screen.
    void Touch(platform::TouchPhase phase, float x) {
        World().GetInput().FeedTouch(0, phase, {x, ScreenHeight * 0.5f});
    }
    // The HUD once it is fully shown, or nullptr.
    HudPanel* Hud() {
        HudPanel* hud = World().FindObjectOfType<HudPanel>();
        return hud != nullptr && hud->State() == UIPanel::PanelState::Show ? hud : nullptr;
    }
    // Where the player sees the play button: its centre, when hit-testing there answers the
    // button itself (nothing covers it); nullopt otherwise.
    std::optional<platform::Vec2> PlayButtonPoint() {
        HudPanel* hud = Hud();
        if (hud == nullptr || !hud->IsPlayButtonShown()) return std::nullopt;
        const auto* rect = hud->PlayButton()->GetGameObject()->GetComponent<platform::RectTransform>();
        const platform::Vec2 centre = rect->GetScreenRect().Center();
        if (platform::UiSystem::Of(World()).RaycastTop(centre) != hud->PlayButton()->GetGameObject())
            return std::nullopt;
        return centre;
    }
    // Taps the HUD's play button as a player would, once the HUD shows it.
    void StartRun() {
        ASSERT_TRUE(StepUntil([this] { return PlayButtonPoint().has_value(); }, 300))
            << "the HUD shows its play button";
        const platform::Vec2 point = *PlayButtonPoint();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        Step();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        Step();
    }
    // Drags the finger by dx pixels over `frames` frames (pressing first, lifting after).
    void Drag(float dx, int frames = 10) {
        Touch(platform::TouchPhase::Began, m_fingerX);
        Step();
        for (int i = 0; i < frames; ++i) {
            m_fingerX += dx / static_cast<float>(frames);
            Touch(platform::TouchPhase::Moved, m_fingerX);
            Step();
        }
        Touch(platform::TouchPhase::Ended, m_fingerX);
        Step();
    }

    // Pencils lying on the track (state LevelItem) of the shown level.
    std::vector<Pencil*> TrackPencils() {
        std::vector<Pencil*> found;
        if (SkrivoLevelInfo* level = Level()) {
            for (Pencil* pencil : level->GetGameObject()->GetComponentsInChildren<Pencil>(false)) {
                if (pencil->CurrentState() == Pencil::State::LevelItem) found.push_back(pencil);
            }
        }
        return found;
    }

    // Everything the game logs, from the boot on.
    platform::LogCapture log;
    std::shared_ptr<platform::IPreferences> preferences;
    std::unique_ptr<GameBoot> boot;
    float m_fingerX = ScreenWidth * 0.5f;
};

}  // namespace skrivo::testing
