#pragma once
// The temporary-reward module's project-wide bindings: its data model (and so its record in
// the save format).

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace skrivo {

class TemporaryRewardInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "TemporaryRewardInstaller";

protected:
    void OnInstallBindings() override;
};

// Makes the module's installer known to loading configurations by TypeName.
void RegisterTemporaryRewardModule(ModuleTypes& types);

}  // namespace skrivo
