#pragma once
// Reads and writes whole records in the key-value preferences, one JSON text per key.
//
// An unreadable stored record (not JSON, the wrong shape, an item of an unknown class, a
// number where a text belongs) is never thrown away: before anything else its value is copied
// to "<key>.corrupt.<UTC time>", then the load error is logged and Load answers false,
// leaving the caller's record as it was.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/json_archive.h"
#include "platform/storage/preferences.h"
#include "player_data/persistence.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class IStorage {
public:
    virtual ~IStorage() = default;

    // True when something other than an empty text is stored under the key.
    virtual bool HasProperty(std::string_view key) = 0;
    // Reads the record under the key into a fresh record of the holder's class and gives it
    // to the holder; false when it cannot be read (the holder keeps its record).
    virtual bool Load(IPersistence& loadingObject, std::string_view key) = 0;
    // Writes the holder's record under the key; false (logged, nothing written) when the
    // record cannot be turned into JSON, which only an unregistered item class causes.
    virtual bool Save(IPersistence& savingObject, std::string_view key) = 0;
};

class Storage final : public IStorage {
public:
    // The suffix of the backup key of an unreadable record; the UTC time follows it.
    static constexpr std::string_view kCorruptSuffix = ".corrupt";

    Storage() = default;
    Storage(std::shared_ptr<platform::IPreferences> preferences,
            std::shared_ptr<const platform::JsonTypeRegistry> types);

    // Resolves platform::IPreferences and platform::JsonTypeRegistry (the save types).
    void Inject(platform::Container& container);

    bool HasProperty(std::string_view key) override;
    bool Load(IPersistence& loadingObject, std::string_view key) override;
    bool Save(IPersistence& savingObject, std::string_view key) override;

    // The key an unreadable record under `key` is copied to at `utcTime` ("20240305T070809Z").
    static std::string CorruptBackupKey(std::string_view key, std::string_view utcTime);

private:
    // Copies the value under a backup key (an integer stays an integer) and names that key.
    std::string KeepUnreadable(std::string_view key, const platform::PreferenceValue& value);

    std::shared_ptr<platform::IPreferences> m_preferences;
    std::shared_ptr<const platform::JsonTypeRegistry> m_types;
};

}  // namespace skrivo
