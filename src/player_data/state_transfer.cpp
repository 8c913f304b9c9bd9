/*
 * Moves the saved state between preferences and one JSON object of keys, guided by a schema that
 * knows the record and integer keys. DumpState reads records first, then scans the remaining
 * preferences for integers and backup keys. ImportState works in two phases: it checks each key
 * and collects the values, then writes them only if no error was found. Problems are gathered in
 * the result's errors and warnings rather than stopping at the first bad key.
 */
#include "player_data/state_transfer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "player_data/storage.h"

namespace skrivo {

// The object test comes before the record's own check, so that check only ever sees objects. The
// check receives text and report to fill in; ImportState stores that text, not the input's.
platform::JsonReadResult SaveFormatSchema::CheckRecord(std::string_view key, const platform::Json& json,
                                                       std::string* text,
                                                       platform::JsonMemberReport* report) const {
    for (const auto& entry : m_records) {
        if (entry.key == key) {
            if (!json.is_object()) {
                return {false, std::string("a record is a JSON object, found ") + json.type_name()};
            }
            return entry.check(json, m_types.get(), text, report);
        }
    }
    return {false, "not a record key"};
}

bool SaveFormatSchema::IsRecordKey(std::string_view key) const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [key](const RecordEntry& e) { return e.key == key; });
}

bool SaveFormatSchema::IsIntegerKey(std::string_view key) const {
    return std::find(m_integerKeys.begin(), m_integerKeys.end(), key) != m_integerKeys.end();
}

std::vector<std::string> SaveFormatSchema::RecordKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : m_records) {
        keys.push_back(entry.key);
    }
    return keys;
}

StateDump DumpState(const platform::IPreferences& preferences, const SaveFormatSchema& schema) {
    StateDump dump;
    for (const std::string& key : schema.RecordKeys()) {
        auto value = preferences.Find(key);
        // A key that is absent or holds another type is skipped here; if it holds an integer, the
        // second loop still picks it up.
        if (!value || !std::holds_alternative<std::string>(*value)) {
            continue;
        }
        const std::string& text = std::get<std::string>(*value);
        if (text.empty()) {
            continue;
        }
        auto json = platform::ParseJson(text);
        if (json && json->is_object()) {
            dump.state[key] = std::move(*json);
        } else {
            // Unparsable text is kept as a plain JSON string so the dump loses nothing.
            // ImportState refuses such a value, because a record must be an object.
            dump.state[key] = text;
            dump.unreadableKeys.push_back(key);
        }
    }
    for (const std::string& key : preferences.Keys()) {
        auto value = preferences.Find(key);
        if (value && std::holds_alternative<int>(*value)) {
            // Takes in integers whether or not the schema lists them, whereas ImportState accepts
            // only listed integer keys.
            dump.state[key] = std::get<int>(*value);
        } else if (key.find(Storage::kCorruptSuffix) != std::string::npos && !schema.IsRecordKey(key)) {
            dump.backupKeys.push_back(key);
        }
    }
    return dump;
}

namespace {
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += "'" + name + "'";
    }
    return text;
}
// The member at `path` ("Items[0].Value") below `root`, or nullptr.
const platform::Json* FindPath(const platform::Json& root, std::string_view path) {
    // Consumes the path from the front, one step per pass. "Items[0].Value" goes to member Items,
    // then element 0, then, with the dot stripped, member Value. An absent member, an index past
    // the end or an index into a non-array makes the node null and ends the walk.
    const platform::Json* node = &root;
    while (node != nullptr && !path.empty()) {
        if (path.front() == '.') path.remove_prefix(1);
        if (path.front() == '[') {
            const size_t end = path.find(']');
            // Relies on a well-formed path: a closing bracket with digits before it, since stoul
            // throws on anything else.
            const size_t index = static_cast<size_t>(std::stoul(std::string(path.substr(1, end - 1))));
            node = node->is_array() && index < node->size() ? &(*node)[index] : nullptr;
            path.remove_prefix(end + 1);
            continue;
        }
        const size_t end = path.find_first_of(".[");
        node = platform::FindMember(*node, path.substr(0, end));
        // On the last segment end is npos, so the whole rest is removed and the loop finishes.
        path.remove_prefix(end == std::string_view::npos ? path.size() : end);
    }
    return node;
}

