/*
 * Turns the catalogue's JSON into a checked, indexed list of entries and answers lookups by key,
 * name and label. LoadFile hands the file's text to Parse, which reads the array items one at a
 * time with ReadEntry and passes them to Add, where the rules on keys, names, paths and types are
 * applied. The entries stay in one vector in file order while two maps hold positions in it, so
 * the vector and the maps must change together. A refused entry is logged and skipped without
 * stopping the rest.
 */
#include "platform/assets/asset_catalog.h"

#include <algorithm>

#include "platform/core/file_read.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Changes only 'A' to 'F' ('C' becomes 'c'), so text that is not hex stays unmatched in a lookup.
std::string LowerHex(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool ReadEntry(const Json& item, AssetEntry& entry, std::string& error) {
    if (!item.is_object()) {
        error = "an entry must be an object";
        return false;
    }
    // A false result with no error text counts as an absent member, which is accepted here and
    // left to Add to judge. The test needs `error` to be empty on entry. An early return leaves
    // the members already read in `entry`, so the log can still name it.
    if (!ReadMember(item, "key", entry.key, &error) && !error.empty()) return false;
    if (!ReadMember(item, "name", entry.name, &error) && !error.empty()) return false;
    if (!ReadMember(item, "path", entry.path, &error) && !error.empty()) return false;
    if (!ReadMember(item, "type", entry.type, &error) && !error.empty()) return false;
    if (const Json* labels = FindMember(item, "labels")) {
        if (!labels->is_array()) {
            error = "member 'labels' must be an array of texts";
            return false;
        }
        for (const Json& label : *labels) {
            if (!label.is_string()) {
                error = "member 'labels' must be an array of texts";
                return false;
            }
            entry.labels.push_back(label.get<std::string>());
        }
    }
    return true;
}

}  // namespace

bool AssetEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

std::string AssetEntry::Describe() const {
    if (name.empty()) return key;
    if (key.empty()) return name;
    return name + " (" + key + ")";
}

bool AssetCatalog::IsValidKey(std::string_view key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool AssetCatalog::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // A drive-qualified path ("C:...") is absolute elsewhere.
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    // Running up to and including path.size() makes a trailing slash show up as an empty last
    // part: in "a/" the second part starts at 2, the size, and is refused. "texts/en.json" gives
    // parts at 0 and 6, then start becomes 14, past the size 13, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AssetCatalog::Add(AssetEntry entry, std::string& error) {
    if (entry.key.empty() && entry.name.empty()) {
        error = "an entry needs a key or a name";
        return false;
    }
    if (!entry.key.empty() && !IsValidKey(entry.key)) {
        error = Format("the key '{0}' is not 32 hex digits", entry.key);
        return false;
    }
    // Lower-cased before the duplicate test and the map insert, so that keys differing only in
    // case collide and FindByKey, which lowers its argument too, can match them.
    entry.key = LowerHex(entry.key);
    if (!IsSafeRelativePath(entry.path)) {
        error = Format("the path '{0}' is not a plain relative path inside the assets folder", entry.path);
        return false;
    }
    if (entry.type.empty()) {
        error = "the entry has no type";
        return false;
    }
    if (!entry.key.empty() && m_byKey.count(entry.key) != 0) {
        error = Format("the key '{0}' is already used by {1}", entry.key,
                       m_entries[m_byKey.find(entry.key)->second].Describe());
        return false;
    }
    if (!entry.name.empty() && m_byName.count(entry.name) != 0) {
        error = Format("the name '{0}' is already used", entry.name);
        return false;
    }
    // The maps get positions rather than pointers, since push_back may move the entries. They are
    // filled first because the entry is moved from afterwards.
    size_t index = m_entries.size();
    if (!entry.key.empty()) m_byKey.emplace(entry.key, index);
    if (!entry.name.empty()) m_byName.emplace(entry.name, index);
    m_entries.push_back(std::move(entry));
    return true;
}

std::optional<AssetCatalog> AssetCatalog::Parse(std::string_view text, std::string_view source) {
    std::string error;
    auto root = ParseJson(text, &error);
    if (!root) {
        Log::Error("Assets: the catalogue '{0}' cannot be read: {1}", source, error);
        return std::nullopt;
    }
    const Json* assets = FindMember(*root, "assets");
    if (assets == nullptr || !assets->is_array()) {
        Log::Error("Assets: the catalogue '{0}' has no \"assets\" array", source);
        return std::nullopt;
    }
    AssetCatalog catalog;
    for (size_t index = 0; index < assets->size(); ++index) {
        AssetEntry entry;
        // The text is shared by the whole loop; a message left from the previous entry would make
        // ReadEntry take an absent member for a failed one.
        error.clear();
        if (!ReadEntry((*assets)[index], entry, error) || !catalog.Add(entry, error)) {
            std::string label = entry.Describe().empty() ? std::string("(unnamed)") : entry.Describe();
            Log::Error("Assets: catalogue '{0}', entry {1} {2} is left out: {3}", source, index, label,
                       error);
        }
    }
    return catalog;
}

std::optional<AssetCatalog> AssetCatalog::LoadFile(const std::filesystem::path& file) {
    auto text = ReadFile(file, FileCap::kConfig, "Assets: the catalogue");
    if (!text) return std::nullopt;
    return Parse(*text, file.string());
}

const AssetEntry* AssetCatalog::FindByKey(std::string_view key) const {
    auto found = m_byKey.find(LowerHex(key));
    return found == m_byKey.end() ? nullptr : &m_entries[found->second];
}

const AssetEntry* AssetCatalog::FindByName(std::string_view name) const {
    auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : &m_entries[found->second];
}

// The pointers lead into m_entries, so a later Add may invalidate them. They come in catalogue
// order.
std::vector<const AssetEntry*> AssetCatalog::WithLabel(std::string_view label) const {
    std::vector<const AssetEntry*> entries;
    for (const auto& entry : m_entries) {
        if (entry.HasLabel(label)) entries.push_back(&entry);
    }
    return entries;
}

}  // namespace platform
