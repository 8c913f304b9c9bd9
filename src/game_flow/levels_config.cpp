/*
 * Answers which level entry a level index stands for and which asset belongs to a sub-level id. An
 * index inside the list gets a copy of its entry; one past the end goes to the installed repeat
 * policy, or to the cyclic choice when no policy is set. The cyclic choice works with pointers
 * into the caller's list, so that list must not change while they are in use. Asset lookup is
 * separate: the id's position in one list selects the asset at the same position in the other.
 */
#include "game_flow/levels_config.h"

#include "platform/core/container.h"
#include "platform/core/log.h"

namespace skrivo {

void LevelsConfig::LevelConfig::Describe(platform::FieldList<LevelConfig>& fields) {
    fields.Add("level_id", &LevelConfig::LevelId);
    fields.Add("repeat_level", &LevelConfig::RepeatLevel);
    fields.Add("sublevel_ids", &LevelConfig::SubLevels);
}

void LevelsConfig::Describe(platform::FieldList<LevelsConfig>& fields) {
    // The field holds the asset reference, while the policy object itself is handed in through
    // SetRepeatLevelsConfig.
    fields.Add("m_repeatLevelsConfig", &LevelsConfig::m_repeatLevelsConfigAsset);
    fields.Add("Levels", &LevelsConfig::Levels).Remote("levels_config_list");
}

void LevelsConfig::Inject(platform::Container& container) {
    if (m_repeatLevelsConfig) {
        container.Inject(*m_repeatLevelsConfig);
    }
}

// On false, levelConfig is left untouched; on true it is a copy, so later changes to Levels do not
// reach it.
bool LevelsConfig::TryGetLevelConfig(int levelIndex, LevelConfig& levelConfig) const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(Levels.size())) {
        return false;
    }
    levelConfig = Levels[static_cast<size_t>(levelIndex)];
    return true;
}

LevelsConfig::LevelConfig LevelsConfig::GetLevelConfig(int levelIndex) const {
    LevelConfig found;
    if (TryGetLevelConfig(levelIndex, found)) {
        return found;
    }
    // A negative index is refused before any policy sees it, because CyclicCandidate would wrap it
    // round to a valid entry.
    if (levelIndex < 0) {
        platform::Log::Error("Level index {0} is negative; no level to play", levelIndex);
        return {};
    }
    if (m_repeatLevelsConfig) {
        return m_repeatLevelsConfig->GetRepeatLevel(levelIndex, Levels);
    }
    if (const LevelConfig* candidate = RepeatLevelsConfig::CyclicCandidate(levelIndex, Levels)) {
        return *candidate;
    }
    platform::Log::Error("No repeatable level for level index {0}", levelIndex);
    return {};
}

std::vector<const LevelsConfig::LevelConfig*> RepeatLevelsConfig::Candidates(
    const std::vector<LevelsConfig::LevelConfig>& levels) {
    std::vector<const LevelsConfig::LevelConfig*> candidates;
    for (const auto& level : levels) {
        if (level.RepeatLevel) {
            candidates.push_back(&level);
        }
    }
    return candidates;
}

// With 5 levels of which 3 are repeatable, index 5 gives slot 0, index 7 gives slot 2 and index 8
// starts again at slot 0.
const LevelsConfig::LevelConfig* RepeatLevelsConfig::CyclicCandidate(
    int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) {
    const auto candidates = Candidates(levels);
    if (candidates.empty()) {
        return nullptr;
    }
    // Both operands are widened before the subtraction so that it cannot overflow int.
    const long long past = static_cast<long long>(levelIndex) - static_cast<long long>(levels.size());
    const long long count = static_cast<long long>(candidates.size());
    // Indexes below the end only reach a policy by a caller's mistake; keep them in range.
    const long long slot = ((past % count) + count) % count;
    return candidates[static_cast<size_t>(slot)];
}

LevelsConfig::LevelConfig RepeatQueueLevelsConfig::GetRepeatLevel(
    int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) const {
    const LevelsConfig::LevelConfig* picked = CyclicCandidate(levelIndex, levels);
    if (picked == nullptr) {
        platform::Log::Error("No repeatable level for level index {0}", levelIndex);
        return {};
    }
    // Several entries may share a LevelId, so the search runs over the full list, not just the
    // candidates, and the first match wins.
    for (const auto& level : levels) {
        if (level.LevelId == picked->LevelId) {
            return level;
        }
    }
    return *picked;
}

void LevelsConfigAddressable::LevelInfoData::Describe(platform::FieldList<LevelInfoData>& fields) {
    fields.Add("Name", &LevelInfoData::Name);
    fields.Add("NeedInstantiate", &LevelInfoData::NeedInstantiate);
}

void LevelsConfigAddressable::Describe(platform::FieldList<LevelsConfigAddressable>& fields) {
    fields.Add("Levels", &LevelsConfigAddressable::Levels);
    fields.Add("LevelInfos", &LevelsConfigAddressable::LevelInfos);
}

// With duplicate names the first record wins, and its position also selects the asset in GetLevel.
int LevelsConfigAddressable::IndexOf(std::string_view id) const {
    for (size_t i = 0; i < LevelInfos.size(); ++i) {
        if (LevelInfos[i].Name == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const LevelsConfigAddressable::LevelInfoData* LevelsConfigAddressable::GetLevelInfo(
    std::string_view id) const {
    const int index = IndexOf(id);
    if (index < 0) {
        platform::Log::Error("Level id '{0}' is not listed in the level assets", id);
        return nullptr;
    }
    return &LevelInfos[static_cast<size_t>(index)];
}

const platform::AssetRef* LevelsConfigAddressable::GetLevel(std::string_view id) const {
    const int index = IndexOf(id);
    if (index < 0) {
        platform::Log::Error("Level id '{0}' is not listed in the level assets", id);
        return nullptr;
    }
    // The two lists can differ in length: with 3 infos and 2 assets, the third id has index 2 and
    // is answered with nullptr.
    if (static_cast<size_t>(index) >= Levels.size() || !Levels[static_cast<size_t>(index)].IsSet()) {
        platform::Log::Error("Level id '{0}' has no level asset", id);
        return nullptr;
    }
    return &Levels[static_cast<size_t>(index)];
}

}  // namespace skrivo
