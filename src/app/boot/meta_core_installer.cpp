#include "app/boot/meta_core_installer.h"

#include "framework/commands/waiters.h"
#include "player_data/data_model.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"

namespace skrivo {

void MetaCoreInstaller::InstallBindings(platform::Container& container,
                                        std::shared_ptr<AssetsProvider> assetsProvider) {
    DataModel::BindData<User>(container);
    BindAutoDataModels<GameDataModel>(container);
    container.Bind<AssetsProvider>().FromInstance(std::move(assetsProvider));
    container.Bind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromValue(false);
}

}  // namespace skrivo
