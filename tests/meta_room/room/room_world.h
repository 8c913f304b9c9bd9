#pragma once
// The whole game booted headless from a save, for the gallery's tests: the save's game record
// is written first (pictures finished, the picture waiting to be uncovered, owned styles),
// then the game boots into the menu state. The catalogue may be edited before the boot.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/boot/game_boot.h"
#include "meta_room/meta_panel/meta_game_panel.h"
#include "meta_room/room/meta_game_controller.h"
#include "meta_room/room/scene_controller.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/file_read.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo::testing {

class RoomWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    // `prepare` edits the saved records on a first boot (nullptr: a fresh save);
    // `editCatalog` the catalogue's JSON text before the second boot.
    explicit RoomWorld(std::function<void(GameData&, User&)> prepare,
                       std::function<void(std::string&)> editCatalog = nullptr) {
        preferences = std::make_shared<platform::MemoryPreferences>();
        if (prepare) {
            auto first = Boot(nullptr);
            StepUntil(*first, [&] { return first->CurrentState() == "SkrivoMenuState"; });
            auto gameData = first->ProjectContainer()->Resolve<GameDataModel>();
            auto user = first->ProjectContainer()->Resolve<User>();
            prepare(gameData->Data(), *user);
            gameData->Save();
            user->Save();
        }
        boot = Boot(std::move(editCatalog));
    }

    platform::World& World() { return boot->GetWorld(); }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return boot->ProjectContainer()->Resolve<T>();
    }
    GameData& Data() { return Resolve<GameDataModel>()->Data(); }

    template <typename Condition>
    bool StepUntil(Condition done, int maxFrames = 900) {
        return StepUntil(*boot, done, maxFrames);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) World().Step(Frame);
    }

    MetaGameController* Meta() const { return boot->Scene().metaGame; }
    SceneController* Scene() const { return Meta() != nullptr ? Meta()->GetSceneController() : nullptr; }
    // The meta panel once it is fully shown, or nullptr.
    MetaGamePanel* Panel() {
        auto* panel = World().FindObjectOfType<MetaGamePanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show ? panel : nullptr;
    }
    bool InLevel() const { return boot->CurrentState() == "SubLevelStartState"; }

    std::shared_ptr<platform::MemoryPreferences> preferences;
    std::unique_ptr<GameBoot> boot;

private:
    template <typename Condition>
    static bool StepUntil(GameBoot& game, Condition done, int maxFrames = 900) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            game.GetWorld().GetInput().SetScreenSize(540, 960);
            game.GetWorld().Step(Frame);
        }
        return done();
    }

    std::unique_ptr<GameBoot> Boot(std::function<void(std::string&)> editCatalog) {
        std::string text = platform::TryReadFile("assets/catalog.json", 4u << 20).value_or("");
        EXPECT_FALSE(text.empty()) << "tests run from the repository root";
        if (editCatalog) editCatalog(text);
        auto catalog = platform::AssetCatalog::Parse(text, "catalog.json");
        BootSettings settings;
        settings.preferences = preferences;
        auto game = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{},
                                               "assets", std::move(settings));
        game->GetWorld().GetInput().SetScreenSize(540, 960);
        game->Start();
        return game;
    }
};

}  // namespace skrivo::testing
