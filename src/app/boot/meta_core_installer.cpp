/*
 * Fills the container with the player's data models and with the factories that create load
 * commands. SaveFormatSchema must already be bound, since BindDataModels resolves it to add type
 * names.
 */
#include "app/boot/meta_core_installer.h"

#include "framework/commands/waiters.h"
#include "framework/modules/load_commands.h"
#include "player_data/data_model.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/game_data_save_types.h"

namespace skrivo {

void MetaCoreInstaller::BindDataModels(platform::Container& container) {
    DataModel::BindData<User>(container);
    BindAutoDataModels<GameDataModel>(container);
    // Both calls add to the type table of the container's schema, which records holding these item
    // classes rely on for their "$type" names.
    RegisterGameDataSaveTypes(container.Resolve<SaveFormatSchema>()->Types());
    RegisterRewardItemTypes(container.Resolve<SaveFormatSchema>()->Types());
}

void MetaCoreInstaller::InstallBindings(platform::Container& container,
                                        std::shared_ptr<AssetsProvider> assetsProvider) {
    BindDataModels(container);
    BindModuleLoadCommandFactories(container);
    container.Bind<AssetsProvider>().FromInstance(assetsProvider);
    // Each command is made on request and shares the one provider, which the lambda keeps alive as
    // long as the factory exists.
    container.BindFactory<LoadAssetsCommand>().FromMethod([assetsProvider](platform::Container&) {
        return std::make_shared<LoadAssetsCommand>(assetsProvider);
    });
    container.Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromValue(false);
}

}  // namespace skrivo
