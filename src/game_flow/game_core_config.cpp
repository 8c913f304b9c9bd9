/*
 * Maps the stored field names to the game-flow switches and keeps both level configurations
 * non-null. Inject reaches only the levels configuration held at that moment, so one set later
 * needs its own injection.
 */
#include "game_flow/game_core_config.h"

#include "platform/core/container.h"

namespace skrivo {

void GameCoreConfig::Describe(platform::FieldList<GameCoreConfig>& fields) {
    fields.Add("UnloadLevelBeforeResult", &GameCoreConfig::UnloadLevelBeforeResult);
    fields.Add("LevelPreLoads", &GameCoreConfig::LevelPreLoads);
    fields.Add("ShowMenu", &GameCoreConfig::ShowMenu);
    fields.Add("ShowLevelOnMenu", &GameCoreConfig::ShowLevelOnMenu);
    fields.Add("Restarts", &GameCoreConfig::Restarts);
    // This key fills the asset reference, not the member called m_levelsConfig, which holds the
    // configuration object and is replaced through SetLevelsConfig.
    fields.Add("m_levelsConfig", &GameCoreConfig::m_levelsConfigAsset);
    fields.Add("m_levelsConfigAddressable", &GameCoreConfig::m_levelsConfigAddressableAsset);
}

void GameCoreConfig::Inject(platform::Container& container) {
    container.Inject(*m_levelsConfig);
}

void GameCoreConfig::SetLevelsConfig(std::shared_ptr<LevelsConfig> config) {
    // Null becomes a new empty configuration, so GetLevelsConfig can dereference unchecked.
    // References obtained before this call may dangle afterwards.
    m_levelsConfig = config ? std::move(config) : std::make_shared<LevelsConfig>();
}

void GameCoreConfig::SetLevelsConfigAddressable(std::shared_ptr<LevelsConfigAddressable> config) {
    m_levelsConfigAddressable = config ? std::move(config) : std::make_shared<LevelsConfigAddressable>();
}

}  // namespace skrivo
