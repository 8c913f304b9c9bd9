/*
 * Checks the SQLite store in three ways: through the shared contract, by opening its file
 * directly, and through OpenPreferencesOrMemory with files and folders that may be unusable. The
 * last group prepares a file, opens it under a log capture and compares the store, the log and the
 * bytes left on disk. Foreign content is moved aside for a fresh store, a newer store is left
 * alone, and a read-only save is loaded but not written. Stores are closed before their file is
 * read or changed from outside, because SQLite can hold recent writes in a separate log file.
 */
#include "platform/backends/desktop/storage/sqlite_preferences.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"
#include "preferences_contract.h"
#include "read_only.h"
#include "temp_folder.h"

namespace platform::testing {
namespace {

// Changes a database behind the store's back, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and has to be released by it; passing null after a
    // success is harmless.
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each store of the contract gets its own file; the folders live until the program ends.
std::unique_ptr<IPreferences> FreshSqliteStore() {
    // The contract's fixture owns only the store, so the folder needs another owner that outlives
    // it. TempFolder can be neither copied nor moved, hence the pointers in the vector.
    static std::vector<std::unique_ptr<TempFolder>> folders;
    folders.push_back(std::make_unique<TempFolder>());
    std::string error;
    auto store = SqlitePreferences::Open(folders.back()->Path() / SqlitePreferences::FileName, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PreferencesContract,
                         ::testing::Values(PreferencesFactory(FreshSqliteStore)));

class SqlitePreferencesFile : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_temp.Path() / SqlitePreferences::FileName; }
    const std::filesystem::path& Folder() const { return m_temp.Path(); }

    std::unique_ptr<SqlitePreferences> Open() {
        std::string error;
        auto store = SqlitePreferences::Open(File(), error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Opening through the game's path must fall back to memory, log one error naming the
    // file, and leave the file's bytes as they were.
    void ExpectFallbackLeaving(const std::filesystem::path& file, const std::string& bytes) {
        LogCapture log;
        auto opened = OpenPreferencesOrMemory(Folder());
        ASSERT_NE(opened.store, nullptr);
        EXPECT_FALSE(opened.persistent);
        EXPECT_NE(dynamic_cast<MemoryPreferences*>(opened.store.get()), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, file.string()));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "goes on without saving"));

        opened.store->SetString("after", "fallback");  // the run goes on, in memory
        EXPECT_EQ(opened.store->GetString("after"), "fallback");
        // Closed before the comparison, so that a write made on closing would show up too.
        opened.store.reset();
        EXPECT_EQ(ReadFile(file), bytes);
        // SQLite keeps its write-ahead log beside the database under this suffix; finding one
        // would mean the file had been opened for writing.
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }

    // Opening through the game's path must move the file aside under a dated name with its
    // bytes as they were, log one error naming both, and save into a fresh store.
    void ExpectMovedAside(const std::string& bytes) {
        LogCapture log;
        auto opened = OpenPreferencesOrMemory(Folder());
        ASSERT_NE(opened.store, nullptr);
        EXPECT_TRUE(opened.persistent);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, File().string()));
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "a fresh store is started"));
        // The date in the new name is not known beforehand, so the folder is searched by prefix.
        // Exactly one match means that the file was moved once.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            if (entry.path().filename().string().starts_with("preferences.db.unreadable."))
                aside.push_back(entry);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, aside[0].string()));
        EXPECT_EQ(ReadFile(aside[0]), bytes);

        opened.store->SetInt("after", 7);
        opened.store.reset();
        // The first open has logged its error by now. Clearing the log lets the second open be
        // judged alone: it must find the value 7 on disk and report nothing.
        log.Clear();
        auto reopened = OpenPreferencesOrMemory(Folder());
        EXPECT_TRUE(reopened.persistent);
        EXPECT_EQ(reopened.store->GetInt("after"), 7);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

private:
    TempFolder m_temp;
};

