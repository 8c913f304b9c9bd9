#pragma once
// A headless game for the meta-module tests: the real boot over the repository's assets (an
// in-memory save, the simulated publisher SDK the test scripts, analytics written to a file
// the test reads back), started up to the menu, and taps that reach a button only where
// hit-testing finds it, as a player's finger would.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot/game_boot.h"
#include "framework/modules/modules_controller.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/simulated_publisher_ads.h"
#include "platform/storage/memory_preferences.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace skrivo::testing {

class MetaModuleWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    // `save`: preferences to start from (a fresh save when none).
    explicit MetaModuleWorld(std::shared_ptr<platform::MemoryPreferences> save = nullptr) {
        if (save) preferences = std::move(save);
        BootSettings settings;
        settings.preferences = preferences;
        settings.remoteValues = platform::RemoteConfigSource::FromJson(
            R"({"levels_config_list": [{"level_id": "test", "repeat_level": true, "sublevel_ids": ["level_1_a"]}]})",
            "meta module test");
        settings.services.publisherAds = ads;
        settings.analyticsLog = folder.Path() / "analytics.jsonl";
        settings.useLoadingScreens = false;
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        EXPECT_TRUE(catalog.has_value()) << "tests run from the repository root";
        boot = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{}, "assets",
                                          std::move(settings));
        World().GetInput().SetScreenSize(ScreenWidth, ScreenHeight);
        boot->Start();
        EXPECT_TRUE(StepUntil([this] { return boot->IsStartUpComplete(); })) << "start-up completes";
    }

    platform::World& World() { return boot->GetWorld(); }
    platform::Container& Container() { return *boot->ProjectContainer(); }
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return Container().Resolve<T>();
    }
    ModulesController& Modules() { return *boot->Modules(); }

    template <typename Condition>
    bool StepUntil(Condition done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
        return done();
    }
    void Step() {
        World().GetInput().SetScreenSize(ScreenWidth, ScreenHeight);
        World().Step(Frame);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5f); ++i) Step();
    }

    // Taps the button's centre when hit-testing there finds it (or a child of it); false otherwise.
    bool Tap(const platform::Button* button) {
        if (button == nullptr || !button->GetGameObject()->IsActiveInHierarchy()) return false;
        const auto* rect = button->GetGameObject()->GetComponent<platform::RectTransform>();
        const platform::Vec2 point = rect->GetScreenRect().Center();
        platform::GameObject* hit = platform::UiSystem::Of(World()).RaycastTop(point);
        const bool onButton = hit != nullptr && hit->GetComponentInParent<platform::Button>() == button;
        if (!onButton) return false;
        World().GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        Step();
        World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        Step();
        return true;
    }

    // Every analytics event named `name` sent so far, as its parameters.
    std::vector<platform::Json> Events(std::string_view name) const {
        std::vector<platform::Json> found;
        std::ifstream file(folder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            auto json = platform::ParseJson(line);
            if (json && json->value("event", "") == name) found.push_back((*json)["parameters"]);
        }
        return found;
    }

    platform::LogCapture log;
    platform::testing::TempFolder folder;
    std::shared_ptr<platform::MemoryPreferences> preferences =
        std::make_shared<platform::MemoryPreferences>();
    std::shared_ptr<platform::SimulatedPublisherAds> ads =
        std::make_shared<platform::SimulatedPublisherAds>();
    std::unique_ptr<GameBoot> boot;
};

}  // namespace skrivo::testing
