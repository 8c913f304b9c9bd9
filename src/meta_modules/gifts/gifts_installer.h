#pragma once
// The gifts module's project-wide bindings: its data model (and so its record in
// the save format).

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace skrivo {

class GiftsInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "GiftsInstaller";

protected:
    void OnInstallBindings() override;
};

// Makes the module's installer known to loading configurations by TypeName.
void RegisterGiftsModule(ModuleTypes& types);

}  // namespace skrivo
