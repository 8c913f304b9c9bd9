/*
 * Installs a module into its own container: state behaviours are bound first, then the module
 * parts found under the roots in a fixed order of kind, and last the Registrator that will
 * announce the module. PrefabModuleInstaller starts this from its injection, while ObjectContext
 * ties the container's life to the root object.
 */
#include "framework/modules/prefab_module_installer.h"

#include <algorithm>
#include <typeinfo>

#include "framework/modules/depended_ui.h"
#include "framework/modules/module.h"
#include "framework/modules/module_state_behaviour.h"
#include "framework/modules/module_view.h"
#include "framework/modules/registrator.h"
#include "platform/animation/animator.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/game_object.h"

namespace skrivo {

namespace {

// The tests run from module to interface part and the first match wins, so a part that is both a
// module and a view ranks as 1.
int ClassOrder(BaseModule* part) {
    if (dynamic_cast<Module*>(part) != nullptr) {
        return 1;
    }
    if (dynamic_cast<ModuleViewBase*>(part) != nullptr) {
        return 2;
    }
    if (dynamic_cast<DependedUiBase*>(part) != nullptr) {
        return 3;
    }
    platform::Log::Error("Unknown base type for {0}", platform::TypeName(typeid(*part)));
    return 4;
}

void BindStateBehaviours(platform::Container& container, const std::vector<platform::GameObject*>& roots) {
    for (platform::GameObject* root : roots) {
        for (platform::Animator* animator : root->GetComponentsInChildren<platform::Animator>(true)) {
            const platform::StateMachine* machine = animator->GetStateMachine();
            if (machine == nullptr) {
                continue;
            }
            machine->ForEachBehaviour([&container](platform::StateMachineBehaviour& behaviour) {
                if (auto* bindable = dynamic_cast<IModuleStateBehaviour*>(&behaviour)) {
                    bindable->BindInModule(container);
                }
            });
        }
    }
}

}  // namespace

void ModuleInstallation::Install(platform::Container& container,
                                 const std::vector<platform::GameObject*>& roots) {
    BindStateBehaviours(container, roots);
    std::vector<std::pair<int, BaseModule*>> parts;
    for (platform::GameObject* root : roots) {
        for (BaseModule* part : root->GetComponentsInChildren<BaseModule>(true)) {
            parts.emplace_back(ClassOrder(part), part);
        }
    }
    // The sort is stable so that parts of one kind keep the order in which they were found. Parts
    // found as view, module A, interface part, module B have ranks 2, 1, 3, 1 and are installed as
    // A, B, view, interface part.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, part] : parts) {
        part->InstallBindings(container);
    }
    container.Bind<platform::IInitializable, platform::IDisposable>()
        .To<Registrator>()
        .AsSingle()
        .WithExecutionOrder(-1);
}

ObjectContext::ObjectContext(std::unique_ptr<platform::Container> container)
    : m_container(std::move(container)) {}

ObjectContext::~ObjectContext() = default;

void ObjectContext::OnDestroy() {
    // Disposes explicitly while the container object still exists; its memory is freed later, with
    // the unique_ptr in the destructor.
    m_container->Dispose();
}

void PrefabModuleInstaller::Inject(platform::Container& container) {
    if (m_installed) {
        return;
    }
    // Set before Install, so an Inject that arrives during the installation returns at once.
    m_installed = true;
    ModuleInstallation::Install(container, {GetGameObject()});
}

}  // namespace skrivo
