/*
 * Parses catalogue texts and checks which entries can be looked up afterwards and what reaches the
 * error log. Failures come in two sizes: a bad entry is left out with one error while the rest
 * stays, but text without an "assets" array gives no catalogue at all. The bad entries form a
 * table of cases, each parsed next to one good entry that has to survive. The last test reads the
 * game's own catalogue from disk and therefore depends on the working directory.
 */
#include "platform/assets/asset_catalog.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace platform {
namespace {

// The lower-case form, in which the catalogue stores keys. The texts below also write the same key
// with upper-case digits.
constexpr const char* Key = "0123456789abcdef0123456789abcdef";

TEST(AssetCatalog, ReadsEntriesAndFindsThemByKeyNameAndLabel) {
    auto catalog = AssetCatalog::Parse(R"({"assets": [
        {"key": "0123456789ABCDEF0123456789abcdef", "name": "Gifts/ui_Coins", "path": "panels/coins.json",
         "type": "json", "labels": ["Preload"]},
        {"name": "Texts/en", "path": "texts/en.json", "type": "json", "labels": ["Preload", "Texts"]},
        {"key": "ffffffffffffffffffffffffffffffff", "path": "sounds/click.wav", "type": "audio"}
    ]})",
                                       "test");
    ASSERT_TRUE(catalog.has_value());
    ASSERT_EQ(catalog->Entries().size(), 3u);

    // The entry has its capitals in the first half and this lookup in the second, so the match
    // works only if case is ignored on both sides.
    const AssetEntry* coins = catalog->FindByKey("0123456789abcdef0123456789ABCDEF");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->key, Key);  // kept in lower case
    // Compares addresses: both lookups must lead to the same stored entry, not to equal copies.
    EXPECT_EQ(coins, catalog->FindByName("Gifts/ui_Coins"));
    EXPECT_EQ(coins->path, "panels/coins.json");
    EXPECT_EQ(catalog->FindByName("gifts/ui_coins"), nullptr);  // names are exact
    EXPECT_EQ(catalog->FindByKey("ffffffffffffffffffffffffffffffff")->type, "audio");

    auto preload = catalog->WithLabel("Preload");
    // A fatal check, because the next line indexes the second element. Results come in catalogue
    // order, so that is Texts/en.
    ASSERT_EQ(preload.size(), 2u);
    EXPECT_EQ(preload[1]->name, "Texts/en");
    // Labels are matched exactly, like names and unlike keys.
    EXPECT_TRUE(catalog->WithLabel("preload").empty());
}

// One rejected entry. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the reason is a piece of text the error has to contain.
struct BadEntry {
    const char* name;
    const char* entry;
    const char* reason;
};

class AssetCatalogBadEntry : public ::testing::TestWithParam<BadEntry> {};

TEST_P(AssetCatalogBadEntry, IsLeftOutWithAnErrorAndTheRestIsKept) {
    // The good entry comes first and takes the name "Good" and the key 0123..., which the
    // duplicate cases then clash with. The case's raw JSON is pasted in as the second array
    // element.
    std::string text =
        std::string(
            R"({"assets": [{"key": "0123456789abcdef0123456789abcdef", "name": "Good", "path": "good.json",)"
            R"( "type": "json"}, )") +
        GetParam().entry + "]}";
    LogCapture log;
    auto catalog = AssetCatalog::Parse(text, "catalog.json");
    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(catalog->Entries().size(), 1u);
    EXPECT_NE(catalog->FindByName("Good"), nullptr);
    // Exactly one error: a bad entry must not set off a chain of messages. The check is fatal
    // because the lines below read the first log entry.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "catalog.json")) << log.Entries()[0].line;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, GetParam().reason)) << log.Entries()[0].line;
}

