/*
 * Ties a module's registration to its container's life; the flag makes a Dispose without
 * Initialize, or a repeated one, do nothing, so RemoveModule runs once per registration.
 */
#include "framework/modules/registrator.h"

#include "framework/modules/modules_controller.h"

namespace skrivo {

void Registrator::Inject(platform::Container& container) {
    m_modulesController = container.Resolve<ModulesController>();
    m_container = &container;
}

void Registrator::Initialize() {
    m_modulesController->AddModuleFromContainer(*m_container);
    m_registered = true;
}

void Registrator::Dispose() {
    if (m_registered) {
        m_registered = false;
        m_modulesController->RemoveModule(*m_container);
    }
}

}  // namespace skrivo
