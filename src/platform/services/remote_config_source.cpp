/*
 * Reads remote values from JSON into a flat map of texts. The command line picks a file, FromFile
 * reads it, and FromJson parses it and stores each usable key. Before parsing, numbers beyond the
 * range of a double are turned into marked strings; after parsing, the mark tells which keys to
 * refuse, so one bad number does not cost the others.
 */
#include "platform/services/remote_config_source.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/file_read.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Marks a number that was quoted because no double holds it.
constexpr char kOverflowMark = '\x01';

// A number too large for a double (1e400) makes the whole text unparseable. Each one is
// quoted with a mark in front, so that only the key holding it is refused.
std::string QuoteOverflowingNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out.push_back(c);
            // An escaped character is copied together with its backslash, so that \" does not end
            // the string.
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(text[++i]);
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out.push_back(c);
            continue;
        }
        // Takes the longest run of number characters without checking its form; a malformed number
        // is copied unchanged and left to the parser.
        size_t end = i;
        while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) != nullptr) ++end;
        const std::string number(text.substr(i, end - i));
        const double value = std::strtod(number.c_str(), nullptr);
        // True for both signs, so -1e400 is quoted too. A number too small for a double becomes
        // zero or nearly so, and is copied as written.
        if (std::isinf(value)) {
            out += "\"\\u0001";  // kOverflowMark, escaped as JSON asks
            out += number;
            out += '"';
        } else {
            out += number;
        }
        // The loop's own increment then lands on the first character after the number.
        i = end - 1;
    }
    return out;
}

}  // namespace

RemoteConfigSource RemoteConfigSource::FromJson(std::string_view text, std::string_view source) {
    RemoteConfigSource result;
    std::string error;
    std::optional<Json> parsed = ParseJson(QuoteOverflowingNumbers(text), &error);
    if (!parsed) {
        Log::Error("Remote config {0} is not valid JSON ({1}); no remote values are used", source, error);
        return result;
    }
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        Log::Error("Remote config {0} is not a JSON object of keys and values; no remote values are used",
                   source);
        return result;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Json& value = it.value();
        if (value.is_null()) {
            Log::Warning("Remote config {0}: the key '{1}' has no value and is skipped", source, it.key());
            continue;
        }
        // Dumping a list or object gives its whole nested text, so a single search finds a mark at
        // any depth.
        std::string written = value.is_string() ? value.get<std::string>() : value.dump();
        // Inside a list or an object the mark is written as an escape.
        const std::string mark = value.is_string() ? std::string(1, kOverflowMark) : std::string("\\u0001");
        if (written.find(mark) != std::string::npos) {
            // Removes the marks so the log shows the plain number. The search resumes at the same
            // position because the erase moved the rest of the text there.
            for (size_t at = written.find(mark); at != std::string::npos; at = written.find(mark, at))
                written.erase(at, mark.size());
            Log::Warning("Remote config {0}: the key '{1}' is skipped: {2} holds a number out of range",
                         source, it.key(), written);
        } else if (value.is_string()) {
            // A string is stored without its JSON quotes, while the dump below would keep them.
            result.Set(it.key(), value.get<std::string>());
        } else {
            result.Set(it.key(), value.dump());
        }
    }
    return result;
}

RemoteConfigSource RemoteConfigSource::FromFile(const std::filesystem::path& path) {
    FileReadError error;
    auto text = TryReadFile(path, FileCap::kConfig, &error);
    if (!text) {
        Log::Error("Remote config file {0} cannot be read ({1}); no remote values are used", path.string(),
                   error.reason);
        return {};
    }
    return FromJson(*text, path.string());
}

RemoteConfigSource RemoteConfigSource::FromCommandLine(std::span<const std::string_view> args,
                                                       const std::filesystem::path& dataFolder) {
    // The first matching option wins and later ones are not looked at.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == kOption) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Log::Error("{0} needs a file name; no remote values are used", kOption);
                // A missing name ends the search with an empty set; the default file is not used
                // in its place.
                return {};
            }
            return FromFile(std::filesystem::path(args[i + 1]));
        }
        // The size test comes first so that the index is in range. Requiring '=' keeps longer
        // options such as "--remote-configs" from matching.
        if (arg.size() > kOption.size() && arg.starts_with(kOption) && arg[kOption.size()] == '=') {
            return FromFile(std::filesystem::path(arg.substr(kOption.size() + 1)));
        }
    }
    std::filesystem::path fallback = dataFolder / kDefaultFileName;
    std::error_code error;
    // The default file is optional, so its absence is not logged.
    if (!std::filesystem::is_regular_file(fallback, error)) return {};
    Log::Info("Remote config: using {0}", fallback.string());
    return FromFile(fallback);
}

// Null means the key was not delivered; a key delivered with empty text gives a pointer to an
// empty string. The pointer refers into this object's map.
const std::string* RemoteConfigSource::Find(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

}  // namespace platform
