/*
 * Checks how text values from a remote source reach the fields of a configuration. A configuration
 * describes its fields once, and those marked with a remote key can be set by that key and are
 * listed in the config JSON. Text that does not fit the kind of its field leaves the old value in
 * place. Asset files take another path: they address the fields by their own names and report
 * errors with a path.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/remote_config_source.h"
#include "player_data/config_asset.h"
#include "player_data/remote_config.h"
#include "runner/game_data/common_game_config.h"

namespace skrivo {
namespace {

TEST(RemoteConfigTest, EachMarkerParsesItsKindOfText) {
    struct Case {
        const char* key;
        const char* text;
        bool changes;
    };
    // Numbers may have blanks around them but must fit their type: "12.5" is not cut to 12 for a
    // whole number, 99999999999 exceeds 32 bits, and 1e999 overflows. Booleans ignore case but do
    // not accept "1". A list with one bad element is refused as a whole.
    const Case cases[] = {
        {"player_forward_speed", "12.5", true},
        {"player_forward_speed", " 7 ", true},
        {"player_forward_speed", "fast", false},
        {"player_forward_speed", "", false},
        {"player_forward_speed", "1e999", false},
        {"max_key_parts", "12.5", false},
        {"max_key_parts", "4", true},
        {"max_key_parts", "99999999999", false},
        {"pencil_gun_enabled", "true", true},
        {"pencil_gun_enabled", "TRUE", true},
        {"pencil_gun_enabled", "True", true},
        {"pencil_gun_enabled", "1", false},
        {"coloring_pictures", "[4, 7, 9]", true},
        {"coloring_pictures", "", false},
        {"coloring_pictures", "  ", false},
        {"coloring_pictures", "null", false},
        {"coloring_pictures", "[4, \"x\"]", false},
        {"coloring_pictures", "{", false},
    };
    for (const Case& c : cases) {
        CommonGameConfig config;
        // Starts with one element, so an empty or null text wrongly taken as an empty list would
        // show up as a change.
        config.coloringPictures = {1};
        // The listing serves as a snapshot of the marked fields. An accepted value must therefore
        // differ from the default, or it would look like a refusal.
        const std::string before = config.GetConfigJson();
        config.SetJsonToConfig(c.key, c.text);
        EXPECT_EQ(config.GetConfigJson() != before, c.changes) << c.key << " = '" << c.text << "'";
    }

    CommonGameConfig config;
    config.SetJsonToConfig("player_forward_speed", "12.5");
    config.SetJsonToConfig("pencil_gun_enabled", "TRUE");
    config.SetJsonToConfig("coloring_pictures", "[4, 7, 9]");
    EXPECT_EQ(config.playerForwardSpeed, 12.5f);
    EXPECT_TRUE(config.pencilGunEnabled);
    EXPECT_EQ(config.coloringPictures, (std::vector<int32_t>{4, 7, 9}));
}

TEST(RemoteConfigTest, AnUnknownKeyOrAnUnmarkedFieldChangesNothing) {
    CommonGameConfig config;
    // Fields are found by remote key alone, so a field name without a mark is as unknown as a
    // made-up key and the default of 20 stays.
    config.SetJsonToConfig("pencilsInCaseCount", "3");  // a field name, not a remote key
    config.SetJsonToConfig("no_such_key", "3");
    EXPECT_EQ(config.pencilsInCaseCount, 20);
    EXPECT_EQ(config.maxKeyParts, 3);
}

TEST(RemoteConfigTest, ConfigJsonListsTheMarkedFieldsInOrder) {
    CommonGameConfig config;
    config.coloringPictures = {4, 7};
    // Each line is the key, " - ", the value, then a blank and a line break. Whole floats keep
    // ".0" and lists have no blanks between elements.
    EXPECT_EQ(config.GetConfigJson(),
              "max_key_parts - 3 \n"
              "player_forward_speed - 5.0 \n"
              "player_side_speed - 5.0 \n"
              "coloring_chance - 0.5 \n"
              "coloring_pictures - [4,7] \n"
              "pencil_gun_enabled - false \n"
              "admix_banners_enabled - false \n");
    const auto data = RemoteConfigExtensions::GetRemappedData(config);
    EXPECT_EQ(data.size(), 7u);
    EXPECT_EQ(data.at("coloring_chance"), "0.5");
    EXPECT_EQ(data.count("pencilsInCaseCount"), 0u);
}

// Has a described field but no remote mark, so the listing stays empty and remote values pass it
// by.
struct PlainConfig final : RemoteConfigOf<PlainConfig> {
    int speed = 1;
    static void Describe(platform::FieldList<PlainConfig>& fields) {
        fields.Add("speed", &PlainConfig::speed);
    }
};

// Marks two fields with the same key, which setting and listing treat differently.
struct TwiceMarkedConfig final : RemoteConfigOf<TwiceMarkedConfig> {
    int a = 1;
    int b = 2;
    static void Describe(platform::FieldList<TwiceMarkedConfig>& fields) {
        fields.Add("a", &TwiceMarkedConfig::a).Remote("shared");
        fields.Add("b", &TwiceMarkedConfig::b).Remote("shared");
    }
};

TEST(RemoteConfigTest, AConfigWithoutMarkedFieldsHasNoConfigJson) {
    PlainConfig config;
    EXPECT_EQ(config.GetConfigJson(), "");
    EXPECT_TRUE(RemoteConfigExtensions::GetRemappedData(config).empty());
}

TEST(RemoteConfigTest, OneKeyOnTwoFieldsSetsBothButIsReportedWhenListed) {
    TwiceMarkedConfig config;
    // Setting goes on after the first match, so both fields receive the 5.
    config.SetJsonToConfig("shared", "5");
    EXPECT_EQ(config.a, 5);
    EXPECT_EQ(config.b, 5);
    platform::LogCapture log;
    const auto data = RemoteConfigExtensions::GetRemappedData(config);
    // A map holds one entry per key, so the second field cannot be listed and the clash is logged
    // as an error.
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST(RemoteConfigTest, TheEngineSourceReachesEveryConfiguration) {
    // The values arrive as a JSON number, a list and strings, while the fields are set from text,
    // so each kind has to survive the conversion.
    auto source = platform::RemoteConfigSource::FromJson(
        R"({"coloring_chance": 0.8, "coloring_pictures": [3, 5], "pencil_gun_enabled": "True",
            "max_key_parts": "many", "unrelated_key": 1})",
        "test");
    CommonGameConfig config;
    PlainConfig plain;
    RemoteConfig* configs[] = {&config, &plain};
    // One call serves both configurations. A key that neither knows is passed over, and the value
    // that does not parse does not stop the others.
    ApplyRemoteValues(source, configs);
    EXPECT_FLOAT_EQ(config.coloringChance, 0.8f);
    EXPECT_EQ(config.coloringPictures, (std::vector<int32_t>{3, 5}));
    EXPECT_TRUE(config.pencilGunEnabled);
    EXPECT_EQ(config.maxKeyParts, 3) << "a value that does not parse changes nothing";
    EXPECT_EQ(plain.speed, 1);
}

TEST(RemoteConfigTest, AValueThatDoesNotFitIsNamedInOneWarning) {
    CommonGameConfig config;
    platform::LogCapture log;
    config.SetJsonToConfig("max_key_parts", "many");
    config.SetJsonToConfig("player_forward_speed", "12.5");
    // The second call succeeds, so only the refused value may warn. The message names the key, the
    // text and the value that remains.
    ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Warning, "'max_key_parts' = 'many' is refused"));
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Warning, "stays 3"));
    EXPECT_EQ(config.playerForwardSpeed, 12.5f);
}

TEST(ConfigAssetTest, ReadsFieldsAndReportsBadOnesWithTheirPath) {
    CommonGameConfig config;
    auto json = platform::ParseJson(R"({"maxKeyParts": 4, "coloringPictures": [2]})");
    ASSERT_TRUE(json);
    EXPECT_TRUE(ReadConfigAsset(*json, config, "configs/test.json"));
    EXPECT_EQ(config.maxKeyParts, 4);
    // Absent from the asset, so it keeps its default.
    EXPECT_EQ(config.playerSideSpeed, 5.0f);

    platform::LogCapture log;
    auto bad = platform::ParseJson(R"({"maxKeyParts": "four"})");
    EXPECT_FALSE(ReadConfigAsset(*bad, config, "configs/test.json"));
    // The path is the file name followed by the place inside the JSON, so a bad field can be found
    // in a large asset.
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "configs/test.json: /maxKeyParts: "));
    // The 4 comes from the first read, not from the default of 3, so a refused field keeps its
    // latest value.
    EXPECT_EQ(config.maxKeyParts, 4);
}

}  // namespace
}  // namespace skrivo
