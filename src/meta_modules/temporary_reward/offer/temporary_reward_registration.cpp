/*
 * Enters the module's classes in the two registries the caller passes in, and keeps no state of
 * its own. The installer and validator go in under the TypeName each class declares, the
 * components under names written out here.
 */
#include "meta_modules/temporary_reward/offer/temporary_reward_registration.h"

#include "meta_modules/temporary_reward/offer/reward_pencil_view.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_module.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_panel.h"
#include "meta_modules/temporary_reward/temporary_reward_installer.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterTemporaryRewardModule(ModuleTypes& types) {
    types.RegisterInstaller<TemporaryRewardInstaller>(TemporaryRewardInstaller::TypeName);
    types.RegisterValidator<TemporaryRewardModule::Validator>(TemporaryRewardModule::Validator::TypeName);
}

void RegisterTemporaryRewardComponents(platform::ComponentRegistry& registry) {
    // Templates find the classes by these strings, so renaming a class in code must not change
    // them unless the templates change as well.
    registry.Register<TemporaryRewardModule>("TemporaryRewardModule");
    registry.Register<TemporaryRewardModuleUi>("TemporaryRewardModuleUi");
    registry.Register<TemporaryRewardPanel>("TemporaryRewardPanel");
    registry.Register<RewardPencilView>("RewardPencilView");
}

}  // namespace skrivo
