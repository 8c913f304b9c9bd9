#pragma once
// Loads the asset of one level id (through the addressable levels configuration) and hands
// it to whoever waits for it; one loader per id, owned by the level loader.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/asset_provider/assets_provider.h"
#include "platform/core/reactive.h"
#include "platform/scene/scheduler.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Container;
template <typename T, typename... Args>
class IFactory;
}  // namespace platform

namespace skrivo {

class GameCoreConfig;

class LevelResourceLoader : public std::enable_shared_from_this<LevelResourceLoader> {
public:
    enum class State { None = 0, Loading = 1, Loaded = 2, Unloading = 3 };
    using Callback = std::function<void(LevelResourceLoader& loader)>;
    // Bound by the game-core installer: a new, injected loader for an id.
    using Factory = platform::IFactory<LevelResourceLoader, std::string>;

    // How long a load asked for during an unload waits before it looks again.
    static constexpr float UnloadPollSeconds = 0.1f;

    explicit LevelResourceLoader(std::string id);
    virtual ~LevelResourceLoader() = default;

    // GameCoreConfig, AssetsProvider and the frame scheduler.
    void Inject(platform::Container& container);

    const std::string& Id() const { return m_id; }
    // The loaded asset; nullptr until loaded and after an unload or a failed load.
    const platform::Asset* Asset() const { return m_asset; }
    const platform::ReactiveProperty<State>& CurState() const { return m_curState; }
    const platform::ReactiveProperty<bool>& IsLoaded() const { return m_isLoaded; }

    // Starts loading unless the asset is loaded or loading already; `callback` (may be
    // empty) runs once the load has finished, at once when it already has. A load asked for
    // while an unload is finishing starts after it. A failed load (unknown id, engine
    // failure) is logged, leaves the loader in None and still runs the callbacks.
    virtual void Load(Callback callback);
    // Drops the asset and runs `callback` (may be empty); during a load, right after it.
    virtual void Unload(Callback callback);
    // Runs `callback` when the running load finishes, or now when the asset is loaded.
    void SubscribeLoaded(Callback callback);

    std::shared_ptr<GameCoreConfig> GameConfig;

private:
    void SetState(State state);
    void StartLoad();
    void OnAssetLoaded(const platform::AssetHandle& handle);
    void RunLoadCallbacks();

    std::string m_id;
    const platform::Asset* m_asset = nullptr;
    platform::ReactiveProperty<State> m_curState{State::None};
    platform::ReactiveProperty<bool> m_isLoaded{false};
    std::vector<Callback> m_loadCallbacks;
    std::optional<platform::AssetRef> m_targetLoadingAsset;
    platform::AssetHandle m_handle;
    bool m_loadInFlight = false;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    platform::Scheduler* m_scheduler = nullptr;
    std::vector<platform::ScheduleHandle> m_waits;
};

}  // namespace skrivo
