/*
 * Keeps the handles of loaded assets under normalised keys and hands assets out by key and type.
 * Storing and looking up both go through AssetRef::Normalised, so spellings that normalise alike
 * meet. Add lets in only loaded handles with an asset and a key, which is why Find uses the asset
 * without a null check.
 */
#include "platform/assets/loaded_assets.h"

#include "platform/core/log.h"

namespace platform {

void LoadedAssets::Add(const AssetHandle& handle) {
    const Asset* asset = handle.Status() == AssetStatus::Loaded ? handle.Get() : nullptr;
    if (asset == nullptr || asset->Entry().key.empty()) return;
    // A later asset with the same normalised key replaces the earlier handle.
    m_handles[AssetRef::Normalised(asset->Entry().key)] = handle;
}

void LoadedAssets::Add(const AssetGroup& group) {
    for (const AssetHandle& handle : group.Handles()) Add(handle);
}

const Asset* LoadedAssets::Find(const AssetRef& ref, std::string_view type, std::string_view user) const {
    if (!ref.IsSet()) {
        Log::Error("{0}: no {1} asset is set", user, type);
        return nullptr;
    }
    auto found = m_handles.find(AssetRef::Normalised(ref.key));
    if (found == m_handles.end()) {
        Log::Error("{0}: the {1} asset {2} is not loaded", user, type, ref.key);
        return nullptr;
    }
    const Asset* asset = found->second.Get();
    if (asset->Entry().type != type) {
        Log::Error("{0}: the asset {1} is a {2}, not a {3}", user, asset->Entry().Describe(),
                   asset->Entry().type, type);
        return nullptr;
    }
    return asset;
}

}  // namespace platform
