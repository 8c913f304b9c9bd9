#pragma once
// References to catalogue assets as configuration records hold them: an address key plus the
// load made through the reference, so that every reference loads its asset at most once.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/asset_provider/assets_provider.h"
#include "platform/assets/asset.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/audio_clip.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/template.h"

namespace skrivo {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : m_ref{std::move(key)} {}
    explicit AssetReference(platform::AssetRef ref) : m_ref(std::move(ref)) {}
    virtual ~AssetReference() = default;

    const std::string& AssetGUID() const { return m_ref.key; }
    bool RuntimeKeyIsValid() const { return platform::AssetRef::IsValidKey(m_ref.key); }

    // The load started through this reference; empty until the first load.
    const platform::AssetHandle& OperationHandle() const { return m_handle; }
    // Starts the load (once) and keeps its handle; later calls return the same handle.
    const platform::AssetHandle& LoadAssetAsync(AssetsProvider& provider);
    // Drops the reference's hold on the asset; the next load starts afresh.
    void ReleaseAsset() { m_handle.Release(); }

    const platform::Asset* LoadedAsset() const { return m_handle.Get(); }

private:
    platform::AssetRef m_ref;
    platform::AssetHandle m_handle;
};

// A reference whose asset decodes to a T (the decoder's object, see platform::Asset).
template <typename T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;

    std::shared_ptr<T> Asset() const {
        const platform::Asset* asset = LoadedAsset();
        return asset != nullptr ? asset->ShareObject<T>() : nullptr;
    }
};

class AssetReferenceAudioClip : public AssetReferenceT<const platform::AudioClip> {
public:
    using AssetReferenceT::AssetReferenceT;
};

// A template whose root carries a C component. A template is data until it is instantiated,
// so the component is reached through Instantiate; ReleaseInstance destroys that instance.
template <typename C>
class ComponentReference : public AssetReferenceT<const platform::Template> {
public:
    using AssetReferenceT::AssetReferenceT;

    // nullptr (logged by the instantiator) when the template is not loaded or lacks C.
    C* Instantiate(const platform::TemplateInstantiator& instantiator, platform::World& world,
                   platform::Container& container, const platform::InstantiateOptions& options = {}) const {
        auto source = Asset();
        if (!source) {
            return nullptr;
        }
        return instantiator.InstantiateAs<C>(*source, world, container, options);
    }

    static void ReleaseInstance(C* instance) {
        if (instance != nullptr && instance->GetGameObject() != nullptr) {
            instance->GetGameObject()->GetWorld().Destroy(instance->GetGameObject());
        }
    }
};

class PrefabModuleInstaller;
class UIPanel;

// A module's template, whose root carries its PrefabModuleInstaller.
using ModuleAssetReference = ComponentReference<PrefabModuleInstaller>;

// A panel's template; its key is the panel's key with the panel manager.
class PanelAssetReference : public ComponentReference<UIPanel> {
public:
    using ComponentReference::ComponentReference;

    // The key when it is a valid address key, otherwise nothing.
    std::optional<std::string> PanelId() const {
        if (!RuntimeKeyIsValid()) {
            return std::nullopt;
        }
        return AssetGUID();
    }
};

namespace AssetRefLoadExtension {

// Calls back with the reference's load handle once it is done: at once when the reference
// already holds a finished load, otherwise when the (single) load through it completes.
void TryLoadOrCallback(AssetReference& reference, AssetsProvider& provider,
                       std::function<void(const platform::AssetHandle&)> callback);

}  // namespace AssetRefLoadExtension

}  // namespace skrivo
