#include "meta_modules/rate_us/rate_us_installer.h"

#include "meta_modules/rate_us/rate_us_module.h"
#include "meta_modules/rate_us/store_review.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RateUsInstaller::OnInstallBindings() {
    BindStoreReview(Container());
}

void RegisterRateUsModule(ModuleTypes& types) {
    types.RegisterInstaller<RateUsInstaller>(RateUsInstaller::TypeName);
    types.RegisterValidator<RateUsModule::Validator>(RateUsModule::Validator::TypeName);
}

void RegisterRateUsComponents(platform::ComponentRegistry& registry) {
    registry.Register<RateUsModule>("RateUsModule");
    registry.Register<RateUsModuleUi>("RateUsModuleUi");
}

}  // namespace skrivo
