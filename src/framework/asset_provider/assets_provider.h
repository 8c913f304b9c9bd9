#pragma once
// The game's door to the asset loader: loads by address key or name, the "Preload" pass run
// at start-up, and the asset references that configuration records hold.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/core/events.h"
#include "platform/scene/task.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class AssetsProvider {
public:
    static constexpr const char* PreloadLabel = "Preload";
    // Catalogue types the preload pass loads (templates, sounds, images, texts and fonts);
    // other types under the label are skipped.
    static const std::vector<std::string>& PreloadTypes();

    AssetsProvider() = default;
    explicit AssetsProvider(std::shared_ptr<platform::AssetLoader> loader) : m_loader(std::move(loader)) {}
    // Takes the platform::AssetLoader bound in the container.
    void Inject(platform::Container& container);

    // Raised once per PreloadAssets call, when every labelled load has finished (failed
    // ones included, so nobody waits forever).
    platform::Event<> LoadCompleted;

    platform::AssetHandle LoadByGuid(std::string_view assetGuid);
    platform::AssetHandle LoadByName(std::string_view assetName);
    platform::Task<platform::AssetHandle> LoadAsset(const platform::AssetEntry& location);

    // Loads every asset labelled PreloadLabel and keeps it loaded for the rest of the run.
    void PreloadAssets();
    // The loads PreloadAssets started, in catalogue order.
    const std::vector<platform::AssetHandle>& Preloaded() const { return m_preloaded; }

    platform::AssetLoader* Loader() const { return m_loader.get(); }

private:
    platform::AssetHandle Unavailable(std::string_view what);

    std::shared_ptr<platform::AssetLoader> m_loader;
    std::vector<platform::AssetHandle> m_preloaded;
};

}  // namespace skrivo
