#pragma once
// The rate-us module's project-wide bindings: the store's review service (the engine's
// RecordingStoreReview, which shows nothing, unless a platform bound its own).

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

class RateUsInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "RateUsInstaller";

protected:
    void OnInstallBindings() override;
};

// Makes the module's installer and validator known to loading configurations by name.
void RegisterRateUsModule(ModuleTypes& types);
void RegisterRateUsComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
