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
    // Reads one asset's JSON; may answer a command that reads the assets it names, which the
    // part waits for.
    using Reader = std::shared_ptr<ICommand> (LoadGameCoreConfigCommand::*)(const platform::Json& json,
                                                                            const std::string& source);

    // A command that loads one asset, hands it to `reader` and completes with true once the
    // asset and what it names are read; a failure is logged and noted, never ends the load
    // early, so every part is read before the whole command completes.
    std::shared_ptr<ICommand> ReadPart(const platform::AssetHandle& handle, Reader reader);
    std::shared_ptr<ICommand> ReadPartByKey(const platform::AssetRef& asset, const char* what, Reader reader);
    void Finish();
    std::shared_ptr<ICommand> ReadGameConfig(const platform::Json& json, const std::string& source);
    std::shared_ptr<ICommand> ReadLevels(const platform::Json& json, const std::string& source);
    std::shared_ptr<ICommand> ReadAddressable(const platform::Json& json, const std::string& source);
    std::shared_ptr<ICommand> ReadRepeat(const platform::Json& json, const std::string& source);

    std::shared_ptr<AssetsProvider> m_provider;
    std::string m_assetName;
    std::shared_ptr<GameCoreConfig> m_config = std::make_shared<GameCoreConfig>();
    std::shared_ptr<LevelsConfig> m_levels = std::make_shared<LevelsConfig>();
    std::shared_ptr<LevelsConfigAddressable> m_addressable = std::make_shared<LevelsConfigAddressable>();
    std::vector<platform::AssetHandle> m_handles;
    std::vector<std::shared_ptr<ICommand>> m_parts;
    bool m_ok = true;
};

// The repeat policy an asset describes by its "type" member; nullptr (logged) for another.
std::shared_ptr<RepeatLevelsConfig> CreateRepeatLevelsConfig(const platform::Json& json,
                                                             const std::string& source);

}  // namespace skrivo
