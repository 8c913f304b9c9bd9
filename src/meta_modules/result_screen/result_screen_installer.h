#pragma once
// The result-screen module's project-wide bindings: its data model (and so its record in the
// save format) and its two configurations, read by the boot before the installers run (so
// that remote values reach them).

#include <memory>

#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

class LevelMultipliersConfig;
class ResultScreenConfig;

class ResultScreenInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "ResultScreenInstaller";

    ResultScreenInstaller(std::shared_ptr<ResultScreenConfig> resultScreenConfig,
                          std::shared_ptr<LevelMultipliersConfig> levelMultipliersConfig);

protected:
    void OnInstallBindings() override;

private:
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<LevelMultipliersConfig> m_levelMultipliersConfig;
};

// Makes the module's installer known to loading configurations by TypeName, with the
// configurations it binds.
void RegisterResultScreenModule(ModuleTypes& types, std::shared_ptr<ResultScreenConfig> resultScreenConfig,
                                std::shared_ptr<LevelMultipliersConfig> levelMultipliersConfig);

// The module's components, by the names its templates use.
void RegisterResultScreenComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
