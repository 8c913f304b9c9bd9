#pragma once
// Creates an instance of a template asset of the level (the runner, a pencil, a skin model)
// through the level's container, from the assets the scene was loaded with.

#include <string_view>

#include "platform/templates/asset_ref.h"
#include "platform/templates/template.h"

namespace platform {
class Container;
class GameObject;
class World;
}  // namespace platform

namespace skrivo {

// The root of the new instance; nullptr with a logged error naming `user` when the template
// is not loaded or cannot be instantiated.
platform::GameObject* InstantiatePrefab(platform::Container& container, platform::World& world,
                                        const platform::AssetRef& prefab,
                                        const platform::InstantiateOptions& options, std::string_view user);

// The root's component of type T; nullptr (logged, the instance destroyed) without one.
template <typename T>
T* InstantiatePrefabAs(platform::Container& container, platform::World& world,
                       const platform::AssetRef& prefab, const platform::InstantiateOptions& options,
                       std::string_view user);

}  // namespace skrivo

#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/scene/world.h"

namespace skrivo {

template <typename T>
T* InstantiatePrefabAs(platform::Container& container, platform::World& world,
                       const platform::AssetRef& prefab, const platform::InstantiateOptions& options,
                       std::string_view user) {
    platform::GameObject* root = InstantiatePrefab(container, world, prefab, options, user);
    if (root == nullptr) return nullptr;
    T* component = root->GetComponent<T>();
    if (component == nullptr) {
        platform::Log::Error("{0}: the template '{1}' has no {2} on its root", user, prefab.key,
                             platform::TypeName(typeid(T)));
        world.Destroy(root);
    }
    return component;
}

}  // namespace skrivo
