/*
 * Passes injection on from a module's loading configuration to its show validator.
 */
#include "framework/modules/loading_module_config.h"

#include "platform/core/container.h"

namespace skrivo {

void LoadingModuleConfig::Inject(platform::Container& container) {
    container.QueueForInject(m_validator);
}

}  // namespace skrivo