// NonHexKey has the right length of 32 and fails only on its last letter, g. DuplicateKey repeats
// the good key in capitals, so it is caught only if keys are compared without regard to case.
// ParentInside shows that ".." is refused in the middle of a path as well as at its start.
INSTANTIATE_TEST_SUITE_P(
    Entries, AssetCatalogBadEntry,
    ::testing::Values(
        BadEntry{"ShortKey", R"({"key": "abc", "path": "a.json", "type": "json"})", "not 32 hex digits"},
        BadEntry{"NonHexKey", R"({"key": "0123456789abcdef0123456789abcdeg", "path": "a", "type": "json"})",
                 "not 32 hex digits"},
        BadEntry{"ParentFolder", R"({"name": "Up", "path": "../secret.json", "type": "json"})",
                 "../secret.json"},
        BadEntry{"ParentInside", R"({"name": "Up", "path": "texts/../../x", "type": "json"})",
                 "texts/../../x"},
        BadEntry{"Absolute", R"({"name": "Abs", "path": "/etc/passwd", "type": "text"})", "/etc/passwd"},
        BadEntry{"Backslash", R"({"name": "Win", "path": "..\\x", "type": "text"})", "relative path"},
        BadEntry{"Drive", R"({"name": "Win", "path": "C:x", "type": "text"})", "relative path"},
        BadEntry{"EmptyPart", R"({"name": "Dup", "path": "a//b", "type": "text"})", "relative path"},
        BadEntry{"NoPath", R"({"name": "None", "type": "text"})", "relative path"},
        BadEntry{"NoType", R"({"name": "Untyped", "path": "a.json"})", "no type"},
        BadEntry{"NoAddress", R"({"path": "a.json", "type": "json"})", "key or a name"},
        BadEntry{"DuplicateKey",
                 R"({"key": "0123456789ABCDEF0123456789ABCDEF", "path": "a", "type": "json"})",
                 "already used"},
        BadEntry{"DuplicateName", R"({"name": "Good", "path": "a", "type": "json"})", "already used"},
        BadEntry{"WrongKind", R"({"name": 5, "path": "a", "type": "json"})", "name"},
        BadEntry{"LabelsNotTexts", R"({"name": "L", "path": "a", "type": "json", "labels": [1]})", "labels"},
        BadEntry{"NotAnObject", R"("texts/en.json")", "object"}),
    [](const ::testing::TestParamInfo<BadEntry>& test) { return std::string(test.param.name); });

TEST(AssetCatalog, DuplicateIsReportedAgainstTheFirstEntry) {
    // The first of two clashing entries wins; that is the one the message names.
    LogCapture log;
    // The names differ and only the key clashes, so failing to find "Second" by name shows that
    // the whole entry was dropped, not just its key.
    auto catalog = AssetCatalog::Parse(R"({"assets": [
        {"key": "0123456789abcdef0123456789abcdef", "name": "First", "path": "a", "type": "json"},
        {"key": "0123456789abcdef0123456789abcdef", "name": "Second", "path": "b", "type": "json"}]})",
                                       "c");
    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(catalog->FindByKey(Key)->name, "First");
    EXPECT_EQ(catalog->FindByName("Second"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "First"));
}

TEST(AssetCatalog, TextThatIsNoCatalogueIsRefused) {
    // In order: text that is no JSON, a root that is not an object, "assets" of the wrong type,
    // and "assets" missing.
    for (const char* text : {"not json", "[]", R"({"assets": {}})", R"({"files": []})"}) {
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check for a later one.
        LogCapture log;
        EXPECT_FALSE(AssetCatalog::Parse(text, "broken.json").has_value()) << text;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "broken.json")) << text;
    }
}

TEST(AssetCatalog, TheGamesCatalogueIsCleanAndEveryFileExists) {
    LogCapture log;
    // The path is relative, so the test has to run from the directory that holds assets.
    auto catalog = AssetCatalog::LoadFile("assets/catalog.json");
    ASSERT_TRUE(catalog.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // With no entries the loop below would check nothing and still pass.
    EXPECT_FALSE(catalog->Entries().empty());
    for (const auto& entry : catalog->Entries()) {
        // Entry paths are relative to the assets folder. A directory of that name does not count,
        // and a missing file gives false.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path("assets") / entry.path))
            << entry.path;
    }
}

}  // namespace
}  // namespace platform
