/*
 * Runs asset loads as work posted to a later frame and shares each result among the handles that
 * ask for it. A load call finds the entry's catalogue index, and LoadEntry returns the live slot
 * for that index or creates one and posts its completion. The posted work reads and decodes the
 * file, sets the slot's status and runs its callbacks. Handles own the slot while the loader and
 * the posted work refer to it weakly, so releasing the last handle frees the asset or cancels the
 * load. A group counts its members' completions through the same callbacks.
 */
#include "platform/assets/asset_loader.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "platform/core/file_read.h"
#include "platform/core/log.h"

namespace platform {

namespace detail {

// What the handles to one load share. The status leaves Loading once, for Loaded or Failed, and
// callbacks are queued only while it is Loading.
struct AssetSlot {
    AssetStatus status = AssetStatus::Loading;
    std::optional<Asset> asset;
    std::string error;
    std::vector<AssetHandle::Callback> callbacks;
};

struct AssetGroupState {
    std::vector<AssetHandle> handles;
    size_t pending = 0;  // member loads still running, plus one for the frame that must pass
    std::vector<AssetGroup::Callback> callbacks;
};

struct AssetAccess {
    static AssetHandle Handle(std::shared_ptr<AssetSlot> slot) { return AssetHandle(std::move(slot)); }
    static AssetGroup Group(std::shared_ptr<AssetGroupState> state) { return AssetGroup(std::move(state)); }

    // The status changes first, so a callback that calls OnCompleted on the same load is answered
    // at once instead of being queued. Moving the list out also breaks the ownership cycle of a
    // callback that holds a handle to its own slot: the callbacks are destroyed when this returns.
    static void Finish(const std::shared_ptr<AssetSlot>& slot, AssetStatus status) {
        slot->status = status;
        auto callbacks = std::move(slot->callbacks);
        slot->callbacks.clear();
        for (auto& callback : callbacks) callback(Handle(slot));
    }

    // One member load of the group (or the frame the group waits for) is over.
    static void GroupStepDone(const std::shared_ptr<AssetGroupState>& state) {
        // Only the step that brings the count from 1 to 0 goes on; a call at 0 is ignored, which
        // also keeps the unsigned count from wrapping.
        if (state->pending == 0 || --state->pending != 0) return;
        auto callbacks = std::move(state->callbacks);
        state->callbacks.clear();
        for (auto& callback : callbacks) callback(Group(state));
    }
};

}  // namespace detail

using detail::AssetAccess;

namespace {

const std::string NoError;

// Compares whole path components, so with the folder /game/assets the file /game/assets/a.json is
// inside and /game/assets2/a.json is not, though its text begins the same. The folder itself does
// not count as inside. Both paths must already be canonical, because links and ".." are not
// resolved here.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

const char* ToString(AssetStatus status) {
    switch (status) {
        case AssetStatus::Empty:
            return "empty";
        case AssetStatus::Loading:
            return "loading";
        case AssetStatus::Loaded:
            return "loaded";
        case AssetStatus::Failed:
            return "failed";
    }
    return "?";
}

// ---- AssetHandle ----

AssetStatus AssetHandle::Status() const {
    return m_slot ? m_slot->status : AssetStatus::Empty;
}

const Asset* AssetHandle::Get() const {
    // Read fills in the asset before it is decoded, so its presence alone does not mean it is
    // ready; the status decides.
    return m_slot && m_slot->status == AssetStatus::Loaded && m_slot->asset ? &*m_slot->asset : nullptr;
}

const std::string& AssetHandle::Error() const {
    return m_slot ? m_slot->error : NoError;
}

void AssetHandle::OnCompleted(Callback callback) const {
    if (!callback) return;
    if (!m_slot || m_slot->status != AssetStatus::Loading) {
        callback(*this);
        return;
    }
    m_slot->callbacks.push_back(std::move(callback));
}

// ---- AssetGroup ----

const std::vector<AssetHandle>& AssetGroup::Handles() const {
    static const std::vector<AssetHandle> none;
    return m_state ? m_state->handles : none;
}

bool AssetGroup::IsDone() const {
    return !m_state || m_state->pending == 0;
}

size_t AssetGroup::FailedCount() const {
    return static_cast<size_t>(
        std::count_if(Handles().begin(), Handles().end(),
                      [](const AssetHandle& handle) { return handle.Status() == AssetStatus::Failed; }));
}

void AssetGroup::OnCompleted(Callback callback) const {
    if (!callback) return;
    if (IsDone()) {
        callback(*this);
        return;
    }
    m_state->callbacks.push_back(std::move(callback));
}

// ---- AssetLoader ----

struct AssetLoader::State {
    AssetCatalog catalog;
    std::filesystem::path folder;
    std::filesystem::path canonicalFolder;  // empty when the folder does not exist
    PostNextFrame post;
    std::map<std::string, AssetType, std::less<>> types;
    std::vector<std::weak_ptr<detail::AssetSlot>> slots;  // by catalogue index

