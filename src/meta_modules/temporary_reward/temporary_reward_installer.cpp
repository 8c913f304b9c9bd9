/*
 * Binds the temporary-reward data model, the one binding this installer makes.
 */
#include "meta_modules/temporary_reward/temporary_reward_installer.h"

#include "meta_modules/temporary_reward/temporary_reward_data_model.h"

namespace skrivo {

void TemporaryRewardInstaller::OnInstallBindings() {
    BindData<TemporaryRewardDataModel>();
}

}  // namespace skrivo
