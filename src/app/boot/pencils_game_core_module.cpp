/*
 * The module wraps a GameCoreModule and passes injection, initialisation and the loading-screen
 * question on to it. The installer binds the configuration that the flow uses, and registration
 * makes that installer available by its type name.
 */
#include "app/boot/pencils_game_core_module.h"

#include "game_flow/game_core_config.h"
#include "game_flow/game_core_module.h"
#include "platform/core/container.h"

namespace skrivo {

// Made here and not at injection, so Core() and NeedWaitLoadingScreen() have an object to use from
// the start.
PencilsGameCoreModule::PencilsGameCoreModule() : m_core(std::make_shared<GameCoreModule>()) {}
PencilsGameCoreModule::~PencilsGameCoreModule() = default;

void PencilsGameCoreModule::OnInject(platform::Container& container) {
    Module::OnInject(container);
    container.Inject(*m_core);
}

void PencilsGameCoreModule::OnInit() {
    Module::OnInit();
    m_core->OnInit();
}

bool PencilsGameCoreModule::NeedWaitLoadingScreen() const {
    return m_core->NeedWaitLoadingScreen();
}

void PencilsGameCoreInstaller::OnInstallBindings() {
    Container().Bind<GameCoreConfig, RemoteConfig>().FromInstance(m_config);
    Container().QueueForInject(m_config);
    GameCoreInstaller::InstallBindings(Container());
}

void RegisterPencilsGameCoreModule(ModuleTypes& types, std::shared_ptr<GameCoreConfig> config) {
    // The lambda keeps the configuration alive, and every installer it makes shares that one
    // instance.
    types.RegisterInstaller(PencilsGameCoreInstaller::TypeName,
                            [config] { return std::make_shared<PencilsGameCoreInstaller>(config); });
}

}  // namespace skrivo
