#pragma once
// The textures and materials of a scene's loaded assets, as renderers use them. Each material
// asset becomes one Material, shared by every renderer that names it (property blocks give
// renderers their own values). Scenes bind one in their container beside their LoadedAssets;
// renderers made from templates take their materials from it when they are injected.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/loaded_assets.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/templates/asset_ref.h"

namespace platform {

class RenderResources {
public:
    explicit RenderResources(std::shared_ptr<const LoadedAssets> assets);

    const LoadedAssets& Assets() const { return *m_assets; }

    // Null with a logged error naming `user` when the key is not a loaded asset of that type.
    std::shared_ptr<Texture2D> GetTexture(const AssetRef& ref, std::string_view user) const;
    // Textures the material names that are missing are left to the shader's default, with a
    // logged error.
    std::shared_ptr<Material> GetMaterial(const AssetRef& ref, std::string_view user);

private:
    std::shared_ptr<const LoadedAssets> m_assets;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_materials;  // by lower-case key
};

}  // namespace platform
