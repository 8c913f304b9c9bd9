#pragma once
// Bound in every module container, initialized before the container's other objects: registers
// the container's module with the modules controller, and removes it when the container is
// disposed.

#include <memory>

#include "platform/core/container.h"

namespace skrivo {

class ModulesController;

class Registrator final : public platform::IInitializable, public platform::IDisposable {
public:
    // Takes the modules controller and the module container it is bound in.
    void Inject(platform::Container& container);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<ModulesController> m_modulesController;
    platform::Container* m_container = nullptr;
    bool m_registered = false;
};

}  // namespace skrivo
