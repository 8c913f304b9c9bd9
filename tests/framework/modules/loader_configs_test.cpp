// Reading the "LoaderConfigs" asset: good configurations load, and a broken one costs one
// error line naming its module and nothing else.

#include <gtest/gtest.h>

#include "framework/modules/loader_configs.h"
#include "modules_world.h"
#include "platform/assets/asset_catalog.h"

namespace skrivo {
namespace {

using testing::SwitchValidator;

class NoopInstaller final : public ScriptableModuleInstaller {
protected:
    void OnInstallBindings() override {}
};

// The names known to the reader. An installer or validator named in the JSON but not registered
// here makes its entry a broken one, which the cases below rely on.
ModuleTypes Types() {
    ModuleTypes types;
    types.RegisterInstaller<NoopInstaller>("NoopInstaller");
    types.RegisterValidator<SwitchValidator>("SwitchValidator");
    return types;
}

TEST(LoaderConfigs, EveryFieldIsReadAndTheMainModuleIsFoundByName) {
    // The catalogue holds the one key that module B refers to, so B's reference can be resolved.
    auto catalog = platform::AssetCatalog::Parse(
        R"({"assets": [{"key": "0123456789abcdef0123456789abcdef", "name": "M", "path": "m.json", "type": "template"}]})",
        "test");
    ASSERT_TRUE(catalog);
    // A states its values and B leaves them out, so B shows the defaults. Mode 6 makes A both load
    // on start and unload on hide; without a mode B just unloads on hide.
    auto json = platform::ParseJson(R"({
      "m_mainModuleConfig": "B",
      "m_configs": [
        {"m_name": "A", "m_loadMode": 6, "m_installer": "NoopInstaller", "m_validator": {"type": "SwitchValidator"},
         "m_scenes": [{"m_name": "SceneA", "m_mode": "Single"}, {"m_name": "SceneA2"}]},
        {"m_name": "B", "m_moduleRef": "0123456789abcdef0123456789abcdef"}
      ]})");
    auto configs = ReadLoaderConfigs(*json, Types(), &*catalog);
    ASSERT_EQ(configs->m_configs.size(), 2u);
    const LoadingModuleConfig& a = *configs->m_configs[0];
    EXPECT_TRUE(a.LoadOnStart());
    EXPECT_TRUE(a.UnloadOnHide());
    EXPECT_NE(a.m_installer, nullptr);
    EXPECT_NE(a.m_validator, nullptr);
    ASSERT_EQ(a.m_scenes.size(), 2u);
    EXPECT_EQ(a.m_scenes[0].m_mode, SceneLoadMode::Single);
    // SceneA2 gives no m_mode, and a scene without one is additive.
    EXPECT_EQ(a.m_scenes[1].m_mode, SceneLoadMode::Additive);
    const LoadingModuleConfig& b = *configs->m_configs[1];
    EXPECT_FALSE(b.LoadOnStart());
    EXPECT_TRUE(b.UnloadOnHide()) << "the default mode";
    EXPECT_TRUE(b.IsAssetRefValid());
    // The main module is the same object as the list entry, not a copy, so the two pointers
    // compare equal.
    EXPECT_EQ(configs->m_mainModuleConfig, configs->m_configs[1]);
}

TEST(LoaderConfigs, ABrokenConfigurationIsLeftOutWithOneErrorLineNamingItsModule) {
    struct Case {
        const char* entry;
        const char* module;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"m_name": "Gifts", "m_installer": "GiftsInstaller"})", "Gifts",
         "unknown installer 'GiftsInstaller'"},
        {R"({"m_name": "Shop", "m_validator": {"type": "Nope"}})", "Shop", "unknown validator 'Nope'"},
        {R"({"m_name": "Shop", "m_validator": "SwitchValidator"})", "Shop", "m_validator must be an object"},
        {R"({"m_name": "Rate", "m_loadMode": 1})", "Rate", "m_loadMode must be"},
        {R"({"m_name": "Result", "m_moduleRef": "feedfacefeedfacefeedfacefeedface"})", "Result",
         "not in the catalogue"},
        {R"({"m_name": "Result", "m_moduleRef": "not a key"})", "Result", "address key"},
        {R"({"m_name": "Room", "m_scenes": [{"m_mode": "Single"}]})", "Room", "needs an m_name"},
        {R"({"m_name": "Good"})", "Good", "a second configuration has that name"},
    };
    // The catalogue is empty on purpose. A well-formed key then fails as "not in the catalogue",
    // while "not a key" is turned down for its form, which gives the two m_moduleRef cases
    // different reasons.
    platform::AssetCatalog catalog;
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of error lines from adding up across cases.
        platform::LogCapture log;
        // The broken entry follows a good one named "Good". In the last case the entry itself is
        // valid, and it is left out because the name is already taken: the first one stays.
        auto json =
            platform::ParseJson(std::string(R"({"m_configs": [{"m_name": "Good"}, )") + c.entry + "]}");
        ASSERT_TRUE(json) << c.entry;
        auto configs = ReadLoaderConfigs(*json, Types(), &catalog);
        ASSERT_EQ(configs->m_configs.size(), 1u) << c.entry;
        EXPECT_EQ(configs->m_configs[0]->m_name, "Good");
        // Exactly one error is required, which also makes it certain that the last captured entry
        // exists before it is read below.
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 1u) << c.entry;
        const std::string& line = log.Entries().back().line;
        // For the first case the line must hold both "Module 'Gifts'" and "unknown installer
        // 'GiftsInstaller'".
        EXPECT_NE(line.find(std::string("Module '") + c.module + "'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST(LoaderConfigs, AMissingMainModuleOrAnUnnamedEntryIsLoggedAndTheRestStays) {
    platform::LogCapture log;
    // Two separate faults: 42 is not an object and so has no name, and "Gone" matches no entry.
    // Each costs one error line, and A is still read.
    auto json = platform::ParseJson(R"({"m_mainModuleConfig": "Gone", "m_configs": [42, {"m_name": "A"}]})");
    // No catalogue is passed; the entries here have no m_moduleRef that would need one.
    auto configs = ReadLoaderConfigs(*json, Types(), nullptr);
    EXPECT_EQ(configs->m_configs.size(), 1u);
    EXPECT_EQ(configs->m_mainModuleConfig, nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
}

}  // namespace
}  // namespace skrivo