// The inner scope closes the first store, so the values checked below come from the file and not
// from memory. Of the three keys written one is deleted again, which leaves two.
TEST_F(SqlitePreferencesFile, ValuesSurviveAReopen) {
    {
        auto store = Open();
        store->SetString("Tarsel.Meta.Shop.DataModel", "{\n  \"UnlockedItems\": []\n}");
        store->SetInt("AudioManager_IsMusicActive", 0);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("Tarsel.Meta.Shop.DataModel"), "{\n  \"UnlockedItems\": []\n}");
    EXPECT_EQ(store->GetInt("AudioManager_IsMusicActive", 1), 0);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->Keys().size(), 2u);
}

TEST_F(SqlitePreferencesFile, ABlobWrittenByAnotherProgramReadsAsBytesNotAsText) {
    // The temporary store is destroyed at the end of this statement, so the database is closed
    // when RunSql opens it.
    Open()->SetString("record", "{}");
    RunSql(File(), "UPDATE preferences SET value = x'7b7d00ff' WHERE key = 'record'");
    auto store = Open();
    // The blob is the two characters "{}" followed by 00 and ff. The explicit length 4 keeps the
    // NUL and the byte after it. Find returns the bytes, while GetString treats the value as
    // another kind and answers the default.
    EXPECT_EQ(store->Find("record"), PreferenceValue(PreferenceBytes{std::string("{}\0\xff", 4)}));
    EXPECT_EQ(store->GetString("record", "none"), "none");
    EXPECT_TRUE(store->HasKey("record"));
}

TEST_F(SqlitePreferencesFile, WritesSurviveAKillOfTheProcess) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit because a normal exit would run static destructors copied
    // from the parent, among them the one that deletes the contract's temporary folders. Code 3
    // means the store did not open, and code 4 that the kill had no effect.
    if (child == 0) {
        std::string error;
        auto store = SqlitePreferences::Open(File(), error);
        if (!store) _exit(3);
        store->SetString("record", "first");
        store->SetInt("IsVibroEnabled", 0);
        store->SetString("record", "second");
        raise(SIGKILL);  // no destructor, no close, no checkpoint
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only death by signal proves that the writes were made without a close; an ordinary exit
    // shows its code in the message.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // A clean close of the last connection normally removes the log file. Its presence shows that
    // the reopen below has to recover the writes from it.
    EXPECT_TRUE(std::filesystem::exists(File().string() + "-wal"));

    auto store = Open();
    EXPECT_EQ(store->GetString("record"), "second");
    EXPECT_EQ(store->GetInt("IsVibroEnabled", 1), 0);
}

// Neither "nested" nor "skrivo" exists at this point, so opening has to create both levels before
// the database file.
TEST_F(SqlitePreferencesFile, OpensThroughTheDataFolderAndCreatesIt) {
    auto folder = Folder() / "nested" / "skrivo";
    LogCapture log;
    auto opened = OpenPreferencesOrMemory(folder);
    EXPECT_TRUE(opened.persistent);
    EXPECT_EQ(opened.file, folder / SqlitePreferences::FileName);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    opened.store->SetInt("x", 1);
    EXPECT_TRUE(std::filesystem::exists(opened.file));
}

TEST_F(SqlitePreferencesFile, FileThatIsNotADatabaseIsMovedAsideAndAFreshStoreSaves) {
    const std::string bytes = "{\"this\": \"is a save of something else, not a database\"}\n";
    std::ofstream(File(), std::ios::binary) << bytes;
    ExpectMovedAside(bytes);
}

TEST_F(SqlitePreferencesFile, DatabaseOfAnotherProgramIsMovedAside) {
    {
        auto other = Open();  // make a valid database, then turn it into someone else's
        other.reset();
        // Another application id and a foreign table make this a valid database that is not ours.
        // Switching the journal mode to DELETE folds the write-ahead log into the main file, so
        // that one file holds the whole content for the byte comparison.
        RunSql(File(),
               "PRAGMA application_id=42; DROP TABLE preferences; CREATE TABLE notes(x);"
               "INSERT INTO notes VALUES(1); PRAGMA journal_mode=DELETE;");
    }
    // The bytes are read before the helper runs, and so before the file is renamed.
    ExpectMovedAside(ReadFile(File()));
}