    // Reads and decodes the entry's file; false with `error` when it cannot be used.
    bool Read(const AssetEntry& entry, std::optional<Asset>& asset, std::string& error) const {
        if (canonicalFolder.empty()) {
            error = Format("the assets folder '{0}' does not exist", folder.string());
            return false;
        }
        std::error_code code;
        // Resolves links and fails for a path that does not exist, so IsInside below judges the
        // real location before the file is opened.
        auto file = std::filesystem::canonical(folder / entry.path, code);
        if (code) {
            error = Format("the file is missing ({0})", code.message());
            return false;
        }
        if (!IsInside(file, canonicalFolder)) {
            error = "the path leads outside the assets folder; it is not read";
            return false;
        }
        if (!std::filesystem::is_regular_file(file, code)) {
            error = "the path is not a file";
            return false;
        }
        FileReadError readError;
        auto bytes = TryReadFile(file, FileCap::kAsset, &readError);
        if (!bytes) {
            error = Format("the file cannot be read ({0})", readError.reason);
            return false;
        }
        asset.emplace(entry, std::move(*bytes));

        auto type = types.find(entry.type);
        if (type == types.end()) return true;
        if (type->second.parseJson) {
            std::string parseError;
            auto json = ParseJson(asset->Text(), &parseError);
            if (!json) {
                error = parseError;
                return false;
            }
            asset->SetJson(std::move(*json));
        }
        if (type->second.decode && !type->second.decode(*asset, error)) {
            if (error.empty()) error = Format("the {0} data is not valid", entry.type);
            return false;
        }
        return true;
    }

