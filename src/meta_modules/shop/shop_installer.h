#pragma once
// The shop module's project-wide bindings: its data model (and so its record in the save
// format), and the component classes its template names.

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

class ShopInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "ShopInstaller";

protected:
    void OnInstallBindings() override;
};

// Makes the module's installer and validator known to loading configurations by name.
void RegisterShopModule(ModuleTypes& types);
// The module, its interface, its panel and the panel's tile.
void RegisterShopComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
