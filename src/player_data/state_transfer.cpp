#include "player_data/state_transfer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "player_data/storage.h"

namespace skrivo {

platform::JsonReadResult SaveFormatSchema::CheckRecord(std::string_view key, const platform::Json& json,
                                                       std::string* text) const {
    for (const auto& entry : m_records) {
        if (entry.key == key) {
            if (!json.is_object()) {
                return {false, std::string("a record is a JSON object, found ") + json.type_name()};
            }
            return entry.check(json, m_types.get(), text);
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
            dump.state[key] = text;
            dump.unreadableKeys.push_back(key);
        }
    }
    for (const std::string& key : preferences.Keys()) {
        auto value = preferences.Find(key);
        if (value && std::holds_alternative<int>(*value)) {
            dump.state[key] = std::get<int>(*value);
        } else if (key.find(Storage::kCorruptSuffix) != std::string::npos && !schema.IsRecordKey(key)) {
            dump.backupKeys.push_back(key);
        }
    }
    return dump;
}

StateImport ImportState(platform::IPreferences& preferences, std::string_view text,
                        const SaveFormatSchema& schema) {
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
            platform::JsonReadResult result = schema.CheckRecord(key, value, &recordText);
            if (!result) {
                import.errors.push_back(key + ": " + result.error);
            } else {
                records.emplace_back(key, std::move(recordText));
            }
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
    if (!import.errors.empty()) {
        return import;
    }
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
