#pragma once
// Remotely delivered tuning values as key → text pairs. On desktop and in tests they come from
// a JSON object file: the one named by "--remote-config FILE", else remote_config.json in the
// data folder when there is one. Applying a value to a configuration is the game's business.

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class RemoteConfigSource {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    RemoteConfigSource() = default;

    // Text values are taken as they are; numbers, booleans, lists and objects as their JSON
    // text ("12.5", "true", "[1,2]"); a null value is skipped with a warning. Malformed text or
    // a document that is not an object logs an error and gives an empty set.
    static RemoteConfigSource FromJson(std::string_view text, std::string_view source);
    // A file that cannot be read logs an error and gives an empty set.
    static RemoteConfigSource FromFile(const std::filesystem::path& path);
    // The file given with "--remote-config FILE" or "--remote-config=FILE" among `args`, else
    // `dataFolder`/remote_config.json when it exists, else an empty set.
    static RemoteConfigSource FromCommandLine(std::span<const std::string_view> args,
                                              const std::filesystem::path& dataFolder);

    static constexpr std::string_view kOption = "--remote-config";
    static constexpr std::string_view kDefaultFileName = "remote_config.json";

    void Set(std::string key, std::string text) { m_values[std::move(key)] = std::move(text); }
    // The text delivered for `key`, or null.
    const std::string* Find(std::string_view key) const;
    const Values& All() const { return m_values; }
    bool Empty() const { return m_values.empty(); }

private:
    Values m_values;
};

}  // namespace platform