// Write-only members whose value is not the one the game writes itself: a dump imports back
// unchanged, but a value the game would silently drop does not.
std::vector<std::string> ChangedWriteOnly(const std::vector<std::string>& paths, const platform::Json& given,
                                          std::string_view written) {
    std::vector<std::string> changed;
    // The comparison is against the text the record check produced from the same input. A member
    // absent on either side counts as changed, as does every path if that text does not parse.
    const auto rewritten = platform::ParseJson(written);
    for (const auto& path : paths) {
        const platform::Json* mine = rewritten ? FindPath(*rewritten, path) : nullptr;
        const platform::Json* theirs = FindPath(given, path);
        if (mine == nullptr || theirs == nullptr || *mine != *theirs) changed.push_back(path);
    }
    return changed;
}

}  // namespace

StateImport ImportState(platform::IPreferences& preferences, std::string_view text,
                        const SaveFormatSchema& schema, StateImportOptions options) {
    StateImport import;
    std::string parseError;
    auto json = platform::ParseJson(text, &parseError);
    if (!json) {
        import.errors.push_back(parseError);
        return import;
    }
    if (!json->is_object()) {
        import.errors.push_back(std::string("the state is a JSON object of keys, found ") +
                                json->type_name());
        return import;
    }

    std::vector<std::pair<std::string, std::string>> records;
    std::vector<std::pair<std::string, int>> integers;
    for (const auto& [key, value] : json->items()) {
        if (schema.IsRecordKey(key)) {
            std::string recordText;
            platform::JsonMemberReport members;
            platform::JsonReadResult result = schema.CheckRecord(key, value, &recordText, &members);
            if (!result) {
                import.errors.push_back(key + ": " + result.error);
                // Moves on to the next key instead of returning, so one run reports the problems
                // of all keys.
                continue;
            }
            // Leniency only turns unknown and changed write-only members into warnings. Unreadable
            // records, bad integers and unknown keys remain errors either way.
            auto& ignored = options.lenient ? import.warnings : import.errors;
            const char* outcome = options.lenient ? "ignored" : "refused; --lenient ignores it";
            if (!members.unknown.empty()) {
                ignored.push_back(key + ": " + Joined(members.unknown) + " is not a member of the record (" +
                                  outcome + ")");
            }
            // Narrows the list to members whose given value differs from the rewritten one, so an
            // unedited dump is not refused for containing write-only members.
            members.writeOnly = ChangedWriteOnly(members.writeOnly, value, recordText);
            if (!members.writeOnly.empty()) {
                ignored.push_back(key + ": " + Joined(members.writeOnly) +
                                  " is only written by the game, never read (" + outcome + ")");
            }
            if (!members.missing.empty()) {
                import.warnings.push_back(key + ": " + Joined(members.missing) +
                                          " is missing and keeps its default");
            }
            records.emplace_back(key, std::move(recordText));
        } else if (schema.IsIntegerKey(key)) {
            int number = 0;
            std::string error;
            if (!platform::ReadJsonValue(value, number, &error)) {
                import.errors.push_back(key + ": " + error);
            } else {
                integers.emplace_back(key, number);
            }
        } else {
            import.errors.push_back(key + ": not a key of the saved state");
        }
    }
    // The gate between checking and writing: a single error leaves the preferences untouched, even
    // for keys that passed.
    if (!import.errors.empty()) {
        return import;
    }
    // Only keys present in the input are written; other preferences keep their values, so an
    // import merges into the state rather than replacing it.
    for (const auto& [key, recordText] : records) {
        preferences.SetString(key, recordText);
    }
    for (const auto& [key, number] : integers) {
        preferences.SetInt(key, number);
    }
    import.ok = true;
    import.records = static_cast<int>(records.size());
    import.integers = static_cast<int>(integers.size());
    return import;
}

}  // namespace skrivo
