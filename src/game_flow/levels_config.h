#pragma once
// The ordered list of levels (each a list of sub-level ids), the policies that choose what to
// replay once the list has been played through, and the map from sub-level id to level asset.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class RepeatLevelsConfig;

class LevelsConfig final : public RemoteConfigOf<LevelsConfig> {
public:
    struct LevelConfig {
        std::string LevelId;
        bool RepeatLevel = true;
        std::vector<std::string> SubLevels;

        static void Describe(platform::FieldList<LevelConfig>& fields);
        bool operator==(const LevelConfig&) const = default;
    };

    static void Describe(platform::FieldList<LevelsConfig>& fields);

    // Injects the repeat policy the asset names.
    void Inject(platform::Container& container);

    // The entry to play for a level index; past the end of the list the repeat policy
    // decides. With nothing to repeat the answer is an empty entry (and an error is logged).
    LevelConfig GetLevelConfig(int levelIndex) const;
    // True, with the entry, when the index is inside the list.
    bool TryGetLevelConfig(int levelIndex, LevelConfig& levelConfig) const;

    void SetRepeatLevelsConfig(std::shared_ptr<RepeatLevelsConfig> repeat) {
        m_repeatLevelsConfig = std::move(repeat);
    }
    const std::shared_ptr<RepeatLevelsConfig>& RepeatLevels() const { return m_repeatLevelsConfig; }
    // The asset the repeat policy is read from; unset for the built-in policy.
    const platform::AssetRef& RepeatLevelsConfigAsset() const { return m_repeatLevelsConfigAsset; }

    // Replaced as a whole by the remote value "levels_config_list".
    std::vector<LevelConfig> Levels;

private:
    platform::AssetRef m_repeatLevelsConfigAsset;
    std::shared_ptr<RepeatLevelsConfig> m_repeatLevelsConfig;
};

// Chooses the entry for an index at or past the end of the list.
class RepeatLevelsConfig {
public:
    virtual ~RepeatLevelsConfig() = default;
    virtual LevelsConfig::LevelConfig GetRepeatLevel(
        int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) const = 0;

    // The entries that take part in repeats, in list order.
    static std::vector<const LevelsConfig::LevelConfig*> Candidates(
        const std::vector<LevelsConfig::LevelConfig>& levels);
    // Candidate (index - list size) modulo the candidate count; nullptr when there is none.
    static const LevelsConfig::LevelConfig* CyclicCandidate(
        int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels);
};

// Cycles through the repeatable entries, answering the earliest entry with the chosen id.
class RepeatQueueLevelsConfig final : public RepeatLevelsConfig,
                                      public RemoteConfigOf<RepeatQueueLevelsConfig> {
public:
    static constexpr const char* DefaultFileName = "repeat_queue_levels_config";
    LevelsConfig::LevelConfig GetRepeatLevel(
        int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) const override;
};

// A repeatable entry drawn from the engine's global generator seeded with the level index,
// so an index always answers the same; the generator's state is put back afterwards.
class RepeatRandomLevelsConfig final : public RepeatLevelsConfig,
                                       public RemoteConfigOf<RepeatRandomLevelsConfig> {
public:
    static constexpr const char* DefaultFileName = "repeat_random_levels_config";
    LevelsConfig::LevelConfig GetRepeatLevel(
        int levelIndex, const std::vector<LevelsConfig::LevelConfig>& levels) const override;
};

// Sub-level id -> level asset, as two parallel lists.
class LevelsConfigAddressable final {
public:
    static constexpr const char* DefaultFileName = "levels_config_addressable";

    struct LevelInfoData {
        std::string Name;
        // Kept with the data; nothing reads it.
        bool NeedInstantiate = true;

        static void Describe(platform::FieldList<LevelInfoData>& fields);
    };

    static void Describe(platform::FieldList<LevelsConfigAddressable>& fields);

    // The first record named `id`; nullptr (and an error logged) when there is none.
    const LevelInfoData* GetLevelInfo(std::string_view id) const;
    // The asset at the record's position; nullptr (and an error logged) when the id is not
    // listed or has no asset beside it.
    const platform::AssetRef* GetLevel(std::string_view id) const;

    std::vector<platform::AssetRef> Levels;
    std::vector<LevelInfoData> LevelInfos;

private:
    int IndexOf(std::string_view id) const;
};

}  // namespace skrivo
