/*
 * Drives LoadGameCoreConfigCommand over assets written to a temporary folder, and checks both the
 * values read and the result reported. A test first writes files and adds their catalogue entries,
 * then builds a provider and hands the command to Run. The loader pushes its work onto the
 * fixture's queue instead of doing it at once, so loading advances when Run drains that queue. One
 * test follows the references between assets; the other checks what is left when they are bad.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "framework/asset_provider/assets_provider.h"
#include "game_flow/config_loading.h"
#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"  // tests/ helper

namespace skrivo {
namespace {

// Reads the configuration chain from a small catalogue of hand-written assets.
class ConfigLoadingTest : public ::testing::Test {
protected:
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the loader looks for it.
    void Write(const std::string& relative, const std::string& text) {
        auto path = m_temp.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Add(const char* key, const char* name, const char* path) {
        std::string error;
        EXPECT_TRUE(m_catalog.Add(platform::AssetEntry{key, name, path, "json", {}}, error)) << error;
    }
    // Subscribes before Execute so that a completion raised during Execute is not missed. If
    // nothing completes within five rounds, the expectation fails and the result stays false.
    bool Run(LoadGameCoreConfigCommand& command) {
        bool result = false;
        bool done = false;
        command.AddCompleted([&](ICommand&, bool r) {
            result = r;
            done = true;
        });
        command.Execute();
        for (int i = 0; i < 5 && !done; ++i) {
            // Running an item can queue further work, so the batch is moved out first; pushing
            // into the vector being iterated would invalidate the loop. New items wait for the
            // next round.
            auto work = std::move(m_work);
            m_work.clear();
            for (auto& w : work) w();
        }
        EXPECT_TRUE(done) << "the command always completes";
        return result;
    }
    std::shared_ptr<AssetsProvider> Provider() {
        return std::make_shared<AssetsProvider>(std::make_shared<platform::AssetLoader>(
            m_catalog, m_temp.Path(),
            [this](std::function<void()> work) { m_work.push_back(std::move(work)); }));
    }

    platform::testing::TempFolder m_temp;
    platform::AssetCatalog m_catalog;
    std::vector<std::function<void()>> m_work;
};

TEST_F(ConfigLoadingTest, ReadsTheChainOfConfigurationAssets) {
    // The ids written here must equal the keys added below, because the three linked entries have
    // empty names. Nothing is added for the id of fours, yet the load still has to succeed.
    Write("game.json",
          R"({"Restarts": 2, "ShowMenu": false, "m_levelsConfig": "11111111111111111111111111111111",
                           "m_levelsConfigAddressable": "22222222222222222222222222222222"})");
    Write("levels.json", R"({"m_repeatLevelsConfig": "33333333333333333333333333333333",
                             "Levels": [{"level_id": "a", "sublevel_ids": ["a1"]}]})");
    Write("addressable.json",
          R"({"Levels": ["44444444444444444444444444444444"], "LevelInfos": [{"Name": "a1"}]})");
    Write("repeat.json", R"({"type": "RepeatRandomLevelsConfig"})");
    Add("00000000000000000000000000000000", "Configs/GameCoreConfig", "game.json");
    Add("11111111111111111111111111111111", "", "levels.json");
    Add("22222222222222222222222222222222", "", "addressable.json");
    Add("33333333333333333333333333333333", "", "repeat.json");

    auto command = std::make_shared<LoadGameCoreConfigCommand>(Provider());
    EXPECT_TRUE(Run(*command));
    const GameCoreConfig& config = *command->Config();
    EXPECT_EQ(config.Restarts, 2);
    EXPECT_FALSE(config.ShowMenu);
    EXPECT_TRUE(config.LevelPreLoads) << "members left out keep their defaults";
    ASSERT_EQ(config.GetLevelsConfig().Levels.size(), 1u);
    // The pointer cast gives null for another class, so this proves that the "type" text chose the
    // class.
    EXPECT_NE(dynamic_cast<RepeatRandomLevelsConfig*>(config.GetLevelsConfig().RepeatLevels().get()),
              nullptr);
    ASSERT_NE(config.GetLevelsConfigAddressable().GetLevel("a1"), nullptr);
}

TEST_F(ConfigLoadingTest, AMissingOrBrokenAssetLeavesDefaultsAndReportsFalse) {
    platform::LogCapture log;
    // Restarts has the wrong type, m_levelsConfig names an id without a catalogue entry, and
    // m_levelsConfigAddressable is left out. Config must still return an object holding defaults.
    Write("game.json", R"({"Restarts": "two", "m_levelsConfig": "11111111111111111111111111111111"})");
    Add("00000000000000000000000000000000", "Configs/GameCoreConfig", "game.json");

    auto command = std::make_shared<LoadGameCoreConfigCommand>(Provider());
    EXPECT_FALSE(Run(*command));
    const GameCoreConfig& config = *command->Config();
    EXPECT_EQ(config.Restarts, 0);
    EXPECT_TRUE(config.GetLevelsConfig().Levels.empty());
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "/Restarts"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Game flow configuration names no level assets configuration asset"));
}

}  // namespace
}  // namespace skrivo
