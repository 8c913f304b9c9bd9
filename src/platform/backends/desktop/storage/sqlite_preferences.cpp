/*
 * Keeps preferences as key and value rows in an SQLite file, and falls back to memory when the
 * file cannot be used. OpenPreferencesOrMemory chooses between the store, an unsaved copy of it, a
 * fresh store and an empty one in memory. Open has Prepare check the file and compile the
 * statements, which the reading and writing methods then bind, step and reset. Commits go to a
 * journal that WalCheckpointer copies back into the file from a second connection. Connections are
 * opened without SQLite's own mutex, so each may be used by one thread at a time.
 */
#include "platform/backends/desktop/storage/sqlite_preferences.h"

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/memory_preferences.h"

namespace platform {

namespace {

// Marks the file as ours, so that a database of another program is never written into.
constexpr int ApplicationId = 0x536B7276;  // "Skrv"
// Written to user_version in a fresh file. A file with a higher number is refused, both for
// writing and for copying.
constexpr int SchemaVersion = 1;
// Another process (a second game, `skrivo state dump`) may hold the write lock briefly.
constexpr int BusyTimeoutMs = 250;
// The journal length, in pages, that starts a checkpoint (SQLite's own default).
constexpr int CheckpointFrames = 1000;

// Runs one or several statements and ignores their rows. The message is allocated by SQLite and
// has to be given back with sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// The first column of the first row of `sql`, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& value, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(statement);
    // A query without rows counts as success and leaves `value` untouched.
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        value =
            text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, 0))) : std::string();
    } else if (!ok) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return ok;
}

// The first column of the first row as an integer. No row gives 0 and still succeeds; an error
// also sets 0 but returns false.
bool QueryInt(sqlite3* db, const char* sql, long long& value, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return ok;
}

// sqlite3_bind_text binds NULL for a null pointer, and an empty string_view may hold one.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must stay alive
    // until the statement is reset or its bindings are cleared.
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The kind of failure an SQLite result code stands for.
SqlitePreferences::Problem ProblemOf(int code) {
    // Extended codes carry the primary code in their low byte: 1032 is 0x408, which leaves 8,
    // SQLITE_READONLY.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return SqlitePreferences::Problem::Unreadable;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return SqlitePreferences::Problem::ReadOnly;
        default:
            return SqlitePreferences::Problem::Other;
    }
}

// False when this process may not write `path` (a read-only file, folder or file system).
bool Writable(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

// Leaves the statement ready for its next use and drops the borrowed parameter buffers.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        // A select left standing on its row would keep its read transaction open and hold back
        // checkpoints.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

// Runs passive checkpoints on its own connection and thread when the journal has grown.
// Writers on the main connection never wait for it: in WAL mode a checkpoint and a commit
// take different locks.
class WalCheckpointer {
public:
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file, std::string& error) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and has to be
            // closed; closing null does nothing.
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            return nullptr;
        }
        return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
    }

    // The flag is set under the mutex so that the worker cannot miss it between testing and
    // waiting. A checkpoint already running is finished before the join returns, and only then is
    // its connection closed.
    ~WalCheckpointer() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
        sqlite3_close(m_db);
    }

    // SQLite calls this on the writing thread after a commit, with the journal's length in pages:
    // 999 does nothing, 1000 asks for a checkpoint. The result is passed on to the statement that
    // committed, hence always OK.
    static int OnCommit(void* self, sqlite3*, const char*, int frames) {
        if (frames >= CheckpointFrames) static_cast<WalCheckpointer*>(self)->Request();
        return SQLITE_OK;
    }

