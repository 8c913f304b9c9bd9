#pragma once
// The textures, materials and templates a scene is made of, loaded beforehand (by label)
// and bound in the scene's container so that its components find them by address key when
// they are injected.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/asset_loader.h"
#include "platform/render/material.h"
#include "platform/render/render_assets.h"
#include "platform/render/texture.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Template;
}

namespace skrivo {

// The engine's texture and material types and the game's template type.
void RegisterSceneAssetTypes(platform::AssetLoader& loader);

class SceneAssets {
public:
    // Keeps the asset alive for as long as the scene may ask for it.
    void Add(const platform::AssetHandle& handle);
    size_t Count() const { return m_handles.size(); }

    // Null with a logged error naming `user` when the key is unknown here or of another type.
    std::shared_ptr<platform::Texture2D> Texture(const platform::AssetRef& ref, std::string_view user) const;
    std::shared_ptr<const platform::Template> Template(const platform::AssetRef& ref,
                                                       std::string_view user) const;
    // One material per key, shared by every renderer that names it (property blocks give
    // them their own colours). Textures it names that are missing are left to the shader's
    // default, with a logged error.
    std::shared_ptr<platform::Material> Material(const platform::AssetRef& ref, std::string_view user);

private:
    const platform::Asset* Find(const platform::AssetRef& ref, std::string_view type,
                                std::string_view user) const;

    std::map<std::string, platform::AssetHandle, std::less<>> m_handles;  // by lower-case key
    std::map<std::string, std::shared_ptr<platform::Material>, std::less<>> m_materials;
};

}  // namespace skrivo
