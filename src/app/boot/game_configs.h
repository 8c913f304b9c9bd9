#pragma once
// The configuration assets the game reads before its container is assembled, and the command
// that reads them. A configuration that is missing or malformed keeps its defaults (the
// reasons are logged), so the game can still start.

#include <memory>
#include <optional>
#include <vector>

#include "colouring/coloring_config.h"
#include "framework/ads/abstract_ad_config.h"
#include "framework/asset_provider/assets_provider.h"
#include "framework/commands/command.h"
#include "game_flow/game_core_config.h"
#include "meta_modules/gifts/gifts_config.h"
#include "meta_modules/rate_us/rate_us_config.h"
#include "meta_modules/result_screen/level_multipliers_config.h"
#include "meta_modules/result_screen/result_screen_config.h"
#include "meta_room/passive_income/passive_income_config.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/core/json.h"
#include "player_data/rewards_resources.h"
#include "player_data/shop_item_config.h"
#include "runner/game_data/common_game_config.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

// The rewards resources of the room's styles.
inline constexpr const char* RoomRewardsResourcesName = "MetaRoom/RoomRewardsResources";

struct GameConfigs {
    std::shared_ptr<GameCoreConfig> gameCore = std::make_shared<GameCoreConfig>();
    std::shared_ptr<CommonGameConfig> common = std::make_shared<CommonGameConfig>();
    std::shared_ptr<UpgradeParamsConfig> upgrades = std::make_shared<UpgradeParamsConfig>();
    // The "LoaderConfigs" asset as read: the modules and their configurations (null when it
    // could not be read).
    std::optional<platform::Json> loaderConfigs;
    std::shared_ptr<ColorsConfig> colors = std::make_shared<ColorsConfig>();
    std::shared_ptr<EpicPencilsConfig> epicPencils = std::make_shared<EpicPencilsConfig>();
    std::shared_ptr<ColoringConfig> coloring = std::make_shared<ColoringConfig>();
    std::shared_ptr<PublisherAdConfig> ads = std::make_shared<PublisherAdConfig>();
    std::shared_ptr<PassiveIncomeConfig> passiveIncome = std::make_shared<PassiveIncomeConfig>();
    std::shared_ptr<ShopConfig> shop = std::make_shared<ShopConfig>();
    // The room's styles (frames, decorations, columns), as read; null when they could not be.
    std::optional<platform::Json> roomRewardsResources;
    std::shared_ptr<ResultScreenConfig> resultScreen = std::make_shared<ResultScreenConfig>();
    std::shared_ptr<LevelMultipliersConfig> levelMultipliers = std::make_shared<LevelMultipliersConfig>();
    std::shared_ptr<GiftsConfig> gifts = std::make_shared<GiftsConfig>();
    std::shared_ptr<RateUsConfig> rateUs = std::make_shared<RateUsConfig>();

    // Every configuration whose fields remote values may set, the level list included.
    std::vector<RemoteConfig*> RemoteConfigs() const;
};

// Completes with true when every configuration read cleanly, with false when one did not;
// in both cases only once every read has finished.
class LoadConfigsCommand : public AbstractCommand {
public:
    explicit LoadConfigsCommand(std::shared_ptr<AssetsProvider> provider) : m_provider(std::move(provider)) {}

    void Execute() override;

    // Complete once the command has completed.
    const GameConfigs& Configs() const { return m_configs; }

private:
    // A part of the load: completes with true once read, a failure only noted in m_ok, so
    // that every configuration is read before the load completes.
    template <typename T>
    std::shared_ptr<ICommand> ReadAsset(const char* assetName, T& config);
    std::shared_ptr<ICommand> ReadJsonAsset(const char* assetName, std::optional<platform::Json>& json);
    std::shared_ptr<ICommand> ReadGameCore();

    std::shared_ptr<AssetsProvider> m_provider;
    GameConfigs m_configs;
    std::vector<platform::AssetHandle> m_handles;
    std::shared_ptr<AbstractCommand> m_gameCoreLoad;
    std::shared_ptr<ICommand> m_parts;
    bool m_ok = true;
};

}  // namespace skrivo