private:
    explicit WalCheckpointer(sqlite3* db) : m_db(db), m_thread([this] { Run(); }) {}

    // Requests do not add up: several made before the worker wakes lead to one checkpoint.
    void Request() {
        {
            std::lock_guard lock(m_mutex);
            m_requested = true;
        }
        m_wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_requested || m_stop; });
            if (m_stop) return;
            // Cleared before the checkpoint, so that a request made while it runs causes another
            // round.
            m_requested = false;
            // Request takes this mutex inside a commit; holding it during the checkpoint would
            // make the writer wait for the disk.
            lock.unlock();
            // Busy or partial results only mean a reader still uses old pages; the next
            // request tries again.
            sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    // Owned here, and used by the worker alone until the destructor has joined it.
    sqlite3* m_db;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stop = false;
    std::thread m_thread;  // last, so that it starts after the fields it reads
};

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& file,
                                                           std::string& error, Problem* problem) {
    // Stands in when the caller passes no `problem`, so that the code below can set `kind` without
    // asking.
    Problem ignored = Problem::None;
    Problem& kind = problem ? *problem : ignored;
    kind = Problem::None;
    std::error_code code;
    const bool exists = std::filesystem::exists(file, code);
    // The folder counts too, because SQLite creates its journal files next to the store. A bare
    // file name has an empty parent, so the current folder is tested instead.
    if (!Writable(file.parent_path().empty() ? "." : file.parent_path()) || (exists && !Writable(file))) {
        error = std::strerror(errno);
        kind = Problem::ReadOnly;
        return nullptr;
    }
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        kind = ProblemOf(rc);
        sqlite3_close(db);
        return nullptr;
    }
    // From here on the store owns the connection, and an early return closes it through the
    // destructor.
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(db, file));
    if (!store->Prepare(error, kind)) {
        // Prepare names the problems it recognises itself; for the rest SQLite's last error
        // decides, read while the connection is still open.
        if (kind == Problem::None) kind = ProblemOf(sqlite3_extended_errcode(db));
        return nullptr;
    }
    return store;
}

std::unique_ptr<IPreferences> SqlitePreferences::ReadCopy(const std::filesystem::path& file,
                                                          std::string& error) {
    // A store in WAL mode needs its shared-memory file; where that cannot be made (a
    // read-only folder), the file is read as immutable, which reads its last checkpoint.
    std::string uri = "file:";
    // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so these are escaped
    // in the path: '#' is 0x23 and becomes "%23".
    for (char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            uri += Format("%{0}{1}", "0123456789ABCDEF"[(c >> 4) & 0xf], "0123456789ABCDEF"[c & 0xf]);
        } else {
            uri += c;
        }
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    long long applicationId = 0;
    long long version = 0;
    bool opened = false;
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        // Closes what a failed first attempt left behind; in the first round this is null and
        // nothing happens.
        sqlite3_close(db);
        db = nullptr;
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) continue;
        // Opening does not yet read the file, so a store that cannot be read shows itself only in
        // these queries.
        if (QueryInt(db, "PRAGMA application_id", applicationId, error) &&
            QueryInt(db, "PRAGMA user_version", version, error)) {
            opened = true;
            break;
        }
    }
    // Closes the connection on each way out below. The statement must be finalized before that,
    // since sqlite3_close refuses while one is open.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, sqlite3_close);
    if (!opened) {
        if (db) error = sqlite3_errmsg(db);
        return nullptr;
    }
    if (applicationId != ApplicationId) {
        error = "the file is not a store of the game";
        return nullptr;
    }
    if (version > SchemaVersion) {
        error = Format("the file was written by a newer version of the game (format {0})", version);
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    auto copy = std::make_unique<MemoryPreferences>();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyData = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        std::string key(keyData ? keyData : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
        sqlite3_int64 number = sqlite3_column_int64(statement, 1);
        // An integer outside the range of int takes the other branch, where SQLite gives its
        // digits: 3000000000 is copied as a text. A BLOB is copied as a string there too.
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            copy->SetInt(key, static_cast<int>(number));
        } else {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, 1));
            copy->SetString(key, std::string_view(data ? data : "",
                                                  static_cast<size_t>(sqlite3_column_bytes(statement, 1))));
        }
    }
    // A loop that ended early has copied only some of the rows; the copy is then dropped rather
    // than passed off as the whole store. The message is fetched before finalizing.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return nullptr;
    return copy;
}

