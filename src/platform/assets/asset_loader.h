#pragma once
// Loads catalogue assets by key, by name or by label, asynchronously in the engine's sense:
// a load completes on a later frame, on the main thread, and its callbacks run there. A
// loaded asset is shared by every handle to it and freed when the last handle is released;
// loading it again meanwhile answers at once.
//
//   auto handle = loader.LoadByName("Texts/en");
//   handle.OnCompleted([](const AssetHandle& done) { if (auto* asset = done.Get()) Use(*asset); });
//
// Files are read when their load runs, on the main thread: loads are meant for loading
// screens and for small assets during play. A path that resolves outside the assets folder
// (through a symbolic link) is refused without being opened.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/asset_catalog.h"

namespace platform {

enum class AssetStatus { Empty, Loading, Loaded, Failed };

const char* ToString(AssetStatus status);

namespace detail {
struct AssetSlot;
struct AssetGroupState;
struct AssetAccess;
}  // namespace detail

// One reference to one asset load. Copies are further references; Release (or destruction)
// drops this one. An empty handle reads as failed.
class AssetHandle {
public:
    using Callback = std::function<void(const AssetHandle&)>;

    AssetHandle() = default;

    bool IsValid() const { return m_slot != nullptr; }
    AssetStatus Status() const;
    bool IsDone() const { return Status() != AssetStatus::Loading; }
    // The asset once loaded; nullptr while loading, after a failure and for an empty handle.
    const Asset* Get() const;
    // Why the load failed; empty otherwise.
    const std::string& Error() const;

    // Runs `callback` when the load completes, or at once when it already has. Callbacks run
    // in the order they were added, each once. A callback of a load whose every handle was
    // released before it completed does not run.
    void OnCompleted(Callback callback) const;
    void Release() { m_slot.reset(); }

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.m_slot == b.m_slot; }

private:
    friend struct detail::AssetAccess;
    explicit AssetHandle(std::shared_ptr<detail::AssetSlot> slot) : m_slot(std::move(slot)) {}

    std::shared_ptr<detail::AssetSlot> m_slot;
};

// The loads of every asset of one label; it completes when all of them have, and never in
// the call that started it (even with no asset under the label).
class AssetGroup {
public:
    using Callback = std::function<void(const AssetGroup&)>;

    AssetGroup() = default;

    const std::vector<AssetHandle>& Handles() const;
    bool IsDone() const;
    size_t FailedCount() const;
    void OnCompleted(Callback callback) const;
    // Drops the group's references to its assets.
    void Release() { m_state.reset(); }

private:
    friend struct detail::AssetAccess;
    explicit AssetGroup(std::shared_ptr<detail::AssetGroupState> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::AssetGroupState> m_state;
};

// How the assets of one catalogue type become usable: parse the bytes as JSON first when
// asked, then let the decoder (if any) attach its object. A decoder returns false and fills
// `error` when the data is bad; the load then fails and the error is logged.
struct AssetType {
    using Decoder = std::function<bool(Asset& asset, std::string& error)>;
    bool parseJson = false;
    Decoder decode;
};

class AssetLoader {
public:
    // Queues `work` to run on a later frame, on the main thread (Scheduler::NextFrame).
    using PostNextFrame = std::function<void(std::function<void()> work)>;

    // Types "json" (parsed), "text" and "bytes" are known from the start; any other type
    // without a registered decoder loads as bytes.
    AssetLoader(AssetCatalog catalog, std::filesystem::path folder, PostNextFrame post);
    // Loads still running fail silently: their callbacks are dropped, not run.
    ~AssetLoader();
    // Does the same now. A pending callback may hold its requester, and the requester this
    // loader, alive: whoever owns the loader shuts it down before letting it go, so that such
    // a pair is not kept for good.
    void Shutdown();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Replaces the handling of `type`; loads already completed keep what they have.
    void RegisterType(std::string type, AssetType handling);

    // An unknown key or name is logged as an error at once and answered with a handle that
    // fails on a later frame, so that callers waiting on it are not left waiting.
    AssetHandle LoadByKey(std::string_view key);
    AssetHandle LoadByName(std::string_view name);
    AssetHandle Load(const AssetEntry& entry);
    AssetGroup LoadByLabel(std::string_view label);

    const AssetCatalog& Catalog() const;
    const std::filesystem::path& Folder() const;
    // Assets held in memory now (loaded and not yet released by every holder).
    size_t LoadedCount() const;

private:
    struct State;
    AssetHandle LoadEntry(size_t index);
    AssetHandle FailLater(std::string error);

    std::shared_ptr<State> m_state;
};

}  // namespace platform
