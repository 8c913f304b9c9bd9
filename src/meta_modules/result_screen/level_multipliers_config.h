#pragma once
// The coin multiplier offered for a rewarded video on the result screen, per level and per
// attempt: each level's list gives the factor of the first offer, then of the offer after
// one decline, and so on (the last entry repeats). Levels past the list get a random entry's
// list every m_showMultiplierEachLevel levels. Loaded from "Configs/LevelMultipliersConfig";
// "levels_multipliers_config_list" and "show_multiplier_each_level" override it remotely.

#include <cstdint>
#include <vector>

#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

struct LevelMultipliersItem {
    // A level index (0 is the first level).
    int32_t m_level = 0;
    // One factor per attempt.
    std::vector<int32_t> m_multipliers;

    LevelMultipliersItem GetClone() const { return *this; }
    static void Describe(platform::FieldList<LevelMultipliersItem>& fields);
};

class LevelMultipliersConfig final : public RemoteConfigOf<LevelMultipliersConfig> {
public:
    static constexpr const char* kAssetName = "Configs/LevelMultipliersConfig";

    static void Describe(platform::FieldList<LevelMultipliersConfig>& fields);

    // The factor for the level at `levelIndex` after `tryIndex` declines in a row; 1 means no
    // offer.
    int32_t GetLevelMultiplier(int32_t levelIndex, int32_t tryIndex) const;

    std::vector<LevelMultipliersItem> m_levelMultipliersItems;
    int32_t m_showMultiplierEachLevel = 1;
};

}  // namespace skrivo