SqlitePreferences::SqlitePreferences(sqlite3* db, std::filesystem::path file)
    : m_db(db), m_file(std::move(file)) {}

SqlitePreferences::~SqlitePreferences() {
    // The checkpointer goes first, so that closing the main connection, now the last one,
    // folds the journal into the file and removes it.
    if (m_db) sqlite3_wal_hook(m_db, nullptr, nullptr);
    // The hook held a raw pointer to this object, which is why it had to be removed first.
    m_checkpointer.reset();
    // Statements have to go before the connection, or closing it fails. Finalizing null does
    // nothing, so this also works when Prepare stopped halfway.
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_keys);
    sqlite3_close(m_db);
}

bool SqlitePreferences::Prepare(std::string& error, Problem& problem) {
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // SQLite may open a write-protected file for reading only and report success, even though
    // writing was asked for.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        error = "the file is read-only";
        problem = Problem::ReadOnly;
        return false;
    }

    // Everything up to the journal switch only reads, so a file that is not ours is refused
    // before anything is written to it.
    long long applicationId = 0;
    long long tables = 0;
    long long version = 0;
    if (!QueryInt(m_db, "PRAGMA application_id", applicationId, error) ||
        !QueryInt(m_db, "SELECT count(*) FROM sqlite_schema", tables, error) ||
        !QueryInt(m_db, "PRAGMA user_version", version, error)) {
        return false;
    }
    // Open creates a missing file, so a database without tables is taken as new; it has no
    // application id to compare yet.
    bool fresh = tables == 0;
    if (!fresh && applicationId != ApplicationId) {
        error = "the file is a database of another program";
        problem = Problem::Unreadable;
        return false;
    }
    if (version > SchemaVersion) {
        error = Format("the file was written by a newer version of the game (format {0})", version);
        problem = Problem::Newer;
        return false;
    }
    // The answer is "ok" or a description of the damage, of which the first row is kept. The check
    // reads through the file, so opening takes longer as the store grows.
    std::string check;
    if (!QueryText(m_db, "PRAGMA quick_check", check, error)) return false;
    if (check != "ok") {
        error = Format("the file is damaged ({0})", check);
        problem = Problem::Unreadable;
        return false;
    }

    // SQLite answers with the mode now in force, which can be the old one without any error, so
    // the answer itself is compared.
    std::string journal;
    if (!QueryText(m_db, "PRAGMA journal_mode=WAL", journal, error)) return false;
    if (journal != "wal") {
        error = Format("the WAL journal cannot be used (journal mode '{0}')", journal);
        return false;
    }
    // In WAL mode this syncs at checkpoints instead of at each commit: a power cut may lose the
    // latest writes but does not damage the file.
    if (!Exec(m_db, "PRAGMA synchronous=NORMAL", error)) return false;
    if (fresh) {
        // One transaction, so that a crash cannot leave a table without the id, which the next
        // start would refuse as another program's. The value column has no type, so SQLite
        // converts nothing: the text "007" does not become the number 7. IF NOT EXISTS covers a
        // second process that set the file up in the meantime.
        std::string setup = Format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
            "ROWID;"
            "PRAGMA application_id={0};"
            "PRAGMA user_version={1};"
            "COMMIT;",
            ApplicationId, SchemaVersion);
        if (!Exec(m_db, setup.c_str(), error)) {
            // The script may have stopped inside its transaction. The message of the rollback goes
            // to `check`, so that `error` keeps the real cause.
            Exec(m_db, "ROLLBACK", check);
            return false;
        }
    }

    struct Statement {
        sqlite3_stmt** target;
        const char* sql;
    };
    // The targets are fields of the store, so the destructor frees those already compiled when a
    // later one fails.
    const Statement statements[] = {
        {&m_select, "SELECT value FROM preferences WHERE key = ?1"},
        {&m_upsert,
         "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&m_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&m_keys, "SELECT key FROM preferences ORDER BY key"},
    };
    for (const auto& statement : statements) {
        if (sqlite3_prepare_v3(m_db, statement.sql, -1, SQLITE_PREPARE_PERSISTENT, statement.target,
                               nullptr) != SQLITE_OK) {
            error = Format("the preferences table is not usable: {0}", sqlite3_errmsg(m_db));
            return false;
        }
    }

    std::string checkpointError;
    // Not having a checkpointer is no reason to fail: SQLite's automatic checkpoint stays on until
    // a hook replaces it.
    m_checkpointer = WalCheckpointer::Start(m_file, checkpointError);
    if (m_checkpointer) {
        // Replaces SQLite's automatic checkpoint, which would run inside a commit.
        sqlite3_wal_hook(m_db, &WalCheckpointer::OnCommit, m_checkpointer.get());
    } else {
        Log::Warning(
            "Preferences: journal checkpoints of '{0}' run inside writes ({1}); a write may take longer",
            m_file.string(), checkpointError);
    }
    return true;
}

