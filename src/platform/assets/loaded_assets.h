#pragma once
// The assets a scene was loaded with, kept alive for as long as the scene may ask for them
// and looked up by address key. Scenes bind one in their container; components created from
// templates take what their asset fields name from it when they are injected.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/asset_loader.h"
#include "platform/templates/asset_ref.h"

namespace platform {

class LoadedAssets {
public:
    // Handles that failed or are still loading are left out.
    void Add(const AssetHandle& handle);
    void Add(const AssetGroup& group);
    size_t Count() const { return m_handles.size(); }

    // The loaded asset of that key and catalogue type. Null with a logged error naming `user`
    // when no key is set, the key is not loaded here, or the asset is of another type.
    const Asset* Find(const AssetRef& ref, std::string_view type, std::string_view user) const;

    // The object the type's decoder made (see Asset::ShareObject); null as Find is.
    template <typename T>
    std::shared_ptr<T> Object(const AssetRef& ref, std::string_view type, std::string_view user) const {
        const Asset* asset = Find(ref, type, user);
        return asset != nullptr ? asset->ShareObject<T>() : nullptr;
    }

private:
    std::map<std::string, AssetHandle, std::less<>> m_handles;  // by lower-case key
};

}  // namespace platform
