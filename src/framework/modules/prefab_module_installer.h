#pragma once
// The module installation: binds the state behaviours of every animator under a module's root
// objects that are ModuleStateBehaviours, then every module part found there in its module
// container, modules first, then views, then interface parts, then the Registrator.
// PrefabModuleInstaller runs it on the root of a module's template, as the first component the
// template injects, so that every other object of the module is injected with the module bound.

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Container;
class GameObject;
}  // namespace platform

namespace skrivo {

namespace ModuleInstallation {
// Logs "Unknown base type for <class>" for a part that is none of the three kinds; it is
// installed last.
void Install(platform::Container& container, const std::vector<platform::GameObject*>& roots);
}  // namespace ModuleInstallation

// Carries a module's own container on the module's root object: the container lives as long as
// the object, and is disposed first when the object is destroyed.
class ObjectContext final : public platform::Component {
public:
    explicit ObjectContext(std::unique_ptr<platform::Container> container);
    ~ObjectContext() override;
    platform::Container& GetContainer() const { return *m_container; }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<platform::Container> m_container;
};

class PrefabModuleInstaller final : public platform::Component {
public:
    // Installs the module on this template's root; only once.
    void Inject(platform::Container& container) override;

private:
    bool m_installed = false;
};

}  // namespace skrivo
