/*
 * Resolves asset references to textures and materials for one set of loaded assets. Textures are
 * looked up afresh on each call, while a material is built once from its description and then
 * served from a map, so its users share one object.
 */
#include "platform/render/render_resources.h"

#include "platform/render/render_assets.h"

namespace platform {

RenderResources::RenderResources(std::shared_ptr<const LoadedAssets> assets) : m_assets(std::move(assets)) {}

std::shared_ptr<Texture2D> RenderResources::GetTexture(const AssetRef& ref, std::string_view user) const {
    return m_assets->Object<Texture2D>(ref, TextureAssetType, user);
}

std::shared_ptr<Material> RenderResources::GetMaterial(const AssetRef& ref, std::string_view user) {
    if (ref.IsSet()) {
        // The normalised key makes spellings that differ in case find the same Material.
        auto cached = m_materials.find(AssetRef::Normalised(ref.key));
        if (cached != m_materials.end()) return cached->second;
    }
    const Asset* asset = m_assets->Find(ref, MaterialAssetType, user);
    const MaterialDescription* description =
        asset != nullptr ? asset->Object<MaterialDescription>() : nullptr;
    // A failure is not cached, so the next request searches again.
    if (description == nullptr) return nullptr;

    const std::string owner = asset->Entry().path;
    auto material = MakeMaterial(*description, asset->Entry().name,
                                 [this, &owner](const std::string& key, const std::string& property) {
                                     return GetTexture({key}, owner + " " + property);
                                 });
    m_materials[AssetRef::Normalised(ref.key)] = material;
    return material;
}

}  // namespace platform
