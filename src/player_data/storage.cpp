/*
 * Loads and saves one record at a time between an IPersistence holder and the preferences. Load
 * turns away numbers and byte values, parses the text into a new record and hands that to the
 * holder; Save goes the other way, from the holder's record to a text. Whatever Load finds
 * unreadable goes through KeepUnreadable, which copies it to a backup key and leaves the original
 * in place. The preferences and the type registry must be set, by the constructor or by Inject,
 * before any of this runs.
 */
#include "player_data/storage.h"

#include <cstdio>

#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "player_data/game_clock.h"

namespace skrivo {
namespace {

// Fixed-width fields make the stamps sort by time as plain text: 5 March 2024, 07:08:09 becomes
// 20240305T070809Z, 16 characters, well within the buffer.
std::string CompactUtcStamp(const platform::DateTime& utc) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%04d%02d%02dT%02d%02d%02dZ", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second());
    return buffer;
}

}  // namespace

Storage::Storage(std::shared_ptr<platform::IPreferences> preferences,
                 std::shared_ptr<const platform::JsonTypeRegistry> types)
    : m_preferences(std::move(preferences)), m_types(std::move(types)) {}

void Storage::Inject(platform::Container& container) {
    m_preferences = container.Resolve<platform::IPreferences>();
    m_types = container.Resolve<platform::JsonTypeRegistry>();
}

bool Storage::HasProperty(std::string_view key) {
    const std::optional<platform::PreferenceValue> stored = m_preferences->Find(key);
    if (!stored) return false;
    const std::string* text = std::get_if<std::string>(&*stored);
    // A number or a byte value counts as present, so true here does not promise that Load will
    // succeed.
    return text == nullptr || !text->empty();
}

bool Storage::Load(IPersistence& loadingObject, std::string_view key) {
    const std::optional<platform::PreferenceValue> stored = m_preferences->Find(key);
    if (stored && std::holds_alternative<int>(*stored)) {
        // A record is a text; a number under its key is as unreadable as bad JSON.
        const int number = std::get<int>(*stored);
        // The copy is made while the arguments are evaluated, so removing this log call would also
        // remove the backup.
        platform::Log::Error(
            "Error on load {0} by key '{1}': the stored value is the number {2}, not a record\r\nThe stored "
            "value was kept under '{3}'.",
            loadingObject.FullClassName(), key, number, KeepUnreadable(key, number));
        return false;
    }
    if (const auto* bytes = stored ? std::get_if<platform::PreferenceBytes>(&*stored) : nullptr) {
        // Another program's bytes, not a text the game wrote: kept aside as they are.
        platform::Log::Error(
            "Error on load {0} by key '{1}': the stored value is {2} bytes of binary data, not a record "
            "text\r\nThe stored bytes were kept under '{3}'.",
            loadingObject.FullClassName(), key, bytes->bytes.size(), KeepUnreadable(key, *stored));
        return false;
    }
    // A missing key and a stored empty text look the same from here on. If reading then fails
    // there is nothing to copy, which is why the message below has two forms.
    const std::string text = stored ? std::get<std::string>(*stored) : std::string();
    std::shared_ptr<platform::IJsonRecord> record = loadingObject.NewRecord();
    // Read into a fresh record, so a failure halfway leaves the holder's record untouched.
    const platform::JsonReadResult result = platform::ReadJsonText(text, *record, m_types.get());
    if (!result) {
        std::string kept = text.empty() ? std::string("Nothing was stored under the key.")
                                        : platform::Format("The stored text was kept under '{0}'.",
                                                           KeepUnreadable(key, text));
        platform::Log::Error("Error on load {0} by key '{1}': {2}\r\n{3}", loadingObject.FullClassName(), key,
                             result.error, kept);
        return false;
    }
    // The holder may do more than store the pointer: User, for one, rebuilds its coin mirror here.
    // It therefore runs only after the whole text has been read.
    loadingObject.SetPersistence(std::move(record));
    return true;
}

bool Storage::Save(IPersistence& savingObject, std::string_view key) {
    std::string error;
    // The whole text is built before the preferences are touched, so a failure partway cannot
    // replace a good record with half of one. The holder must already have a record, as the
    // pointer is dereferenced unchecked.
    std::optional<std::string> text = platform::WriteJson(*savingObject.Persistence(), m_types.get(), &error);
    if (!text) {
        platform::Log::Error("Error on save {0} by key '{1}': {2}. The stored record was left as it was.",
                             savingObject.FullClassName(), key, error);
        return false;
    }
    m_preferences->SetString(key, *text);
    return true;
}

// KeepUnreadable builds its search prefix separately, so a change to this layout must be made
// there too, or earlier copies are no longer recognised.
std::string Storage::CorruptBackupKey(std::string_view key, std::string_view utcTime) {
    std::string backup(key);
    backup.append(kCorruptSuffix);
    backup.push_back('.');
    backup.append(utcTime);
    return backup;
}

std::string Storage::KeepUnreadable(std::string_view key, const platform::PreferenceValue& value) {
    // The same bad value met again on a later start is kept once.
    const std::string prefix = std::string(key) + std::string(kCorruptSuffix) + ".";
    // Bytes are kept as a text of the same bytes, which is what they are compared with.
    const auto* bytes = std::get_if<platform::PreferenceBytes>(&value);
    const platform::PreferenceValue kept = bytes ? platform::PreferenceValue(bytes->bytes) : value;
    for (const std::string& existing : m_preferences->Keys()) {
        // The comparison covers the type as well as the content: the number 5 and the text "5" are
        // kept as two backups.
        if (existing.starts_with(prefix) && m_preferences->Find(existing) == kept) {
            return existing;
        }
    }
    const std::string base = CorruptBackupKey(key, CompactUtcStamp(GameClockUtcNow()));
    std::string backup = base;
    // Different bad values of one key can arrive within the same second. The first takes the plain
    // stamp, the next ones end in "-2", "-3" and so on, and all still match the prefix searched
    // above.
    for (int n = 2; m_preferences->HasKey(backup); ++n) {
        backup = base + "-" + std::to_string(n);
    }
    // Bytes became a text above, so only an integer or a text is left to write.
    if (const int* number = std::get_if<int>(&kept)) {
        m_preferences->SetInt(backup, *number);
    } else {
        m_preferences->SetString(backup, std::get<std::string>(kept));
    }
    return backup;
}

}  // namespace skrivo