// Expects the parameters to be bound. Outside a transaction each step commits by itself; a failure
// is logged and not reported to the caller.
void SqlitePreferences::RunWrite(sqlite3_stmt* statement, std::string_view key, const char* action) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: could not {0} '{1}' in '{2}': {3}", action, key, m_file.string(),
                   sqlite3_errmsg(m_db));
    }
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    // Declared first so that it runs last, after the step and any error message; `key` and `value`
    // are borrowed until then.
    StatementReset reset{m_upsert};
    BindText(m_upsert, 1, key);
    BindText(m_upsert, 2, value);
    RunWrite(m_upsert, key, "save");
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    StatementReset reset{m_upsert};
    BindText(m_upsert, 1, key);
    // Uses the same statement as SetString, so a key has one value of one kind: saving 5 over the
    // text "x" leaves only the integer 5.
    sqlite3_bind_int(m_upsert, 2, value);
    RunWrite(m_upsert, key, "save");
}

// Deleting a key that does not exist is a success for SQLite, so nothing is logged.
void SqlitePreferences::DeleteKey(std::string_view key) {
    StatementReset reset{m_delete};
    BindText(m_delete, 1, key);
    RunWrite(m_delete, key, "delete");
}

std::optional<PreferenceValue> SqlitePreferences::Find(std::string_view key) const {
    StatementReset reset{m_select};
    BindText(m_select, 1, key);
    int rc = sqlite3_step(m_select);
    // No such key. This is the ordinary case of a value never saved, so it is not logged.
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("Preferences: could not read '{0}' from '{1}': {2}", key, m_file.string(),
                   sqlite3_errmsg(m_db));
        return std::nullopt;
    }
    switch (sqlite3_column_type(m_select, 0)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 number = sqlite3_column_int64(m_select, 0);
            // Out of range is treated like a wrong type instead of being cut to fit: 3000000000 is
            // above 2147483647, so it is logged below and nothing is returned.
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) break;
            return std::optional<PreferenceValue>(std::in_place, std::in_place_type<int>,
                                                  static_cast<int>(number));
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // Read as bytes so that a text holding a NUL comes back whole.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(m_select, 0));
            size_t size = static_cast<size_t>(sqlite3_column_bytes(m_select, 0));
            // SQLite returns a null pointer for an empty BLOB, and std::string may not be built
            // from null.
            std::string bytes = data ? std::string(data, size) : std::string();
            if (sqlite3_column_type(m_select, 0) == SQLITE_BLOB)
                return PreferenceValue(PreferenceBytes{std::move(bytes)});
            return PreferenceValue(std::move(bytes));
        }
        default:
            break;
    }
    Log::Error("Preferences: the value of '{0}' in '{1}' is neither an integer nor a text; it is ignored",
               key, m_file.string());
    return std::nullopt;
}

// The keys in the order of the table's key column. After an error the keys read so far are still
// returned, so a short list can also mean a failed read.
std::vector<std::string> SqlitePreferences::Keys() const {
    StatementReset reset{m_keys};
    std::vector<std::string> keys;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_keys)) == SQLITE_ROW) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_keys, 0));
        keys.emplace_back(data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(m_keys, 0)))
                               : std::string());
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: could not list the keys of '{0}': {1}", m_file.string(),
                   sqlite3_errmsg(m_db));
    }
    return keys;
}

