#pragma once
// Preferences kept in an SQLite file. Every Set is its own committed transaction in a WAL
// journal with synchronous=NORMAL, so a value survives a kill of the process at any moment
// after Set returns (only a power loss or an OS crash can roll back the latest writes).
// The journal is folded back into the file on a thread of its own, because that step syncs
// the disk and takes milliseconds, which no frame can spare.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class WalCheckpointer;

class SqlitePreferences final : public IPreferences {
public:
    // The file name of the store inside the data folder.
    static constexpr const char* FileName = "preferences.db";

    // Why a file could not be opened for writing.
    enum class Problem {
        None,
        Unreadable,  // not a database, damaged, or another program's database
        ReadOnly,    // the file or its folder cannot be written
        Newer,       // written by a newer version of the game
        Other,       // locked by another process, out of memory...
    };

    // Opens the store in `file`, creating it when missing. Nothing when the file cannot be
    // used (unwritable, not a database, another program's database); `error` says why and
    // `problem`, when given, what kind of failure it is. A file that cannot be used is left
    // exactly as it was.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file, std::string& error,
                                                   Problem* problem = nullptr);

    // Every value of the store in `file`, read without writing anything (not even a journal),
    // into memory. Nothing when the file is not a store of the game; `error` says why.
    static std::unique_ptr<IPreferences> ReadCopy(const std::filesystem::path& file, std::string& error);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& File() const { return m_file; }

private:
    SqlitePreferences(sqlite3* db, std::filesystem::path file);
    bool Prepare(std::string& error, Problem& problem);
    void RunWrite(sqlite3_stmt* statement, std::string_view key, const char* action);

    sqlite3* m_db = nullptr;
    std::filesystem::path m_file;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_keys = nullptr;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

// The store a run of the game uses: the SQLite file in `folder` (created when missing).
// A file that is not a usable store is moved aside to "preferences.db.unreadable.<UTC time>"
// (never deleted) and a fresh store is started. A file or folder that cannot be written is
// loaded into memory: the run plays on the saved game and keeps nothing, which is said once.
// Otherwise, after a logged error, a store in memory so that the game goes on without saving.
OpenedPreferences OpenPreferencesOrMemory(const std::filesystem::path& folder);

}  // namespace platform
