#pragma once
// A template installer of the project container (CoreLoaderConfigs::m_prefabInstallers): binds
// the component T on the root of a new copy of its template, as T and the interfaces it lists,
// one instance made when the container initializes. The list of template installers is the
// game's code, so a template that is missing or lacks T on its root is a programming error:
// one error line, then the container refuses the empty binding (ContainerError) as it starts.
//
//   core.m_prefabInstallers.push_back(PrefabInstaller<CoinsPanelHost, ICoinsPanelHost>(prefab));

#include <memory>
#include <typeinfo>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {

template <typename T, typename... Interfaces>
class PrefabInstaller {
public:
    explicit PrefabInstaller(std::shared_ptr<const platform::Template> prefab)
        : m_prefab(std::move(prefab)) {}

    void operator()(platform::Container& container) const {
        container.Bind<T, Interfaces...>()
            .FromMethod([prefab = m_prefab](platform::Container& owner) -> std::shared_ptr<T> {
                if (!prefab) {
                    platform::Log::Error("PrefabInstaller: no template for {0}",
                                         platform::TypeName(typeid(T)));
                    return nullptr;
                }
                platform::TemplateInstantiator instantiator(*owner.Resolve<platform::ComponentRegistry>());
                T* made = instantiator.InstantiateAs<T>(*prefab, *owner.Resolve<platform::World>(), owner);
                if (made == nullptr) {
                    platform::Log::Error("PrefabInstaller: the template '{0}' has no {1} on its root",
                                         prefab->File(), platform::TypeName(typeid(T)));
                    return nullptr;
                }
                // The World owns the copy; the container only points at it.
                return std::shared_ptr<T>(std::shared_ptr<T>(), made);
            })
            .AsSingle()
            .NonLazy();
    }

private:
    std::shared_ptr<const platform::Template> m_prefab;
};

}  // namespace skrivo
