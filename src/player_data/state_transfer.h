#pragma once
// The whole saved state as one JSON object, for support and testing: each stored record under
// its key as the record itself, and each integer preference as a number.
//
//   {
//     "Modules.Core.Modules.Scripts.Model.User.User": {"CurrentLevelNumber": 3, ...},
//     "IsVibroEnabled": 1
//   }
//
// Importing writes nothing unless every member is a known key whose value has the right
// shape: a record that reads into its class, or a whole number for an integer key. A member
// of a record that the record does not read (a misspelt name, or one that is only written)
// is refused too, unless the import is lenient; a member left out keeps its default value
// and is named in a warning.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/json_archive.h"
#include "platform/storage/preferences.h"

namespace skrivo {

// The keys the saved state is made of, how each one's value is checked, and the "$type" names
// of the item classes inside the records. One schema is bound in the project container: the
// persistence installer adds the integer keys and the currencies, DataModel::BindData adds each
// data model's key and record class, and installers register their item classes in Types().
class SaveFormatSchema {
public:
    explicit SaveFormatSchema(std::shared_ptr<platform::JsonTypeRegistry> types)
        : m_types(std::move(types)) {}

    // A record stored as JSON text under `key`, of class `Record`. A key added twice is a
    // programming error (std::logic_error).
    template <typename Record>
    void AddRecord(std::string key) {
        if (IsRecordKey(key)) {
            throw std::logic_error("the save format has two records under '" + key + "'");
        }
        m_records.push_back(
            {std::move(key), [](const platform::Json& json, const platform::JsonTypeRegistry* types,
                                std::string* text, platform::JsonMemberReport* report) {
                 Record record;
                 platform::JsonReadResult result = platform::ReadJson(json, record, types, report);
                 if (result && text != nullptr) {
                     std::string error;
                     auto written = platform::WriteJson(record, types, &error);
                     if (!written) {
                         return platform::JsonReadResult{false, error};
                     }
                     *text = std::move(*written);
                 }
                 return result;
             }});
    }
    // An integer preference; adding a key again changes nothing.
    void AddIntegerKey(std::string key) {
        if (!IsIntegerKey(key)) {
            m_integerKeys.push_back(std::move(key));
        }
    }

    platform::JsonTypeRegistry& Types() const { return *m_types; }

    // Reads `json` as the record of `key` and, on success, gives its save-format text and,
    // when asked, the members it did not take or missed.
    platform::JsonReadResult CheckRecord(std::string_view key, const platform::Json& json, std::string* text,
                                         platform::JsonMemberReport* report = nullptr) const;
    bool IsRecordKey(std::string_view key) const;
    bool IsIntegerKey(std::string_view key) const;

    std::vector<std::string> RecordKeys() const;
    const std::vector<std::string>& IntegerKeys() const { return m_integerKeys; }

private:
    using Check = std::function<platform::JsonReadResult(
        const platform::Json&, const platform::JsonTypeRegistry*, std::string*, platform::JsonMemberReport*)>;
    struct RecordEntry {
        std::string key;
        Check check;
    };

    std::shared_ptr<platform::JsonTypeRegistry> m_types;
    std::vector<RecordEntry> m_records;
    std::vector<std::string> m_integerKeys;
};

struct StateDump {
    platform::Json state = platform::Json::object();
    // Stored records that are not JSON objects: dumped as their text, and listed here.
    std::vector<std::string> unreadableKeys;
    // Backup copies of unreadable records (".corrupt" keys), not part of the dump.
    std::vector<std::string> backupKeys;
};

StateDump DumpState(const platform::IPreferences& preferences, const SaveFormatSchema& schema);

struct StateImport {
    bool ok = false;
    // Every problem found, "<key>: <reason>"; nothing was written when there is any.
    std::vector<std::string> errors;
    // Members left out, and (when lenient) members ignored: "<key>: <what>".
    std::vector<std::string> warnings;
    int records = 0;
    int integers = 0;
};

struct StateImportOptions {
    // Members a record does not read are ignored with a warning instead of refused.
    bool lenient = false;
};

StateImport ImportState(platform::IPreferences& preferences, std::string_view text,
                        const SaveFormatSchema& schema, StateImportOptions options = {});

}  // namespace skrivo
