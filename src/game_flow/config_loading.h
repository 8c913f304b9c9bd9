#pragma once
// Reads the game-flow configuration assets: the game-core switches, the levels configuration
// with its repeat policy, and the addressable level list, each named by the one before.

#include <memory>
#include <string>
#include <vector>

#include "framework/asset_provider/assets_provider.h"
#include "framework/commands/command.h"
#include "game_flow/game_core_config.h"
#include "platform/core/json.h"

namespace skrivo {

// Completes with true when every asset was read cleanly; with false (errors logged) when one
// was missing or malformed, leaving that part at its defaults so the game can still start.
class LoadGameCoreConfigCommand : public AbstractCommand {
public:
    static constexpr const char* DefaultAssetName = "Configs/GameCoreConfig";

    explicit LoadGameCoreConfigCommand(std::shared_ptr<AssetsProvider> provider,
                                       std::string assetName = DefaultAssetName);

    void Execute() override;

    // Never null; the defaults until the load has read something.
    const std::shared_ptr<GameCoreConfig>& Config() const { return m_config; }

private:
    using Reader = void (LoadGameCoreConfigCommand::*)(const platform::Json& json, const std::string& source);

    void Fetch(const platform::AssetHandle& handle, Reader reader);
    void Finish();
    void ReadGameConfig(const platform::Json& json, const std::string& source);
    void ReadLevels(const platform::Json& json, const std::string& source);
    void ReadAddressable(const platform::Json& json, const std::string& source);
    void ReadRepeat(const platform::Json& json, const std::string& source);
    void FetchByKey(const platform::AssetRef& asset, const char* what, Reader reader);

    std::shared_ptr<AssetsProvider> m_provider;
    std::string m_assetName;
    std::shared_ptr<GameCoreConfig> m_config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<LevelsConfig> m_levels = std::make_shared<LevelsConfig>();
    std::shared_ptr<LevelsConfigAddressable> m_addressable = std::make_shared<LevelsConfigAddressable>();
    std::vector<platform::AssetHandle> m_handles;
    int m_pending = 0;
    bool m_ok = true;
};

// The repeat policy an asset describes by its "type" member; nullptr (logged) for another.
std::shared_ptr<RepeatLevelsConfig> CreateRepeatLevelsConfig(const platform::Json& json,
                                                             const std::string& source);

}  // namespace skrivo
