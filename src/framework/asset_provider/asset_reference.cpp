/*
 * Starts an asset's load on first demand and shares the reference's one stored handle with whoever
 * asks later, either directly or through a callback.
 */
#include "framework/asset_provider/asset_reference.h"

namespace skrivo {

const platform::AssetHandle& AssetReference::LoadAssetAsync(AssetsProvider& provider) {
    // An invalid handle is not kept as an answer: after a failed start the next call asks the
    // provider again.
    if (!m_handle.IsValid()) {
        m_handle = provider.LoadByGuid(m_ref.key);
    }
    return m_handle;
}

namespace AssetRefLoadExtension {

void TryLoadOrCallback(AssetReference& reference, AssetsProvider& provider,
                       std::function<void(const platform::AssetHandle&)> callback) {
    const platform::AssetHandle& handle = reference.LoadAssetAsync(provider);
    if (!handle.IsValid()) {
        // No loader at all: answer now rather than leave the caller waiting.
        if (callback) {
            callback(handle);
        }
        return;
    }
    // The handle may still be loading here, so the callback is moved into the completion handler.
    handle.OnCompleted([callback = std::move(callback)](const platform::AssetHandle& done) {
        if (callback) {
            callback(done);
        }
    });
}

}  // namespace AssetRefLoadExtension

}  // namespace skrivo
