#pragma once
// How one module is loaded: its name, its load mode, its template or its scenes, the validator
// that decides whether it may be shown, and the installer and configurations it brings into the
// project container. Read from the "LoaderConfigs" asset (loader_configs.h).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset_provider/asset_reference.h"
#include "framework/modules/module_show_validator.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class ScriptableModuleInstaller;

enum class SceneLoadMode { Single, Additive };

struct SceneLoadingSettings {
    std::string m_name;
    SceneLoadMode m_mode = SceneLoadMode::Additive;
};

// A configuration asset a module brings: binds itself in the project container as its own
// class and interfaces, and is queued for injection.
using ConfigBinding = std::function<void(platform::Container& container)>;

class LoadingModuleConfig {
public:
    // Flags; there is no flag 1.
    enum Mode : int { LoadOnStartFlag = 2, UnloadOnHideFlag = 4, All = 6 };

    std::shared_ptr<ModuleShowValidator> m_validator;
    std::shared_ptr<ScriptableModuleInstaller> m_installer;
    std::vector<ConfigBinding> m_configs;
    std::string m_name = "ModuleName";
    int m_loadMode = UnloadOnHideFlag;
    std::vector<SceneLoadingSettings> m_scenes;
    ModuleAssetReference m_moduleRef;

    bool LoadOnStart() const { return (m_loadMode & LoadOnStartFlag) != 0; }
    bool UnloadOnHide() const { return (m_loadMode & UnloadOnHideFlag) != 0; }
    bool IsAssetRefValid() const { return m_moduleRef.RuntimeKeyIsValid(); }

    // Queues the validator for injection.
    void Inject(platform::Container& container);
};

}  // namespace skrivo
