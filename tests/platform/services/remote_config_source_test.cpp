/*
 * Checks how remote configuration values are read from JSON text, from a file, or from the file a
 * command line selects. The three entry points yield a source that maps keys to texts, and a
 * failed read yields an empty one with an error in the log. The fixture gives a test its own
 * temporary folder, which stands in for the data folder where the default remote_config.json is
 * looked up. Log counts separate a normal absence from a real failure.
 */
#include "platform/services/remote_config_source.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"

namespace platform {
namespace {

class RemoteConfigSourceTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not share files. Removing it first clears
    // anything an interrupted run left behind.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("skrivo_remote_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::filesystem::path path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(RemoteConfigSourceTest, ValuesBecomeTextsAsTheConfigurationsParseThem) {
    LogCapture log;
    RemoteConfigSource source = RemoteConfigSource::FromJson(R"({
        "interstitial_timeout": 12.5,
        "max_key_parts": 3,
        "pencil_gun_enabled": true,
        "admix_banners_enabled": "False",
        "coloring_pictures": [2, 0, 1],
        "levels_config_list": "[{\"LevelId\": \"a\"}]",
        "nested": {"a": 1},
        "nothing": null
    })",
                                                             "test");
    // Find returns a pointer, null for an absent key. Dereferencing it directly means a missing
    // key would crash the test instead of failing one check.
    EXPECT_EQ(*source.Find("interstitial_timeout"), "12.5");
    EXPECT_EQ(*source.Find("max_key_parts"), "3");
    EXPECT_EQ(*source.Find("pencil_gun_enabled"), "true");
    EXPECT_EQ(*source.Find("admix_banners_enabled"), "False");
    // Arrays and objects are written back as compact JSON, so the spaces of the input are gone. A
    // plain string is stored without its quotes.
    EXPECT_EQ(*source.Find("coloring_pictures"), "[2,0,1]");
    EXPECT_EQ(*source.Find("levels_config_list"), R"([{"LevelId": "a"}])");
    EXPECT_EQ(*source.Find("nested"), R"({"a":1})");
    EXPECT_EQ(source.Find("nothing"), nullptr);
    // Eight keys went in and the null one was skipped with a warning, which leaves seven.
    EXPECT_EQ(source.All().size(), 7u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'nothing'"));
}

TEST_F(RemoteConfigSourceTest, ANumberOutOfRangeRefusesOnlyItsOwnKey) {
    LogCapture log;
    // A double ends near 1.8e308, so 1e400 and -2E+999 do not fit and their keys are skipped. The
    // value 1e-400 is merely too small and is kept, and the quoted "1e400" is text.
    RemoteConfigSource source = RemoteConfigSource::FromJson(
        R"({"max_key_parts": 3, "interstitial_timeout": 1e400, "coloring_pictures": [1, -2E+999],
            "note": "1e400", "small": 1e-400})",
        "remote.json");
    EXPECT_EQ(*source.Find("max_key_parts"), "3");
    EXPECT_EQ(*source.Find("note"), "1e400") << "a text is not a number";
    EXPECT_NE(source.Find("small"), nullptr);
    EXPECT_EQ(source.Find("interstitial_timeout"), nullptr);
    EXPECT_EQ(source.Find("coloring_pictures"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'interstitial_timeout' is skipped: 1e400 holds"));
    // One bad element refuses the whole array. The warning shows that element as quoted text,
    // since it could not be held as a number.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'coloring_pictures' is skipped: [1,\"-2E+999\"]"));
}

TEST_F(RemoteConfigSourceTest, MalformedOrWrongShapedTextGivesAnEmptySetAndAnError) {
    // The cases are an unclosed object, an array, a bare string and no text at all. The last three
    // show that the top level has to be an object.
    for (const char* text : {"{\"a\": 1", "[1, 2]", "\"text\"", ""}) {
        LogCapture log;
        EXPECT_TRUE(RemoteConfigSource::FromJson(text, "remote.json").Empty()) << text;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "remote.json")) << text;
    }
}

TEST_F(RemoteConfigSourceTest, TheOptionNamesTheFileElseTheDataFolderDefaultIsUsed) {
    // Both files exist with different values, so 5 proves the option was followed and 4 proves the
    // default was used.
    std::filesystem::path chosen = Write("chosen.json", R"({"max_key_parts": 5})");
    Write("remote_config.json", R"({"max_key_parts": 4})");
    // The argument lists hold string views, so these strings must stay alive in named variables
    // while the lists are used.
    std::string chosenText = chosen.string();
    std::string joined = "--remote-config=" + chosenText;

    std::vector<std::string_view> separate = {"skrivo", "--remote-config", chosenText};
    // The pointer from Find is read within the same expression, while the temporary source still
    // exists. Keeping the pointer beyond this statement would leave it dangling.
    EXPECT_EQ(*RemoteConfigSource::FromCommandLine(separate, folder).Find("max_key_parts"), "5");
    std::vector<std::string_view> equals = {"skrivo", joined};
    EXPECT_EQ(*RemoteConfigSource::FromCommandLine(equals, folder).Find("max_key_parts"), "5");
    std::vector<std::string_view> none = {"skrivo"};
    EXPECT_EQ(*RemoteConfigSource::FromCommandLine(none, folder).Find("max_key_parts"), "4");
}

TEST_F(RemoteConfigSourceTest, AFolderOrAnEndlessDeviceIsRefusedWithAnError) {
    // Reading /dev/zero yields bytes without end, so a reader that waits for the end of the file
    // would not return. A directory opens differently but must also give one error.
    for (std::filesystem::path path : {folder, std::filesystem::path("/dev/zero")}) {
        LogCapture log;
        EXPECT_TRUE(RemoteConfigSource::FromFile(path).Empty()) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, path.string())) << path;
    }
}

TEST_F(RemoteConfigSourceTest, MissingFilesGiveAnEmptySet) {
    std::vector<std::string_view> none = {"skrivo"};
    {
        LogCapture log;
        EXPECT_TRUE(RemoteConfigSource::FromCommandLine(none, folder).Empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // no default file is normal
    }
    std::string missing = (folder / "missing.json").string();
    std::vector<std::string_view> named = {"skrivo", "--remote-config", missing};
    std::vector<std::string_view> dangling = {"skrivo", "--remote-config"};
    // A named file that does not exist and an option with no value after it are both user
    // mistakes, so they log one error each, unlike the absent default file above.
    for (const auto& args : {named, dangling}) {
        LogCapture log;
        EXPECT_TRUE(RemoteConfigSource::FromCommandLine(args, folder).Empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
}

TEST_F(RemoteConfigSourceTest, AMalformedDefaultFileIsAnErrorNotACrash) {
    // The JSON breaks off after the colon, so the default file is present but cannot be parsed.
    // Unlike a missing default, this must be logged.
    Write("remote_config.json", "{ \"max_key_parts\": ");
    std::vector<std::string_view> none = {"skrivo"};
    LogCapture log;
    EXPECT_TRUE(RemoteConfigSource::FromCommandLine(none, folder).Empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "remote_config.json"));
}

}  // namespace
}  // namespace platform
