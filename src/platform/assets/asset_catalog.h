#pragma once
// The list of everything the game can load: assets/catalog.json names each file (relative to
// the assets folder) with a 32-hex-digit address key and/or a path-like name, a type that
// chooses how it is decoded, and labels such as "Preload".
//
//   {"assets": [{"key": "0f3c...", "name": "Texts/en", "path": "texts/en.json",
//                "type": "json", "labels": ["Preload"]}]}

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The label of the assets loaded while the loading screen is up.
inline constexpr std::string_view PreloadLabel = "Preload";

struct AssetEntry {
    std::string key;   // 32 lower-case hex digits, or empty
    std::string name;  // e.g. "Gifts/ui_Coins", or empty
    std::string path;  // relative to the assets folder, '/'-separated, never leaving it
    std::string type;  // "json", "text", "bytes" or a type with its own decoder
    std::vector<std::string> labels;

    bool HasLabel(std::string_view label) const;
    // "name (key)" or whichever of the two exists, for messages.
    std::string Describe() const;
};

class AssetCatalog {
public:
    AssetCatalog() = default;

    // Reads a catalogue text. Nothing when the text is not a catalogue at all; an entry that
    // is malformed (bad key, unsafe path, duplicate key or name, no type) is left out with a
    // logged error naming `source` and the entry, and the others are kept.
    static std::optional<AssetCatalog> Parse(std::string_view text, std::string_view source);
    static std::optional<AssetCatalog> LoadFile(const std::filesystem::path& file);

    // Keys are matched without regard to the case of their hex digits.
    const AssetEntry* FindByKey(std::string_view key) const;
    const AssetEntry* FindByName(std::string_view name) const;
    std::vector<const AssetEntry*> WithLabel(std::string_view label) const;
    const std::vector<AssetEntry>& Entries() const { return m_entries; }

    // Adds an entry after the checks Parse applies; false (with `error`) when it fails them.
    bool Add(AssetEntry entry, std::string& error);

    static bool IsValidKey(std::string_view key);
    // A relative '/'-separated path with no "..", no empty or "." parts and no backslash or
    // NUL: one that cannot leave the folder it is read from, whatever the platform.
    static bool IsSafeRelativePath(std::string_view path);

private:
    std::vector<AssetEntry> m_entries;
    std::map<std::string, size_t, std::less<>> m_byKey;
    std::map<std::string, size_t, std::less<>> m_byName;
};

}  // namespace platform