TEST_F(SqlitePreferencesFile, StoreWrittenByANewerGameIsLeftAlone) {
    {
        auto store = Open();
        store->SetInt("x", 1);
    }
    // A version far above the store's own stands for a later format. Unlike foreign content it is
    // neither moved nor replaced, because a newer game can still use it, so this run keeps its
    // values in memory.
    RunSql(File(), "PRAGMA user_version=99; PRAGMA journal_mode=DELETE;");
    ExpectFallbackLeaving(File(), ReadFile(File()));
}

TEST(SqlitePreferencesFolder, UnusableFolderFallsBackToMemory) {
    TempFolder temp;
    std::ofstream(temp.Path() / "plain-file") << "x";
    // A data folder below a plain file can never be created, whoever runs the test.
    auto below = temp.Path() / "plain-file" / "skrivo";
    LogCapture log;
    auto opened = OpenPreferencesOrMemory(below);
    EXPECT_FALSE(opened.persistent);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, below.string()));
    EXPECT_EQ(ReadFile(temp.Path() / "plain-file"), "x");

    // The store's own name taken by a folder.
    std::filesystem::create_directories(temp.Path() / "taken" / SqlitePreferences::FileName);
    log.Clear();
    opened = OpenPreferencesOrMemory(temp.Path() / "taken");
    EXPECT_FALSE(opened.persistent);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SqlitePreferencesFile, AReadOnlySaveIsLoadedAndNothingIsWritten) {
    {
        auto store = Open();
        store->SetString("record", "{\"Coins\": 5}");
        store->SetInt("IsVibroEnabled", 0);
    }
    const std::string bytes = ReadFile(File());
    // Protects the file in the first round and its folder in the second. In a protected folder
    // SQLite cannot create its companion files, even where the save itself could be written.
    for (const std::filesystem::path& target : {File(), Folder()}) {
        SCOPED_TRACE(target.string());
        ReadOnly readOnly(target);
        // Skipping returns from the whole test, so the folder round is not tried if the file could
        // not be protected.
        if (!readOnly.Active()) GTEST_SKIP() << "cannot make a path read-only here";
        LogCapture log;
        auto opened = OpenPreferencesOrMemory(Folder());
        EXPECT_FALSE(opened.persistent);
        EXPECT_TRUE(opened.readOnly);
        EXPECT_EQ(opened.file, File());
        EXPECT_EQ(opened.store->GetString("record"), "{\"Coins\": 5}");
        EXPECT_EQ(opened.store->GetInt("IsVibroEnabled", 1), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // The player's progress was loaded, so a single warning is expected and no error.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "will not be kept"));
        opened.store->SetString("record", "{\"Coins\": 9}");  // plays on, in memory
        EXPECT_EQ(opened.store->GetString("record"), "{\"Coins\": 9}");
        // The store is closed while the path is still protected. The bytes are then compared with
        // those read before the first round, so a change made in either round would be seen.
        opened.store.reset();
        readOnly.Release();
        EXPECT_EQ(ReadFile(File()), bytes);
    }
}

TEST(SqlitePreferencesFolder, WriteProtectedFolderFallsBackToMemory) {
    TempFolder temp;
    // Declared after the temporary folder and therefore destroyed first, which lifts the
    // protection before the folder is removed.
    ReadOnly readOnly(temp.Path());
    if (!readOnly.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
    LogCapture log;
    auto opened = OpenPreferencesOrMemory(temp.Path());
    EXPECT_FALSE(opened.persistent);
    // With no save to load this is an error, not the warning given for a readable save, and no
    // partial file may be left behind.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace
}  // namespace platform::testing
