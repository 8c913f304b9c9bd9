/*
 * Turns the player's saved level and sub-level indexes into the id of the sub-level to load, going
 * through the level list and its repeat rules.
 */
#include "game_flow/user_extension.h"

#include "game_flow/game_core_config.h"
#include "platform/core/log.h"
#include "player_data/user.h"

namespace skrivo::UserExtension {

std::string GetTargetLevelId(const User& user, const GameCoreConfig& config) {
    const int levelIndex = user.Data().CurrentLevelIndex.Value();
    const LevelsConfig::LevelConfig level = config.GetLevelsConfig().GetLevelConfig(levelIndex);
    const int subLevel = user.Data().CurrentSubLevel.Value();
    const int total = static_cast<int>(level.SubLevels.size());
    if (subLevel >= 0 && subLevel < total) {
        return level.SubLevels[static_cast<size_t>(subLevel)];
    }
    // With 3 sub-levels, index 3 is logged and answered with the first one; a negative index is
    // treated the same way.
    platform::Log::Error("Can't start levelIndex({0}) with subLevelIndex({1}), because total sublevels {2}",
                         levelIndex, subLevel, total);
    return level.SubLevels.empty() ? std::string() : level.SubLevels.front();
}

}  // namespace skrivo::UserExtension
