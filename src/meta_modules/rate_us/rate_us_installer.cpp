/*
 * Gives the container a store review service when it resolves none, and registers the rate-us
 * installer, validator and two components under string names, through which configurations and
 * templates reach them.
 */
#include "meta_modules/rate_us/rate_us_installer.h"

#include "meta_modules/rate_us/rate_us_module.h"
#include "platform/core/container.h"
#include "platform/services/store_review.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RateUsInstaller::OnInstallBindings() {
    // A platform with a store binds its own review service before the modules install.
    if (!Container().TryResolve<platform::IStoreReview>()) {
        Container()
            .Bind<platform::IStoreReview, platform::RecordingStoreReview>()
            .To<platform::RecordingStoreReview>()
            .AsSingle();
    }
}

void RegisterRateUsModule(ModuleTypes& types) {
    types.RegisterInstaller<RateUsInstaller>(RateUsInstaller::TypeName);
    types.RegisterValidator<RateUsModule::Validator>(RateUsModule::Validator::TypeName);
}

void RegisterRateUsComponents(platform::ComponentRegistry& registry) {
    // The strings are lookup keys: changing one breaks data that still uses the old text.
    registry.Register<RateUsModule>("RateUsModule");
    registry.Register<RateUsModuleUi>("RateUsModuleUi");
}

}  // namespace skrivo
