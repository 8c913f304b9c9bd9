/*
 * Holds loaded assets by normalised key and hands them out as textures, templates or materials.
 * Every lookup goes through Find, which checks that the asset is present and of the requested type
 * and logs what is wrong. Materials take one more step: they are built from a description on first
 * request, with their textures fetched from this same store, and cached for later callers.
 */
#include "app/demo/scene_assets.h"

#include "framework/asset_provider/asset_types.h"
#include "platform/core/log.h"
#include "platform/templates/template.h"

namespace skrivo {

void RegisterSceneAssetTypes(platform::AssetLoader& loader) {
    platform::RegisterRenderAssetTypes(loader);
    RegisterTemplateAssetType(loader);
}

void SceneAssets::Add(const platform::AssetHandle& handle) {
    const platform::Asset* asset = handle.Get();
    // An asset without a key could never be asked for, so it is skipped along with handles that
    // hold nothing.
    if (asset == nullptr || asset->Entry().key.empty()) return;
    // Find must normalise in the same way or it would miss the entry. Adding a key again replaces
    // the earlier handle.
    m_handles[platform::AssetRef::Normalised(asset->Entry().key)] = handle;
}

const platform::Asset* SceneAssets::Find(const platform::AssetRef& ref, std::string_view type,
                                         std::string_view user) const {
    if (!ref.IsSet()) {
        platform::Log::Error("{0}: no {1} asset is set", user, type);
        return nullptr;
    }
    auto found = m_handles.find(platform::AssetRef::Normalised(ref.key));
    if (found == m_handles.end() || found->second.Get() == nullptr) {
        platform::Log::Error("{0}: the {1} asset {2} is not loaded", user, type, ref.key);
        return nullptr;
    }
    const platform::Asset* asset = found->second.Get();
    // Checked before the callers convert the object, since they ask for a fixed class on the
    // strength of this type.
    if (asset->Entry().type != type) {
        platform::Log::Error("{0}: the asset {1} is a {2}, not a {3}", user, asset->Entry().Describe(),
                             asset->Entry().type, type);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<platform::Texture2D> SceneAssets::Texture(const platform::AssetRef& ref,
                                                          std::string_view user) const {
    const platform::Asset* asset = Find(ref, platform::TextureAssetType, user);
    return asset != nullptr ? asset->ShareObject<platform::Texture2D>() : nullptr;
}

std::shared_ptr<const platform::Template> SceneAssets::Template(const platform::AssetRef& ref,
                                                                std::string_view user) const {
    const platform::Asset* asset = Find(ref, TemplateAssetType, user);
    return asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
}

std::shared_ptr<platform::Material> SceneAssets::Material(const platform::AssetRef& ref,
                                                          std::string_view user) {
    // An unset reference skips the cache and goes on to Find, which logs it.
    if (ref.IsSet()) {
        auto cached = m_materials.find(platform::AssetRef::Normalised(ref.key));
        if (cached != m_materials.end()) return cached->second;
    }
    const platform::Asset* asset = Find(ref, platform::MaterialAssetType, user);
    const platform::MaterialDescription* description =
        asset != nullptr ? asset->Object<platform::MaterialDescription>() : nullptr;
    // Returns before the cache is written, so a later request for the same key tries again.
    if (description == nullptr) return nullptr;

    std::string owner = asset->Entry().path;
    auto material =
        platform::MakeMaterial(*description, asset->Entry().name,
                               [this, &owner](const std::string& key, const std::string& property) {
                                   // `owner` is captured by reference, so the callback may be used
                                   // only until Material returns. A missing texture is logged with
                                   // the material's path and the property's name.
                                   return Texture({key}, owner + " " + property);
                               });
    m_materials[platform::AssetRef::Normalised(ref.key)] = material;
    return material;
}

}  // namespace skrivo
