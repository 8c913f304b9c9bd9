/*
 * Checks how upgrade tables are generated from start values, how they are looked up, and that the
 * shipped JSON agrees with the generator. Start values go in through StartValuesList,
 * RecalculateAll turns them into Parameters, and Get reads those tables by type and level. A
 * lookup with price -1 means there is no such level, so generated prices must not turn negative.
 * The last test pins the analytics names and panel places of the upgrade types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/templates/field_json.h"

namespace skrivo {
namespace {

UpgradeParamsConfig Generated(UpgradeParamType type, DefaultParams price, DefaultParams value, int count) {
    UpgradeParamsConfig config;
    config.StartValuesList().push_back({type, price, value, count});
    // Get answers from the generated tables, not from the start values, so this call has to follow
    // every change to them.
    config.RecalculateAll();
    return config;
}

std::vector<int32_t> Prices(const UpgradeParamsConfig& config, UpgradeParamType type) {
    std::vector<int32_t> prices;
    // The walk ends at the first negative price, which is what Get gives past the last level. A
    // negative price inside the table would cut the list short.
    for (int level = 0; config.Get(type, level).price >= 0; ++level) {
        prices.push_back(config.Get(type, level).price);
    }
    return prices;
}

TEST(UpgradeParamsConfigTest, TheFormulaSquaresAndScales) {
    auto config = Generated(UpgradeParamType::StartCount, {10, 2, 5}, {0, 1, 1}, 4);
    // The numbers fit first + third * (level + 1) ^ second: level 0 is 10 + 5 * 1 = 15 and level 3
    // is 10 + 5 * 16 = 90.
    EXPECT_EQ(Prices(config, UpgradeParamType::StartCount), (std::vector<int32_t>{15, 30, 55, 90}));
    EXPECT_EQ(config.Get(UpgradeParamType::StartCount, 2).value, 3.0f);
}

TEST(UpgradeParamsConfigTest, HalvesRoundToEven) {
    auto config = Generated(UpgradeParamType::GrindingTime, {2.5f, 1, 0}, {2.5f, 1, 0}, 3);
    // With a third number of 0 the result stays 2.5 at each level. The price goes to its even
    // neighbour 2, where rounding halves up would give 3.
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(config.Get(UpgradeParamType::GrindingTime, level), (UpgradeLookup{2, 2.5f})) << level;
    }
    // 3.5 rounds up to 4, and values keep two decimals (1/3 -> 0.33).
    auto odd = Generated(UpgradeParamType::GrindingTime, {3.5f, 1, 0}, {0, 1, 1.0f / 3.0f}, 1);
    EXPECT_EQ(odd.Get(UpgradeParamType::GrindingTime, 0), (UpgradeLookup{4, 0.33f}));
}

TEST(UpgradeParamsConfigTest, LevelsPastTheTableOrTypesWithoutOneGiveMinusOne) {
    auto config = Generated(UpgradeParamType::ColoringChance, {100, 1, 10}, {1, 1, 0.1f}, 3);
    for (int level = 0; level < 3; ++level) {
        EXPECT_GE(config.Get(UpgradeParamType::ColoringChance, level).price, 0) << level;
    }
    EXPECT_EQ(config.Get(UpgradeParamType::ColoringChance, 3), UpgradeLookup{});
    EXPECT_EQ(config.Get(UpgradeParamType::ColoringChance, -1), UpgradeLookup{});
    for (int level : {0, 1, 5}) {
        EXPECT_EQ(config.Get(UpgradeParamType::StartCount, level), (UpgradeLookup{-1, -1.0f}));
    }
}

TEST(UpgradeParamsConfigTest, APriceOutOfRangeIsClampedWithAWarningNotWrappedToNoNextLevel) {
    // Too large, not a number and far below zero all have to end at the int32 maximum.
    for (DefaultParams price :
         {DefaultParams{1e10f, 1, 0}, DefaultParams{std::nanf(""), 1, 0}, DefaultParams{0, 1, -1e12f}}) {
        platform::LogCapture log;
        auto config = Generated(UpgradeParamType::StartCount, price, {1, 1, 1}, 2);
        EXPECT_EQ(config.Get(UpgradeParamType::StartCount, 0).price, std::numeric_limits<int32_t>::max());
        EXPECT_EQ(config.Get(UpgradeParamType::StartCount, 1).price, std::numeric_limits<int32_t>::max());
        // Two levels are generated and both are out of range, which makes one warning for each.
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2u);
        EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Warning, "the price of level 0"));
    }
}

TEST(UpgradeParamsConfigTest, TheFirstTableOfATypeAnswers) {
    UpgradeParamsConfig config;
    config.Parameters().push_back({UpgradeParamType::StartCount, {{5, 1.0f}}});
    config.Parameters().push_back({UpgradeParamType::StartCount, {{7, 2.0f}}});
    // Get stops at the first table of the type, so a later duplicate does not change the answer.
    EXPECT_EQ(config.Get(UpgradeParamType::StartCount, 0), (UpgradeLookup{5, 1.0f}));
    EXPECT_EQ(config.AvalilableAtLevel(), 2);
}

TEST(UpgradeParamsConfigTest, TheShippedTablesAreTheOnesItsParametersGenerate) {
    // The path is relative, so the test has to run from the directory that holds assets.
    std::ifstream file("assets/configs/upgrade_params_config.json");
    std::stringstream text;
    text << file.rdbuf();
    auto json = platform::ParseJson(text.str());
    ASSERT_TRUE(json);
    UpgradeParamsConfig shipped;
    platform::FieldReader reader;
    ASSERT_TRUE(reader.ReadFields(platform::FieldSet::Of<UpgradeParamsConfig>(), &shipped, *json, ""));

    UpgradeParamsConfig regenerated;
    // Only the start values are copied. Editing them in the JSON without regenerating its tables
    // therefore fails the comparison below.
    regenerated.StartValuesList() = shipped.StartValuesList();
    regenerated.RecalculateAll();
    ASSERT_EQ(shipped.Parameters().size(), 3u);
    for (size_t i = 0; i < shipped.Parameters().size(); ++i) {
        EXPECT_EQ(shipped.Parameters()[i].Type, regenerated.Parameters()[i].Type);
        EXPECT_EQ(shipped.Parameters()[i].List, regenerated.Parameters()[i].List) << "table " << i;
    }
    // Level 0 of each upgrade is the unupgraded runner: no extra pencils, no extra time, and
    // one mask part per tapping-mode pencil.
    EXPECT_EQ(shipped.Get(UpgradeParamType::StartCount, 0).value, 0.0f);
    EXPECT_EQ(shipped.Get(UpgradeParamType::GrindingTime, 0).value, 0.0f);
    EXPECT_EQ(shipped.Get(UpgradeParamType::ColoringChance, 0).value, 1.0f);
}

TEST(UpgradeParamTypeTest, NamesAndPlacesOfTheUpgradePanel) {
    EXPECT_EQ(UpgradeAnalyticsName(UpgradeParamType::StartCount), "count");
    EXPECT_EQ(UpgradeAnalyticsName(UpgradeParamType::GrindingTime), "strength");
    EXPECT_EQ(UpgradeAnalyticsName(UpgradeParamType::ColoringChance), "paint");
    EXPECT_EQ(UpgradePlace(UpgradeParamType::StartCount), "Count");
    EXPECT_EQ(UpgradePlace(UpgradeParamType::GrindingTime), "Strength");
    EXPECT_EQ(UpgradePlace(UpgradeParamType::ColoringChance), "Paint");
    EXPECT_EQ(UpgradePlace(static_cast<UpgradeParamType>(7)), "");
}

}  // namespace
}  // namespace skrivo
