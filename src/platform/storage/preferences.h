#pragma once
// Key-value preferences that outlive the program: string and integer values under string
// keys. The desktop build keeps them in an SQLite file, the web build in browser storage,
// tests in memory. A store belongs to the main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Bytes stored by another program (an SQLite blob). The game never writes them, and reads
// them as neither a text nor an integer.
struct PreferenceBytes {
    std::string bytes;
    bool operator==(const PreferenceBytes&) const = default;
};

// A stored value keeps the kind it was written with: GetInt on a string answers the default.
using PreferenceValue = std::variant<int, std::string, PreferenceBytes>;

class IPreferences {
public:
    virtual ~IPreferences() = default;

    // The value under `key`, or `defaultValue` when the key is missing or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Each Set is durable once it returns: a kill of the process afterwards keeps the value.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The value under `key`, or `defaultValue` when the key is missing or holds a string.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const;
    virtual void DeleteKey(std::string_view key) = 0;

    // The typed value under `key`, for tools that show or copy the whole store.
    virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
    // Every key, in byte order.
    virtual std::vector<std::string> Keys() const = 0;
};

// The store a run of the game got, and where it keeps its values.
struct OpenedPreferences {
    std::unique_ptr<IPreferences> store;
    std::filesystem::path file;  // empty when nothing was read or is kept
    bool persistent = false;
    // The saved values of `file` were loaded, but it cannot be written: the run plays on a
    // copy in memory and keeps nothing.
    bool readOnly = false;
};

}  // namespace platform
