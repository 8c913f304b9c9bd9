/*
 * Loads and releases the asset of one level id and tells waiting callers when a load ends.
 * Callbacks run after failures as well as successes, so callers read IsLoaded to tell them apart.
 * A Load during loading joins the queue, one on a loaded asset is answered at once, and one during
 * an unload retries until the unload is over. A running request is not cancelled: Unload queues
 * itself behind it, which is why m_loadInFlight is tracked apart from the state.
 */
#include "game_flow/level_resource_loader.h"

#include "game_flow/game_core_config.h"
#include "platform/core/container.h"
#include "platform/core/log.h"

namespace skrivo {

LevelResourceLoader::LevelResourceLoader(std::string id) : m_id(std::move(id)) {
    m_loadCallbacks.reserve(1);
}

void LevelResourceLoader::Inject(platform::Container& container) {
    GameConfig = container.Resolve<GameCoreConfig>();
    m_assetsProvider = container.Resolve<AssetsProvider>();
    // Held as a bare pointer, so the container has to keep the scheduler alive as long as this
    // loader uses it.
    m_scheduler = container.Resolve<platform::Scheduler>().get();
}

void LevelResourceLoader::SetState(State state) {
    m_curState.SetValue(state);
    // Derived here from the state, so the flag is true in Loaded and false in None, Loading and
    // Unloading.
    m_isLoaded.SetValue(state == State::Loaded);
}

void LevelResourceLoader::SubscribeLoaded(Callback callback) {
    if (callback) {
        m_loadCallbacks.push_back(std::move(callback));
    }
    if (m_curState.Value() == State::Loaded) {
        RunLoadCallbacks();
    }
}

void LevelResourceLoader::RunLoadCallbacks() {
    // A callback may unload this loader and have it dropped by its owner.
    auto keepAlive = weak_from_this().lock();
    // The queue is moved out before the loop, so a callback that calls Load again adds to a fresh
    // list instead of the one being walked.
    auto callbacks = std::move(m_loadCallbacks);
    m_loadCallbacks.clear();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

void LevelResourceLoader::Load(Callback callback) {
    if (m_curState.Value() == State::Unloading) {
        // Waiting callbacks belong to the load being unloaded; this one waits for a fresh load.
        if (m_scheduler == nullptr) {
            platform::Log::Error("Level '{0}' cannot wait for its unload: no scheduler", m_id);
            return;
        }
        // A loader owned by a shared_ptr is reached through the weak pointer, so a retry after it
        // was dropped does nothing. If no shared_ptr owns it, the weak pointer is empty from the
        // start and the bare pointer is used.
        std::weak_ptr<LevelResourceLoader> weak = weak_from_this();
        LevelResourceLoader* self = this;
        const bool shared = !weak.expired();
        // A retry that still finds Unloading schedules another one, so finished waits are removed
        // to keep the list from growing with every poll.
        std::erase_if(m_waits, [](const platform::ScheduleHandle& wait) { return !wait.IsPending(); });
        m_waits.push_back(m_scheduler->After(
            UnloadPollSeconds,
            [weak, self, shared, callback = std::move(callback)]() mutable {
                if (!shared) {
                    self->Load(std::move(callback));
                } else if (auto alive = weak.lock()) {
                    alive->Load(std::move(callback));
                }
            },
            platform::TimeKind::Real));
        return;
    }
    // Queued before StartLoad, which can fail at once and run the queue before it returns.
    SubscribeLoaded(std::move(callback));
    if (m_curState.Value() == State::Loaded || m_curState.Value() == State::Loading) {
        return;
    }
    StartLoad();
}

void LevelResourceLoader::StartLoad() {
    SetState(State::Loading);
    // Looked up once and kept until Unload, so a retry after a failed load uses the same
    // reference.
    if (!m_targetLoadingAsset && GameConfig) {
        if (const platform::AssetRef* reference = GameConfig->GetLevelsConfigAddressable().GetLevel(m_id)) {
            m_targetLoadingAsset = *reference;
        }
    }
    if (!m_targetLoadingAsset || !m_assetsProvider) {
        // Left in Loading, every later load of the id would wait for nothing: fail instead.
        // An id the configuration does not list was reported by it already.
        if (!GameConfig || !m_assetsProvider) {
            platform::Log::Error("Level '{0}' cannot be loaded: no level asset for it", m_id);
        }
        SetState(State::None);
        RunLoadCallbacks();
        return;
    }
    // Raised before the request starts, so a completion that arrives at once can lower it again.
    m_loadInFlight = true;
    m_handle = m_assetsProvider->LoadByGuid(m_targetLoadingAsset->key);
    std::weak_ptr<LevelResourceLoader> weak = weak_from_this();
    LevelResourceLoader* self = this;
    const bool shared = !weak.expired();
    m_handle.OnCompleted([weak, self, shared](const platform::AssetHandle& handle) {
        if (!shared) {
            self->OnAssetLoaded(handle);
        } else if (auto alive = weak.lock()) {
            alive->OnAssetLoaded(handle);
        }
    });
}

void LevelResourceLoader::OnAssetLoaded(const platform::AssetHandle& handle) {
    m_loadInFlight = false;
    m_asset = handle.Get();
    if (m_asset == nullptr) {
        platform::Log::Error("Level '{0}' failed to load: {1}", m_id, handle.Error());
        m_handle.Release();
    }
    // If Unload was called meanwhile, the state is Unloading and must not become Loaded. The
    // waiting callbacks then see IsLoaded false, and the queued unload among them finishes the
    // release. After a plain failure the state is None, so a later Load tries again.
    if (m_curState.Value() == State::Loading) {
        SetState(m_asset != nullptr ? State::Loaded : State::None);
    }
    RunLoadCallbacks();
}

void LevelResourceLoader::Unload(Callback callback) {
    if (m_loadInFlight) {
        // The running load finishes first; its callbacks then run this unload again.
        SetState(State::Unloading);
        SubscribeLoaded([callback = std::move(callback)](LevelResourceLoader& loader) mutable {
            loader.Unload(std::move(callback));
        });
        return;
    }
    // The callback may make the owner drop this loader; the local reference keeps it valid until
    // the function returns.
    auto keepAlive = weak_from_this().lock();
    SetState(State::Unloading);
    // Cleared before the handle that supplied the pointer is released, so Asset does not give out
    // a released asset.
    m_asset = nullptr;
    if (m_targetLoadingAsset) {
        m_handle.Release();
        m_targetLoadingAsset.reset();
    }
    // Set before the callback runs, so a Load made from inside it starts afresh instead of waiting
    // for this unload.
    SetState(State::None);
    if (callback) {
        callback(*this);
    }
}

}  // namespace skrivo
