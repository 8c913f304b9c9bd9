/*
 * Picks a repeatable level pseudo-randomly but reproducibly: the generator is seeded from the
 * level index before the draw, so the same index and candidate list give the same entry.
 */
#include "framework/utilities/global_random.h"
#include "framework/utilities/predictable_random.h"
#include "game_flow/levels_config.h"
#include "platform/core/log.h"

namespace skrivo {

LevelsConfig::LevelConfig RepeatRandomLevelsConfig::GetRepeatLevel(
    int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) const {
    // The scope puts the generator back however this returns.
    PredictableRandom scope(levelIndex);
    const auto candidates = Candidates(levels);
    if (candidates.empty()) {
        platform::Log::Error("No repeatable level for level index {0}", levelIndex);
        return {};
    }
    // The pick indexes candidates directly, so the upper bound must be exclusive.
    const int32_t pick = GlobalRandom::Range(0, static_cast<int32_t>(candidates.size()));
    return *candidates[static_cast<size_t>(pick)];
}

}  // namespace skrivo
