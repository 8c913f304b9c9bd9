/*
 * Picks the coin factor for a level and attempt. GetLevelMultiplier looks for an entry for that
 * exact level, falls back to a random entry at regular intervals beyond the highest listed level,
 * and then indexes the chosen list by attempt. Every path without an offer returns 1.
 */
#include "meta_modules/result_screen/level_multipliers_config.h"

#include <algorithm>

#include "framework/utilities/global_random.h"
#include "platform/core/log.h"

namespace skrivo {

void LevelMultipliersItem::Describe(platform::FieldList<LevelMultipliersItem>& fields) {
    fields.Add("m_level", &LevelMultipliersItem::m_level);
    fields.Add("m_multipliers", &LevelMultipliersItem::m_multipliers);
}

void LevelMultipliersConfig::Describe(platform::FieldList<LevelMultipliersConfig>& fields) {
    fields.Add("m_levelMultipliersItems", &LevelMultipliersConfig::m_levelMultipliersItems)
        .Remote("levels_multipliers_config_list");
    fields.Add("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel)
        .Remote("show_multiplier_each_level");
}

int32_t LevelMultipliersConfig::GetLevelMultiplier(int32_t levelIndex, int32_t tryIndex) const {
    if (m_levelMultipliersItems.empty()) return 1;
    const LevelMultipliersItem* item = nullptr;
    for (const LevelMultipliersItem& candidate : m_levelMultipliersItems) {
        // The first match wins, so a later entry for the same level is ignored.
        if (candidate.m_level == levelIndex) {
            item = &candidate;
            break;
        }
    }
    if (item == nullptr) {
        int32_t max = m_levelMultipliersItems.front().m_level;
        for (const LevelMultipliersItem& candidate : m_levelMultipliersItems)
            max = std::max(max, candidate.m_level);
        // A gap inside the list gets no offer; the highest level itself was already matched above.
        if (levelIndex < max) return 1;
        if (m_showMultiplierEachLevel <= 0) {
            // A remote value of 0 would divide by zero: no offer past the list.
            platform::Log::Error(
                "LevelMultipliersConfig: m_showMultiplierEachLevel is {0}; no multiplier is offered",
                m_showMultiplierEachLevel);
            return 1;
        }
        // With a highest level of 10 and an interval of 3, level 11 gives 2 % 3 and no offer,
        // while level 12 gives 3 % 3 and gets one.
        if ((levelIndex - max + 1) % m_showMultiplierEachLevel != 0) return 1;
        item = &m_levelMultipliersItems[static_cast<size_t>(
            GlobalRandom::Range(0, static_cast<int32_t>(m_levelMultipliersItems.size())))];
    }
    const std::vector<int32_t>& multipliers = item->m_multipliers;
    if (multipliers.empty()) return 1;
    // Clamped to the list: for factors 2, 3, 5, attempt 7 gives 5 and attempt -1 gives 2.
    const size_t at = tryIndex < 0 ? 0 : std::min(static_cast<size_t>(tryIndex), multipliers.size() - 1);
    return multipliers[at];
}

}  // namespace skrivo
