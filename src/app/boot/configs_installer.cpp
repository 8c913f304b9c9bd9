/*
 * Puts the configurations that were already read into the container as ready instances, and builds
 * the rewards manager on the spot from the optional room rewards resources.
 */
#include "app/boot/configs_installer.h"

#include "framework/asset_provider/assets_provider.h"

namespace skrivo {

void ConfigsInstaller::InstallBindings(platform::Container& container, const GameConfigs& configs) {
    container.Bind<CommonGameConfig, RemoteConfig>().FromInstance(configs.common);
    container.QueueForInject(configs.common);
    container.Bind<UpgradeParamsConfig>().FromInstance(configs.upgrades);
    container.Bind<ColorsConfig>().FromInstance(configs.colors);
    container.Bind<EpicPencilsConfig>().FromInstance(configs.epicPencils);
    container.Bind<ColoringConfig>().FromInstance(configs.coloring);
    container.QueueForInject(configs.upgrades);
    container.Bind<PassiveIncomeConfig>().FromInstance(configs.passiveIncome);
    container.Bind<ShopConfig>().FromInstance(configs.shop);
    auto rewards = std::make_shared<RewardsResourcesManager>();
    // Looked up while bindings are still being added, before the container is initialized, so only
    // an AssetsProvider bound by an earlier installer can be found.
    rewards->Initialize(container.TryResolve<AssetsProvider>());
    // Without these resources the manager is still bound, only without the room rewards entry.
    if (configs.roomRewardsResources)
        rewards->AddRewardsResources(RoomRewardsResourcesName,
                                     RewardsResources::Read(*configs.roomRewardsResources, RoomRewardsResourcesName));
    container.Bind<RewardsResourcesManager>().FromInstance(rewards);
    container.Bind<GiftsConfig>().FromInstance(configs.gifts);
    container.Bind<RateUsConfig>().FromInstance(configs.rateUs);
}

}  // namespace skrivo
