#include "framework/modules/loader_configs.h"

#include <algorithm>

#include "framework/modules/modules_controller.h"
#include "framework/modules/scriptable_module_installer.h"
#include "platform/core/container.h"

namespace skrivo {

void CoreLoaderConfigs::AddWaiter(std::shared_ptr<Waiting> waiter) {
    if (waiter && std::find(m_waiters.begin(), m_waiters.end(), waiter) == m_waiters.end()) {
        m_waiters.push_back(std::move(waiter));
    }
}

void CoreLoaderConfigs::RemoveWaiter(const std::shared_ptr<Waiting>& waiter) {
    std::erase(m_waiters, waiter);
}

void CoreLoaderConfigs::InstallBindings(platform::Container& container) {
    container.Bind<CoreLoaderConfigs>().FromInstance(this);
    for (const auto& waiter : m_waiters) {
        container.Bind<IWaiter>().FromInstance(waiter);
        container.QueueForInject(waiter);
    }
    for (const auto& installer : m_prefabInstallers) {
        installer(container);
    }
}

void LoaderConfigs::InstallBindings(platform::Container& container) {
    container.Bind<LoaderConfigs>().FromInstance(this);
    container.Bind<ModulesController, IModulesController>().To<ModulesController>().AsSingle();
    for (const auto& config : m_configs) {
        for (const ConfigBinding& bind : config->m_configs) {
            bind(container);
        }
    }
    for (const auto& config : m_configs) {
        if (config->m_installer) {
            config->m_installer->InstallBindings(container);
        }
    }
    for (const auto& config : m_configs) {
        container.QueueForInject(config);
    }
}

}  // namespace skrivo
