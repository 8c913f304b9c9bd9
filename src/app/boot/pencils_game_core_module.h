#pragma once
// This game's game-core module: the module that plays levels. It lives on the game scene's
// root, carries the game flow's GameCoreModule (the level in every analytics event) and holds
// the start-up loading screen until the loading state has been left. Its installer binds the
// game-core configuration, the state hub, the level resource loaders and its data model.

#include <memory>

#include "framework/modules/loading_waiter.h"
#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_types.h"
#include "framework/modules/scriptable_module_installer.h"

namespace skrivo {

class GameCoreConfig;
class GameCoreModule;

class PencilsGameCoreModule final : public ModuleBindings<PencilsGameCoreModule, Module, ILoadingWaiter> {
public:
    PencilsGameCoreModule();
    ~PencilsGameCoreModule() override;

    bool NeedWaitLoadingScreen() const override;
    const std::shared_ptr<GameCoreModule>& Core() const { return m_core; }

protected:
    // Makes the game flow's module, injected from the module container.
    void OnInject(platform::Container& container) override;
    void OnInit() override;

private:
    std::shared_ptr<GameCoreModule> m_core;
};

class PencilsGameCoreInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "PencilsGameCoreInstaller";
    explicit PencilsGameCoreInstaller(std::shared_ptr<GameCoreConfig> config) : m_config(std::move(config)) {}

protected:
    void OnInstallBindings() override;

private:
    std::shared_ptr<GameCoreConfig> m_config;
};

void RegisterPencilsGameCoreModule(ModuleTypes& types, std::shared_ptr<GameCoreConfig> config);

}  // namespace skrivo
