/*
 * Binds what the start-up modules need into one container, configuration before installers.
 */
#include "app/boot/module_installers.h"

#include "game_flow/game_core_config.h"
#include "game_flow/game_core_module.h"
#include "player_data/module_data_models.h"

namespace skrivo {

void ModuleInstallers::InstallBindings(platform::Container& container,
                                       const std::shared_ptr<GameCoreConfig>& gameCore) {
    // One instance answers for both types. It was built outside the container, so it is queued
    // separately to receive its own dependencies.
    container.Bind<GameCoreConfig, RemoteConfig>().FromInstance(gameCore);
    container.QueueForInject(gameCore);

    GameCoreInstaller::InstallBindings(container);
    DataModel::BindData<GiftDataModel>(container);
    DataModel::BindData<ShopDataModel>(container);
    DataModel::BindData<TemporaryRewardDataModel>(container);
    DataModel::BindData<ResultScreenData>(container);
}

}  // namespace skrivo
