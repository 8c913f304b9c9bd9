// The multiplier offered for a level: its own list by attempt, none below the listed levels,
// a random entry's list every few levels past them; and the number formats of the widgets.

#include <gtest/gtest.h>

#include <set>

#include "framework/utilities/global_random.h"
#include "meta_modules/result_screen/level_multipliers_config.h"
#include "meta_modules/result_screen/result_value_widgets.h"
#include "meta_modules/result_screen/result_widget_helpers.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

// Builds configurations by hand for the tests of GetLevelMultiplier, which answers from a level's
// own list, from a random entry past the listed levels, or with 1 when there is no offer. The
// remaining tests replace the values through their remote keys and check the texts of the result
// widgets.
LevelMultipliersConfig Config(std::vector<LevelMultipliersItem> items, int eachLevel = 1) {
    LevelMultipliersConfig config;
    config.m_levelMultipliersItems = std::move(items);
    config.m_showMultiplierEachLevel = eachLevel;
    return config;
}

TEST(LevelMultipliersConfig, ALevelsOwnListGivesOneFactorPerAttemptAndRepeatsItsLast) {
    const LevelMultipliersConfig config = Config({{2, {5}}, {4, {3, 2}}});
    EXPECT_EQ(config.GetLevelMultiplier(4, 0), 3);
    EXPECT_EQ(config.GetLevelMultiplier(4, 1), 2);
    // An attempt past the end takes the last factor: level 4 has two, so attempt 2 gives 2 again.
    EXPECT_EQ(config.GetLevelMultiplier(4, 2), 2);
    EXPECT_EQ(config.GetLevelMultiplier(2, 7), 5);
    EXPECT_EQ(config.GetLevelMultiplier(3, 0), 1) << "below the last listed level and not listed";
    EXPECT_EQ(Config({}).GetLevelMultiplier(4, 0), 1) << "no list";
    EXPECT_EQ(Config({{4, {}}}).GetLevelMultiplier(4, 0), 1) << "an empty list";
}

TEST(LevelMultipliersConfig, PastTheListARandomEntryIsOfferedEveryFewLevels) {
    GlobalRandom::InitState(7);
    std::vector<LevelMultipliersItem> items;
    // Each level's factor is its number plus one, so 2 to 6 tell which entry was drawn.
    for (int level = 1; level <= 5; ++level) items.push_back({level, {level + 1}});
    const LevelMultipliersConfig config = Config(items, 3);
    // With a spacing of 3 the offers fall on 7 and 10. The first comes two levels after the last
    // listed one, 5, and not three.
    for (int level : {6, 8, 9, 11}) EXPECT_EQ(config.GetLevelMultiplier(level, 0), 1) << level;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        for (int level : {7, 10}) {
            const int factor = config.GetLevelMultiplier(level, 0);
            EXPECT_GE(factor, 2) << level;
            EXPECT_LE(factor, 6) << level;
            seen.insert(factor);
        }
    }
    EXPECT_GT(seen.size(), 2u) << "the entry is chosen at random";
}

TEST(LevelMultipliersConfig, AZeroEveryLevelsValueIsOneErrorAndNoOffer) {
    platform::LogCapture log;
    // Level 5 lies past the only listed level, so the spacing is needed, and 0 cannot serve as
    // one. A listed level would not get that far.
    EXPECT_EQ(Config({{1, {3}}}, 0).GetLevelMultiplier(5, 0), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST(LevelMultipliersConfig, TheRemoteKeysReplaceTheListAndTheSpacing) {
    LevelMultipliersConfig config = Config({{1, {3}}});
    config.SetJsonToConfig(
        "levels_multipliers_config_list",
        R"([{"m_level": 0, "m_multipliers": [4, 2]}, {"m_level": 3, "m_multipliers": [5]}])");
    // The spacing also arrives as text and is read into a number.
    config.SetJsonToConfig("show_multiplier_each_level", "2");
    EXPECT_EQ(config.GetLevelMultiplier(0, 0), 4);
    EXPECT_EQ(config.GetLevelMultiplier(0, 1), 2);
    EXPECT_EQ(config.m_showMultiplierEachLevel, 2);
    config.SetJsonToConfig("levels_multipliers_config_list", "");
    EXPECT_EQ(config.m_levelMultipliersItems.size(), 2u) << "an empty text keeps the list";
}

TEST(ResultWidgetTexts, PercentagesParametersAndPlaces) {
    EXPECT_EQ(FormatResultValue("{0:0}%", 73.4), "73%");
    EXPECT_EQ(FormatResultValue("{0:0.00} CpS", 1.5), "1.50 CpS");
    EXPECT_EQ(FormatResultValue("{0}", 4), "4");
    // Places count from 1, so place 4 uses the fourth text, at index 3. Places outside 1 to 4,
    // including 0 and negative ones, give an empty text instead of reading past the list.
    const std::vector<std::string> ordinals{"{0}st!", "{0}nd", "{0}rd", "{0}th"};
    const std::pair<int, const char*> places[] = {{1, "1st!"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                                  {5, ""},     {7, ""},    {0, ""},    {-1, ""}};
    for (const auto& [position, shown] : places) {
        EXPECT_EQ(LeaderboardPositionWidget::PositionText(ordinals, position), shown) << position;
    }
}

}  // namespace
}  // namespace skrivo