    void Complete(size_t index, const std::shared_ptr<detail::AssetSlot>& slot) {
        const AssetEntry& entry = catalog.Entries()[index];
        std::string error;
        if (!Read(entry, slot->asset, error)) {
            slot->asset.reset();
            slot->error = error;
            // Forgotten, so that a later load tries the file again.
            if (slots[index].lock() == slot) slots[index].reset();
            Log::Error("Assets: cannot load {0} from '{1}': {2}", entry.Describe(), entry.path, error);
            // Comes after the slot is forgotten, so a callback that loads the same asset again
            // starts a new attempt instead of getting this failed slot.
            AssetAccess::Finish(slot, AssetStatus::Failed);
            return;
        }
        AssetAccess::Finish(slot, AssetStatus::Loaded);
    }
};

AssetLoader::AssetLoader(AssetCatalog catalog, std::filesystem::path folder, PostNextFrame post)
    : m_state(std::make_shared<State>()) {
    // Sized before the next line moves the catalogue away; LoadEntry relies on one slot per entry.
    m_state->slots.resize(catalog.Entries().size());
    m_state->catalog = std::move(catalog);
    m_state->folder = std::move(folder);
    m_state->post = std::move(post);
    std::error_code code;
    auto canonical = std::filesystem::canonical(m_state->folder, code);
    // Left empty when the folder cannot be resolved or is not a directory. Construction still
    // succeeds, and Read then fails the loads with a message.
    if (!code && std::filesystem::is_directory(canonical, code)) m_state->canonicalFolder = canonical;
    m_state->types.emplace("json", AssetType{true, nullptr});
    m_state->types.emplace("text", AssetType{});
    m_state->types.emplace("bytes", AssetType{});
}

AssetLoader::~AssetLoader() {
    Shutdown();
}

void AssetLoader::Shutdown() {
    for (auto& weak : m_state->slots) {
        auto slot = weak.lock();
        if (slot && slot->status == AssetStatus::Loading) {
            // Leaving Loading makes the work already posted for this slot do nothing when it runs.
            // The local `slot` keeps it alive while clear() destroys callbacks that may hold its
            // last handle.
            slot->status = AssetStatus::Failed;
            slot->error = "the asset loader was shut down";
            slot->callbacks.clear();
        }
    }
}

void AssetLoader::RegisterType(std::string type, AssetType handling) {
    // Read looks the type up when the load runs, so loads already queued use the new handling.
    m_state->types.insert_or_assign(std::move(type), std::move(handling));
}

AssetHandle AssetLoader::LoadEntry(size_t index) {
    auto& cached = m_state->slots[index];
    // A live slot is shared whether it is still loading or already loaded; Complete has removed a
    // slot whose read failed.
    if (auto slot = cached.lock()) return AssetAccess::Handle(std::move(slot));
    auto slot = std::make_shared<detail::AssetSlot>();
    cached = slot;
    std::weak_ptr<State> weakState = m_state;
    std::weak_ptr<detail::AssetSlot> weakSlot = slot;
    m_state->post([weakState, weakSlot, index] {
        // Both references last until Complete returns, so a callback may release the last handle
        // or the loader itself.
        auto state = weakState.lock();
        auto live = weakSlot.lock();
        // A load whose every handle was released meanwhile is dropped unread.
        if (state && live && live->status == AssetStatus::Loading) state->Complete(index, live);
    });
    return AssetAccess::Handle(std::move(slot));
}

// The slot has no catalogue index and is not entered in `slots`, so repeated calls for one unknown
// name each log and get their own failing load.
AssetHandle AssetLoader::FailLater(std::string error) {
    Log::Error("Assets: {0}", error);
    auto slot = std::make_shared<detail::AssetSlot>();
    slot->error = std::move(error);
    std::weak_ptr<detail::AssetSlot> weakSlot = slot;
    m_state->post([weakSlot] {
        if (auto live = weakSlot.lock(); live && live->status == AssetStatus::Loading) {
            AssetAccess::Finish(live, AssetStatus::Failed);
        }
    });
    return AssetAccess::Handle(std::move(slot));
}

AssetHandle AssetLoader::LoadByKey(std::string_view key) {
    const AssetEntry* entry = m_state->catalog.FindByKey(key);
    if (entry == nullptr) return FailLater(Format("no asset with the key '{0}' in the catalogue", key));
    // The pointer leads into the catalogue's contiguous vector, so subtracting its start gives the
    // index shared with `slots`.
    return LoadEntry(static_cast<size_t>(entry - m_state->catalog.Entries().data()));
}

AssetHandle AssetLoader::LoadByName(std::string_view name) {
    const AssetEntry* entry = m_state->catalog.FindByName(name);
    if (entry == nullptr) return FailLater(Format("no asset named '{0}' in the catalogue", name));
    return LoadEntry(static_cast<size_t>(entry - m_state->catalog.Entries().data()));
}

// An entry inside this catalogue gives its index by address. A copy is found again by key, or by
// name if it has no key, and then the catalogue's own path and type are used, not the copy's.
AssetHandle AssetLoader::Load(const AssetEntry& entry) {
    const auto& entries = m_state->catalog.Entries();
    if (!entries.empty() && &entry >= entries.data() && &entry < entries.data() + entries.size()) {
        return LoadEntry(static_cast<size_t>(&entry - entries.data()));
    }
    return entry.key.empty() ? LoadByName(entry.name) : LoadByKey(entry.key);
}

AssetGroup AssetLoader::LoadByLabel(std::string_view label) {
    auto state = std::make_shared<detail::AssetGroupState>();
    auto entries = m_state->catalog.WithLabel(label);
    // With two entries the count starts at 3: two loads and the work posted at the end, which
    // keeps a group of already loaded members from finishing inside this call. With no entries it
    // starts at 1.
    state->pending = entries.size() + 1;
    // Weak, because the group owns handles whose slots own these callbacks; a strong reference
    // would close a cycle.
    std::weak_ptr<detail::AssetGroupState> weakGroup = state;
    auto stepDone = [weakGroup] {
        if (auto group = weakGroup.lock()) AssetAccess::GroupStepDone(group);
    };
    for (const AssetEntry* entry : entries) {
        state->handles.push_back(Load(*entry));
    }
    // Counted only after every member was started, so that an already loaded first member
    // cannot complete the group before the others are in it.
    for (const auto& handle : state->handles) {
        handle.OnCompleted([stepDone](const AssetHandle&) { stepDone(); });
    }
    m_state->post(stepDone);
    return AssetAccess::Group(std::move(state));
}

const AssetCatalog& AssetLoader::Catalog() const {
    return m_state->catalog;
}

const std::filesystem::path& AssetLoader::Folder() const {
    return m_state->folder;
}

size_t AssetLoader::LoadedCount() const {
    return static_cast<size_t>(
        std::count_if(m_state->slots.begin(), m_state->slots.end(), [](const auto& weak) {
            auto slot = weak.lock();
            return slot && slot->status == AssetStatus::Loaded;
        }));
}

}  // namespace platform
