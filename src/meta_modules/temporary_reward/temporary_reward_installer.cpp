#include "meta_modules/temporary_reward/temporary_reward_installer.h"

#include "meta_modules/temporary_reward/temporary_reward_data_model.h"

namespace skrivo {

void TemporaryRewardInstaller::OnInstallBindings() {
    BindData<TemporaryRewardDataModel>();
}

void RegisterTemporaryRewardModule(ModuleTypes& types) {
    types.RegisterInstaller<TemporaryRewardInstaller>(TemporaryRewardInstaller::TypeName);
}

}  // namespace skrivo
