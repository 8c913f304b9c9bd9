/*
 * Passes loads by key, name or catalogue entry on to the platform loader, and answers with an
 * empty handle and a logged error when there is none. The preload pass starts the labelled assets
 * of the listed types, keeps their handles, and counts completions down to raise LoadCompleted at
 * the end.
 */
#include "framework/asset_provider/assets_provider.h"

#include <algorithm>

#include "platform/assets/asset_tasks.h"
#include "platform/core/container.h"
#include "platform/core/log.h"

namespace skrivo {

const std::vector<std::string>& AssetsProvider::PreloadTypes() {
    static const std::vector<std::string> types{"template",     "audio", "texture", "sprite",
                                                "sprite_atlas", "json",  "text",    "font"};
    return types;
}

void AssetsProvider::Inject(platform::Container& container) {
    m_loader = container.Resolve<platform::AssetLoader>();
}

platform::AssetHandle AssetsProvider::Unavailable(std::string_view what) {
    platform::Log::Error("AssetsProvider has no asset loader; cannot load {0}", what);
    return {};
}

platform::AssetHandle AssetsProvider::LoadByGuid(std::string_view assetGuid) {
    return m_loader ? m_loader->LoadByKey(assetGuid) : Unavailable(assetGuid);
}

platform::AssetHandle AssetsProvider::LoadByName(std::string_view assetName) {
    return m_loader ? m_loader->LoadByName(assetName) : Unavailable(assetName);
}

platform::Task<platform::AssetHandle> AssetsProvider::LoadAsset(const platform::AssetEntry& location) {
    platform::AssetHandle handle = m_loader ? m_loader->Load(location) : Unavailable(location.Describe());
    return platform::LoadTask(std::move(handle));
}

void AssetsProvider::PreloadAssets() {
    if (!m_loader) {
        // Called only for its log line; the event is still raised so that whoever waits for the
        // preload can go on.
        Unavailable(PreloadLabel);
        LoadCompleted.Invoke();
        return;
    }
    const auto& types = PreloadTypes();
    std::vector<platform::AssetHandle> started;
    for (const platform::AssetEntry* entry : m_loader->Catalog().WithLabel(PreloadLabel)) {
        if (std::find(types.begin(), types.end(), entry->type) == types.end()) {
            continue;
        }
        started.push_back(m_loader->Load(*entry));
    }
    // With no load to complete, no callback would ever raise the event, so it is raised here,
    // before PreloadAssets returns.
    if (started.empty()) {
        LoadCompleted.Invoke();
        return;
    }
    struct Pending {
        size_t remaining = 0;
        size_t failed = 0;
    };
    auto pending = std::make_shared<Pending>();
    // The full count is set before a callback is attached, because a finished handle may call back
    // at once. Counting up inside the loop would then go from 1 to 0 on the first of three loads
    // and raise the event two loads early.
    pending->remaining = started.size();
    // These copies are what keeps the assets loaded; a second pass appends its handles after the
    // earlier ones.
    m_preloaded.insert(m_preloaded.end(), started.begin(), started.end());
    for (const auto& handle : started) {
        handle.OnCompleted([this, pending](const platform::AssetHandle& done) {
            if (done.Status() == platform::AssetStatus::Failed) {
                ++pending->failed;
            }
            if (--pending->remaining == 0) {
                if (pending->failed > 0) {
                    platform::Log::Warning("Preload finished with {0} failed asset(s)", pending->failed);
                }
                LoadCompleted.Invoke();
            }
        });
    }
}

}  // namespace skrivo