namespace {

// The current time in UTC as eight digits, T, six digits and Z. These 16 characters and the
// closing NUL fit the buffer, and there is no colon that some file systems refuse.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames the store and its journal files to "<file>.unreadable.<UTC time>[-N]"; the journal
// keeps its suffix after the new name, so that SQLite still pairs the two. Nothing when even
// the store could not be renamed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".unreadable." + UtcStamp();
    std::filesystem::path target = base;
    std::error_code code;
    // Two moves within the same second share a stamp; the second gets "-2" and the third "-3".
    // Without this the rename would replace the earlier file.
    for (int n = 2; std::filesystem::exists(target, code); ++n) target = base + "-" + std::to_string(n);
    // The store goes first: if this fails, nothing has been moved and its journal still lies
    // beside it.
    std::filesystem::rename(file, target, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // The journal can hold commits that are not in the store yet, and under its old name it would
    // lie beside the fresh store made there.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal, code))
            std::filesystem::rename(journal, target.string() + suffix, code);
    }
    return target;
}

// An empty store with no file and both flags false; a working store sets the first flag, a
// read-only copy the second.
OpenedPreferences InMemory() {
    return {std::make_unique<MemoryPreferences>(), {}, false, false};
}

}  // namespace

OpenedPreferences OpenPreferencesOrMemory(const std::filesystem::path& folder) {
    std::string error;
    auto file = folder / SqlitePreferences::FileName;
    std::error_code code;
    if (!EnsureFolder(folder, error)) {
        // A folder that cannot be prepared is final only when it holds no store; an existing one
        // may still be readable, so the attempt goes on.
        if (!std::filesystem::is_regular_file(file, code)) {
            Log::Error("Preferences: cannot use the data folder '{0}': {1}. The game goes on without saving.",
                       folder.string(), error);
            return InMemory();
        }
    }
    SqlitePreferences::Problem problem = SqlitePreferences::Problem::None;
    auto store = SqlitePreferences::Open(file, error, &problem);
    if (store) return {std::move(store), file, true, false};

    // Without an existing file there is nothing to copy, and the case falls through to the last
    // message.
    if (problem == SqlitePreferences::Problem::ReadOnly && std::filesystem::is_regular_file(file, code)) {
        std::string readError;
        if (auto copy = SqlitePreferences::ReadCopy(file, readError)) {
            Log::Warning(
                "Preferences: '{0}' cannot be written ({1}). The saved game is loaded, but progress made in "
                "this run will not be kept.",
                file.string(), error);
            return {std::move(copy), file, false, true};
        }
        error += "; reading it: " + readError;
    }
    // Only a damaged or foreign file is moved. One from a newer version, or one that failed for
    // another reason such as a lock, may be perfectly good and stays where it is. Open has already
    // closed its connection, so nothing holds the file during the rename.
    if (problem == SqlitePreferences::Problem::Unreadable) {
        std::string moveError;
        if (auto aside = MoveAside(file, moveError)) {
            std::string freshError;
            // The name is free now, so this creates a new, empty store.
            store = SqlitePreferences::Open(file, freshError);
            Log::Error("Preferences: '{0}' cannot be used ({1}); it was moved to '{2}'{3}.", file.string(),
                       error, aside->string(),
                       store ? std::string(" and a fresh store is started")
                             : ". A fresh store cannot be made either (" + freshError +
                                   "); the game goes on without saving");
            if (store) return {std::move(store), file, true, false};
            return InMemory();
        } else {
            error += "; moving it aside failed: " + moveError;
        }
    }
    // Reached by the problems not settled above, including a failed copy or move, whose reasons
    // have been added to `error`.
    Log::Error(
        "Preferences: cannot open '{0}': {1}. The game goes on without saving; the file is left as it "
        "is.",
        file.string(), error);
    return InMemory();
}

}  // namespace platform
