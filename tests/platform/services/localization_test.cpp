/*
 * Checks how a text key becomes a string: tables are loaded per language, a language is chosen,
 * and Translate looks there first, then in English, and finally returns the key itself. One test
 * reads the tables from the assets folder, while the others add small JSON tables in memory. The
 * choice of language is covered from locale names and environment variables through to the table
 * that gets used. Log captures confirm that problems are reported without losing texts already
 * loaded.
 */
#include "platform/services/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/format.h"
#include "platform/core/log.h"

namespace platform {
namespace {

TEST(LocalizationTest, ShippedTablesHaveTheKeysTheGameLooksUp) {
    Localization texts("en");
    // The path is relative, so the test has to run from a directory that contains assets/texts.
    ASSERT_GE(texts.LoadFolder("assets/texts"), 1u);
    texts.UseDeviceLanguage();
    EXPECT_EQ(texts.Language(), "en");
    EXPECT_EQ(Format(texts.Translate("level"), 3), "Level 3");
    EXPECT_EQ(Format(texts.Translate("passive_income"), 250), "+250$");
    EXPECT_EQ(texts.Translate("error_try_again_notification"), "Error, try again");
    // Every shipped language answers for every English key.
    for (const std::string& language : texts.SupportedLanguages()) {
        ASSERT_TRUE(texts.SetLanguage(language));
        LogCapture log;
        for (const char* key : {"level", "passive_income", "error_try_again_notification"}) {
            EXPECT_TRUE(texts.HasKey(key)) << language << " " << key;
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

class LocalizationTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts.AddTable("en", R"({"level": "Level {0}", "only_en": "English"})", "en.json"));
        ASSERT_TRUE(texts.AddTable("de", R"({"level": "Stufe {0}"})", "de.json"));
    }
    Localization texts{"de-AT"};
};

// The device language is normalised to "de-at". No table has that name, so the base language "de"
// is selected, and a key it lacks is answered from English.
TEST_F(LocalizationTablesTest, DeviceLanguageIsUsedWithEnglishForMissingKeys) {
    texts.UseDeviceLanguage();
    EXPECT_EQ(texts.DeviceLanguage(), "de-at");
    EXPECT_EQ(texts.Language(), "de");
    EXPECT_EQ(texts.Translate("level"), "Stufe {0}");
    EXPECT_EQ(texts.Translate("only_en"), "English");
    EXPECT_TRUE(texts.HasKey("only_en"));
    EXPECT_EQ(texts.SupportedLanguages(), (std::vector<std::string>{"de", "en"}));
}

TEST_F(LocalizationTablesTest, UnsupportedLanguageKeepsTheCurrentOneAndDeviceFallsBackToEnglish) {
    Localization japanese("ja_JP");
    ASSERT_TRUE(japanese.AddTable("en", R"({"level": "Level {0}"})", "en.json"));
    japanese.UseDeviceLanguage();
    EXPECT_EQ(japanese.Language(), "en");
    EXPECT_FALSE(japanese.SetLanguage("fr"));
    // A name shaped like a path is refused as well, and the current language stays in place.
    EXPECT_FALSE(japanese.SetLanguage("../en"));
    EXPECT_EQ(japanese.Language(), "en");
}

TEST_F(LocalizationTablesTest, MissingKeyReturnsTheKeyAndWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(texts.HasKey("nope"));
    EXPECT_EQ(texts.Translate("nope"), "nope");
    EXPECT_EQ(texts.Translate("nope"), "nope");
    // The two Translate calls give one warning between them, because a missing key is reported
    // once. HasKey adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'nope'"));
}

TEST_F(LocalizationTablesTest, BadTablesAreReportedAndKeepWhatWasLoaded) {
    LogCapture log;
    EXPECT_FALSE(texts.AddTable("en", "{ broken", "en-broken.json"));
    EXPECT_FALSE(texts.AddTable("en", "[\"level\"]", "en-list.json"));
    EXPECT_EQ(texts.Translate("level"), "Level {0}");
    // One value that is not a string does not reject the table: "ok" loads, while "level" is
    // reported and later falls back to English.
    EXPECT_TRUE(texts.AddTable("fr", R"({"level": 5, "ok": "oui"})", "fr.json"));
    ASSERT_TRUE(texts.SetLanguage("fr"));
    EXPECT_EQ(texts.Translate("ok"), "oui");
    EXPECT_EQ(texts.Translate("level"), "Level {0}");
    // Broken JSON, a list where an object is needed, and the numeric "level" give one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "en-broken.json"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "'level'"));
}

// The encoding after the dot and the modifier after the at sign are dropped, the underscore
// becomes a hyphen and letters are lowered. C and POSIX name no language and give an empty result.
TEST(LocalizationTest, LanguageFromLocaleNames) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de-de"},
                 {"pt_BR", "pt-br"},
                 {"en", "en"},
                 {"C", ""},
                 {"POSIX", ""},
                 {"C.UTF-8", ""},
                 {"", ""},
                 {"sr_RS@latin", "sr-rs"}};
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(LocalizationTest, DeviceLanguageComesFromTheEnvironmentInPosixOrder) {
    // The environment belongs to the whole process, so the values are saved here and restored at
    // the end. The checks between are EXPECTs, which let the test continue to the restore when one
    // fails.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
        // Clearing all three keeps the settings of the host machine out of the result.
        unsetenv(names[i]);
    }
    EXPECT_EQ(DeviceLanguageFromEnvironment(), "en");
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(DeviceLanguageFromEnvironment(), "fr-fr");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(DeviceLanguageFromEnvironment(), "ru-ru");
    // LANG still says French, but LC_ALL takes precedence even when it names no language, so the
    // result is the English default.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(DeviceLanguageFromEnvironment(), "en");
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace platform
