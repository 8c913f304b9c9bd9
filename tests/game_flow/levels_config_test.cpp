/*
 * Checks how a level index is turned into a level. Indexes inside the list answer their own entry,
 * and higher ones go to a repeat policy (built-in, queue or random) that picks among the levels
 * marked as repeatable. Further tests cover replacing the list from JSON, finding a level's asset
 * by id, and choosing the sub-level id from the user's progress. Most need only plain
 * configuration objects; the last one also depends on the state of the global random generator,
 * which it seeds itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/utilities/global_random.h"
#include "game_flow/game_core_config.h"
#include "game_flow/levels_config.h"
#include "game_flow/user_extension.h"
#include "platform/core/log.h"
#include "player_data/user.h"

namespace skrivo {
namespace {

using Level = LevelsConfig::LevelConfig;

// A to E, where only C, D and E take part in repeats.
LevelsConfig FiveLevels() {
    LevelsConfig config;
    for (const char* id : {"A", "B", "C", "D", "E"}) {
        // The comparison is alphabetical, so "A" and "B" are left out of repeats and "C", "D" and
        // "E" take part.
        const bool repeat = std::string(id) >= "C";
        config.Levels.push_back(Level{id, repeat, {std::string(id) + "_1"}});
    }
    return config;
}

std::vector<std::string> Sequence(const LevelsConfig& config, int from, int to) {
    std::vector<std::string> ids;
    // Both ends are included: 0 to 8 gives nine ids.
    for (int i = from; i <= to; ++i) ids.push_back(config.GetLevelConfig(i).LevelId);
    return ids;
}

TEST(LevelsConfig, BuiltInAndQueuePoliciesReplayTheRepeatableLevelsInTurn) {
    LevelsConfig builtIn = FiveLevels();
    LevelsConfig queue = FiveLevels();
    queue.SetRepeatLevelsConfig(std::make_shared<RepeatQueueLevelsConfig>());
    // The list ends at index 4. Indexes 5, 6 and 7 then give C, D and E, and index 8 starts again
    // at C.
    const std::vector<std::string> expected{"A", "B", "C", "D", "E", "C", "D", "E", "C"};
    EXPECT_EQ(Sequence(builtIn, 0, 8), expected);
    EXPECT_EQ(Sequence(queue, 0, 8), expected);
}

TEST(LevelsConfig, QueuePolicyAnswersTheEarliestEntryOfADuplicatedId) {
    LevelsConfig config;
    config.Levels = {Level{"X", true, {"x_first"}}, Level{"Y", false, {"y"}}, Level{"X", true, {"x_second"}}};
    config.SetRepeatLevelsConfig(std::make_shared<RepeatQueueLevelsConfig>());
    // Candidates are X(first), X(second): index 4 picks the second, the queue answers the first.
    EXPECT_EQ(config.GetLevelConfig(4).SubLevels, std::vector<std::string>{"x_first"});
    // Only the entries are copied, so this configuration keeps the built-in policy. It answers the
    // picked entry itself instead of looking its id up again.
    LevelsConfig builtIn;
    builtIn.Levels = config.Levels;
    EXPECT_EQ(builtIn.GetLevelConfig(4).SubLevels, std::vector<std::string>{"x_second"});
}

TEST(LevelsConfig, TryGetLevelConfigOnlyAnswersInsideTheList) {
    LevelsConfig config = FiveLevels();
    Level found;
    // Index 4 is the last of five. Unlike GetLevelConfig, this call does not repeat levels, so 5
    // is refused just as -1 is.
    EXPECT_TRUE(config.TryGetLevelConfig(4, found));
    EXPECT_EQ(found.LevelId, "E");
    EXPECT_FALSE(config.TryGetLevelConfig(5, found));
    EXPECT_FALSE(config.TryGetLevelConfig(-1, found));
}

TEST(LevelsConfig, NothingToRepeatGivesAnEmptyEntryAndAnError) {
    platform::LogCapture log;
    LevelsConfig config;
    config.Levels = {Level{"only", false, {"only_1"}}};
    // An index inside the list is answered even if its level may not be repeated; the flag matters
    // only beyond the end.
    EXPECT_EQ(config.GetLevelConfig(0).LevelId, "only");
    // With no candidate left the caller gets a default entry with no id, so the error in the log
    // is the sign of the misconfiguration.
    EXPECT_EQ(config.GetLevelConfig(3), Level{});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No repeatable level for level index 3"));
}

TEST(LevelsConfig, ARemoteListReplacesTheLevelsAndShorterListsRepeatAtOnce) {
    LevelsConfig config = FiveLevels();
    config.SetJsonToConfig("levels_config_list",
                           R"([{"level_id": "R1", "repeat_level": false, "sublevel_ids": ["r1"]},
                               {"level_id": "R2", "sublevel_ids": ["r2a", "r2b"]}])");
    ASSERT_EQ(config.Levels.size(), 2u);
    EXPECT_TRUE(config.Levels[1].RepeatLevel) << "repeat_level defaults to true";
    // The new list has two entries and only R2 is repeatable, so each index from 2 on gives R2,
    // where the old list still had levels of its own up to index 4.
    EXPECT_EQ(Sequence(config, 0, 4), (std::vector<std::string>{"R1", "R2", "R2", "R2", "R2"}));

    config.SetJsonToConfig("levels_config_list", "not json");
    EXPECT_EQ(config.Levels.size(), 2u) << "a value that does not parse changes nothing";
}

TEST(LevelsConfigAddressable, FindsTheAssetBesideTheFirstRecordOfAnId) {
    platform::LogCapture log;
    LevelsConfigAddressable config;
    config.Levels = {platform::AssetRef{"0123456789abcdef0123456789abcdef"},
                     platform::AssetRef{"fedcba9876543210fedcba9876543210"}};
    // The two lists are matched by position: "b" is the second record, so its asset is the second
    // reference above. Reordering one list alone would pair ids with the wrong assets.
    config.LevelInfos = {{"a", true}, {"b", false}};
    ASSERT_NE(config.GetLevel("b"), nullptr);
    EXPECT_EQ(config.GetLevel("b")->key, "fedcba9876543210fedcba9876543210");
    EXPECT_FALSE(config.GetLevelInfo("b")->NeedInstantiate);
    EXPECT_EQ(config.GetLevel("missing"), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Level id 'missing' is not listed in the level assets"));
}

TEST(UserExtension, TargetLevelIdFollowsTheSubLevelAndFallsBackToTheFirst) {
    platform::LogCapture log;
    GameCoreConfig config;
    auto levels = std::make_shared<LevelsConfig>();
    levels->Levels = {Level{"L1", true, {"l1"}}, Level{"L2", true, {"l2a", "l2b", "l2c"}}};
    config.SetLevelsConfig(levels);
    User user;
    // Index 1 is L2 with three sub-levels, so the valid sub-level indexes are 0 to 2.
    user.Data().CurrentLevelIndex.SetValue(1);

    user.Data().CurrentSubLevel.SetValue(2);
    EXPECT_EQ(UserExtension::GetTargetLevelId(user, config), "l2c");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);

    // One past the end: the answer falls back to l2a, the first sub-level, and the error names
    // both indexes and the total.
    user.Data().CurrentSubLevel.SetValue(3);
    EXPECT_EQ(UserExtension::GetTargetLevelId(user, config), "l2a");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Can't start levelIndex(1) with subLevelIndex(3), because total sublevels 3"));
}

TEST(RepeatRandomLevelsConfig, AnIndexAlwaysAnswersTheSameRepeatableLevel) {
    LevelsConfig config = FiveLevels();
    config.SetRepeatLevelsConfig(std::make_shared<RepeatRandomLevelsConfig>());
    EXPECT_EQ(Sequence(config, 0, 4), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    std::vector<std::string> seen;
    // The list covers 0 to 4, so these 35 indexes all go to the random policy. Each is asked twice
    // and must give the same level both times.
    for (int index = 5; index < 40; ++index) {
        const std::string id = config.GetLevelConfig(index).LevelId;
        EXPECT_EQ(config.GetLevelConfig(index).LevelId, id) << index;
        EXPECT_TRUE(id == "C" || id == "D" || id == "E") << id;
        seen.push_back(id);
    }
    // A policy that answered the same level for each index would pass the checks above; this loop
    // rules that out.
    for (const char* id : {"C", "D", "E"}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), id), seen.end()) << id << " is drawn now and then";
    }
}

TEST(RepeatRandomLevelsConfig, LeavesTheGlobalGeneratorUndisturbed) {
    LevelsConfig config = FiveLevels();
    config.SetRepeatLevelsConfig(std::make_shared<RepeatRandomLevelsConfig>());

    // The same seed is used for both runs, so the second must give the same four numbers unless
    // the lookups in between disturb the generator.
    GlobalRandom::InitState(1234);
    std::vector<uint32_t> untouched;
    for (int i = 0; i < 4; ++i) untouched.push_back(GlobalRandom::NextUInt());

    GlobalRandom::InitState(1234);
    std::vector<uint32_t> around;
    around.push_back(GlobalRandom::NextUInt());
    around.push_back(GlobalRandom::NextUInt());
    // Both indexes lie beyond the five levels, so the random policy really runs. If it left the
    // generator's state changed, the third and fourth numbers would differ.
    config.GetLevelConfig(17);
    config.GetLevelConfig(5);
    around.push_back(GlobalRandom::NextUInt());
    around.push_back(GlobalRandom::NextUInt());
    EXPECT_EQ(around, untouched);
}

}  // namespace
}  // namespace skrivo
