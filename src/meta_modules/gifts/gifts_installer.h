#pragma once
// The gifts module's project-wide bindings: its data model (and so its record in the save
// format), the character item's "$type", the EquipItemSignal and the EquipItemCommand factory.

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

class GiftsInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "GiftsInstaller";

protected:
    void OnInstallBindings() override;
};

// Makes the module's installer and validator known to loading configurations by name.
void RegisterGiftsModule(ModuleTypes& types);
// The module's components, by the names its templates use.
void RegisterGiftsComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
