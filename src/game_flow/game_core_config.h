#pragma once
// The game-flow switches the states read, and the two level configurations they play from.

#include <memory>

#include "game_flow/levels_config.h"
#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

class GameCoreConfig final : public RemoteConfigOf<GameCoreConfig> {
public:
    static constexpr const char* DefaultFileName = "game_manager_config";

    static void Describe(platform::FieldList<GameCoreConfig>& fields);

    // Passes the container on to the levels configuration (its repeat policy).
    void Inject(platform::Container& container);

    // Hide the level on entering the level complete state, before the result screen.
    bool UnloadLevelBeforeResult = false;
    // Load the target level in the loading state, and the next one when a level is won.
    bool LevelPreLoads = true;
    // The menu state waits for the menu to be left; otherwise it passes straight on.
    bool ShowMenu = true;
    // The framework menu shows the target level behind the menu.
    bool ShowLevelOnMenu = false;
    // Given to the graph's "restarts" at each level start.
    int Restarts = 0;

    // Never null: an empty configuration until one is set.
    LevelsConfig& GetLevelsConfig() const { return *m_levelsConfig; }
    LevelsConfigAddressable& GetLevelsConfigAddressable() const { return *m_levelsConfigAddressable; }
    const std::shared_ptr<LevelsConfig>& LevelsConfigPointer() const { return m_levelsConfig; }
    void SetLevelsConfig(std::shared_ptr<LevelsConfig> config);
    void SetLevelsConfigAddressable(std::shared_ptr<LevelsConfigAddressable> config);

    // The assets the two configurations are read from.
    const platform::AssetRef& LevelsConfigAsset() const { return m_levelsConfigAsset; }
    const platform::AssetRef& LevelsConfigAddressableAsset() const { return m_levelsConfigAddressableAsset; }

private:
    platform::AssetRef m_levelsConfigAsset;
    platform::AssetRef m_levelsConfigAddressableAsset;
    std::shared_ptr<LevelsConfig> m_levelsConfig = std::make_shared<LevelsConfig>();
    std::shared_ptr<LevelsConfigAddressable> m_levelsConfigAddressable =
        std::make_shared<LevelsConfigAddressable>();
};

}  // namespace skrivo
