/*
 * Runs the player records through start-up, saving and restarting on an in-memory preference
 * store. A StartUp binds the models and their loaders to the store, and LoadAll then reads each
 * record, creates a missing one, or moves an unreadable one to a backup key and goes on with a
 * default. A restart is played by making a second StartUp on the same store, so what it finds can
 * only have come through the stored values. The clock is fixed because backup keys contain the
 * time.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/game_clock.h"
#include "player_data/save_types.h"
#include "player_data/storage.h"
#include "runner/game_data/pencil_item.h"
#include "start_up.h"

namespace skrivo {
namespace {

using platform::LogLevel;
using testing::StartUp;

// This instant appears in backup keys as "20240305T070809Z", so the two must be changed together.
platform::DateTime FixedNow() {
    return platform::DateTime(
        *platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 0, platform::DateTimeKind::Utc));
}

class PersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { m_previousClock = SetGameClockSource(&FixedNow); }
    // The clock source is global to the process, so the earlier one is put back for the tests that
    // follow.
    void TearDown() override { SetGameClockSource(m_previousClock); }

    std::shared_ptr<platform::MemoryPreferences> prefs = std::make_shared<platform::MemoryPreferences>();

private:
    GameClockSource m_previousClock = nullptr;
};

TEST_F(PersistenceTest, FirstStartWritesEveryDefaultRecordAndReadsItBack) {
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());

    for (std::string_view key : save_keys::kAll) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
    }
    // Together with the loop above, this shows that the store holds the record keys and nothing
    // else, such as a stray backup.
    EXPECT_EQ(prefs->Keys().size(), std::size(save_keys::kAll));
    for (const auto& loader : run.loaders) {
        EXPECT_EQ(loader->Outcome(), LoadOutcome::Created);
    }
    EXPECT_TRUE(run.user->JustCreate());
    EXPECT_TRUE(run.gameData->JustCreate());
    // The game core record has no members to write, yet it is stored as an empty object, so the
    // next start finds it.
    EXPECT_EQ(prefs->GetString(save_keys::kGameCore), "{}");
    EXPECT_EQ(run.user->CoinsCount(), 0.0);
}

TEST_F(PersistenceTest, SecondStartFindsTheRecordsAndKeepsTheirValues) {
    {
        // The inner scope ends the first run before the second begins, so no value can pass
        // between them through a live model.
        StartUp first(prefs);
        ASSERT_TRUE(first.LoadAll());
        first.user->SetCoinsCount(125.5);
        first.user->Data().CurrentLevelIndex.SetValue(4);
        first.user->Save();
        first.gameData->Data().KeysCount = 2;
        first.gameData->Data().StartPencilsLevel.SetValue(3);
        first.gameData->Save();
    }
    StartUp second(prefs);
    ASSERT_TRUE(second.LoadAll());
    for (const auto& loader : second.loaders) {
        EXPECT_EQ(loader->Outcome(), LoadOutcome::Loaded);
    }
    EXPECT_FALSE(second.user->JustCreate());
    EXPECT_FALSE(second.gameData->JustCreate());
    // The coin count can be read as a plain number and as a reactive value; both must follow the
    // loaded record.
    EXPECT_EQ(second.user->CoinsCount(), 125.5);
    EXPECT_EQ(second.user->CoinsCountReactive().Value(), 125.5);
    EXPECT_EQ(second.user->Data().CurrentLevelIndex.Value(), 4);
    EXPECT_EQ(second.gameData->Data().KeysCount, 2);
    EXPECT_EQ(second.gameData->Data().StartPencilsLevel.Value(), 3);
}

TEST_F(PersistenceTest, AnEmptyStoredValueCountsAsMissing) {
    prefs->SetString(save_keys::kGameData, "");
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    EXPECT_TRUE(run.gameData->JustCreate());
    // The empty text has been replaced by a default record. Because it counts as missing and not
    // as corrupt, JustCreate is true and no backup is made.
    EXPECT_NE(prefs->GetString(save_keys::kGameData), "");
    EXPECT_EQ(prefs->Keys().size(), std::size(save_keys::kAll));  // nothing kept aside
}

TEST_F(PersistenceTest, ACorruptRecordIsKeptAsideAndTheOtherRecordsStillLoad) {
    {
        StartUp first(prefs);
        ASSERT_TRUE(first.LoadAll());
        // Both values differ from the defaults, so finding them after the damaged start proves
        // that these records were read and not created anew.
        first.gameData->Data().KeysCount = 5;
        first.gameData->Save();
        first.resultScreen->Data().ProfitMultiplierTryIndex = 2;
        first.resultScreen->Save();
    }
    const std::string corrupt = "{\"CurrentLevelIndex\": {\"Value\": 7, ";  // cut off mid-write
    prefs->SetString(save_keys::kUser, corrupt);

    // Begins after the first run, so the single error counted below belongs to the damaged start.
    platform::LogCapture log;
    StartUp run(prefs);
    EXPECT_TRUE(run.LoadAll()) << "one bad record must not stop the start-up sequence";

    const std::string backup = Storage::CorruptBackupKey(save_keys::kUser, "20240305T070809Z");
    EXPECT_EQ(prefs->GetString(backup), corrupt);
    // An assertion, because front() on an empty list of entries is undefined. Exactly one error
    // also shows that the other six records raised none.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Entries().front().line;
    EXPECT_TRUE(
        line.starts_with("Error on load Modules.Core.Modules.Scripts.Model.User.User by key "
                         "'Modules.Core.Modules.Scripts.Model.User.User': "))
        << line;
    // The log keeps each message on one line, so the line break of the message becomes blanks.
    EXPECT_TRUE(line.ends_with("The stored text was kept under '" + backup + "'.")) << line;

    // The user keeps a usable default record; the records after it were loaded.
    EXPECT_FALSE(run.user->JustCreate());
    // The cut text still shows a 7 for this member, but nothing is salvaged from it: the whole
    // record falls back to its defaults. JustCreate stays false, which sets this case apart from a
    // first start.
    EXPECT_EQ(run.user->Data().CurrentLevelIndex.Value(), 0);
    EXPECT_EQ(run.user->CoinsCount(), 0.0);
    EXPECT_EQ(run.gameData->Data().KeysCount, 5);
    EXPECT_EQ(run.resultScreen->Data().ProfitMultiplierTryIndex, 2);
    EXPECT_EQ(run.loaders.size(), 7u);
    // A loader whose record was unreadable completes like the others; otherwise the start-up
    // sequence would wait on it.
    for (const auto& loader : run.loaders) {
        EXPECT_TRUE(loader->IsCompleted());
    }

    // The next save replaces the bad record; the copy stays.
    run.user->Save();
    EXPECT_NE(prefs->GetString(save_keys::kUser), corrupt);
    EXPECT_EQ(prefs->GetString(backup), corrupt);

    // Met again on a later start, the same text is not copied twice.
    prefs->SetString(save_keys::kUser, corrupt);
    StartUp again(prefs);
    again.LoadAll();
    // Seven records and one backup. The clock has not moved, so both damaged starts arrive at the
    // same backup key.
    EXPECT_EQ(prefs->Keys().size(), std::size(save_keys::kAll) + 1);
}

TEST_F(PersistenceTest, ANumberUnderARecordKeyIsKeptAsideLikeBrokenText) {
    prefs->SetInt(save_keys::kGameData, 42);
    platform::LogCapture log;
    StartUp run(prefs);
    EXPECT_TRUE(run.LoadAll());
    const std::string backup = Storage::CorruptBackupKey(save_keys::kGameData, "20240305T070809Z");
    // The backup keeps the number as a number, not as the text "42".
    EXPECT_EQ(prefs->Find(backup), platform::PreferenceValue(42));
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "the stored value is the number 42"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "kept under '" + backup + "'"));
    // Saving puts a proper record under the original key; the check after it shows that the backup
    // is not touched.
    run.gameData->Save();
    EXPECT_EQ(prefs->Find(backup), platform::PreferenceValue(42));
}

// A store that answers bytes (an SQLite blob) under one key, as another program may leave.
class StoreWithBytes final : public platform::IPreferences {
public:
    // Writing text to the special key replaces its bytes: the key is forgotten first, so later
    // reads reach the text in the inner store.
    void SetString(std::string_view key, std::string_view value) override {
        if (key == bytesKey) bytesKey.clear();
        inner.SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    std::optional<platform::PreferenceValue> Find(std::string_view key) const override {
        // The bytes take precedence over anything the inner store holds under the same key.
        if (key == bytesKey) return platform::PreferenceValue(platform::PreferenceBytes{bytes});
        return inner.Find(key);
    }
    std::vector<std::string> Keys() const override { return inner.Keys(); }

    platform::MemoryPreferences inner;
    std::string bytesKey;
    std::string bytes;
};

TEST_F(PersistenceTest, BytesUnderARecordKeyAreKeptAsideWithTheirRealBytes) {
    auto store = std::make_shared<StoreWithBytes>();
    store->bytesKey = std::string(save_keys::kGameData);
    // The length is given because the data contains a zero byte, where a plain C string would end.
    // The JSON part takes 16 bytes, and the zero and the 0x01 make 18, the number the log message
    // must name.
    store->bytes = std::string("{\"KeysCount\": 4}\0\x01", 18);
    platform::LogCapture log;
    StartUp run(store);
    EXPECT_TRUE(run.LoadAll());
    const std::string backup = Storage::CorruptBackupKey(save_keys::kGameData, "20240305T070809Z");
    EXPECT_EQ(store->GetString(backup), std::string("{\"KeysCount\": 4}\0\x01", 18));
    EXPECT_EQ(run.gameData->Data().KeysCount, 0) << "bytes are not read as a record";
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "18 bytes of binary data"));
}

TEST_F(PersistenceTest, RecordsOfTheWrongShapeAreUnreadableLikeBrokenText) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The cases are well-formed JSON that does not fit the user record, so they get past the
    // parser and have to be refused while the members are read.
    const Case cases[] = {
        {"null", "a null record"},
        {"[1, 2]", "not an object"},
        {"{\"Items\": 5}", "a list member holding a number"},
        {"{\"Items\": [{\"Id\": \"Coins\", \"Value\": 1.0}]}", "an item without \"$type\""},
        {"{\"Items\": [{\"$type\": \"Tarsel.Unknown, nowhere\", \"Id\": \"x\"}]}",
         "an item of an unknown class"},
        {"{\"CurrentLevelIndex\": {\"Value\": \"three\"}}", "a number given as text"},
    };
    for (const Case& c : cases) {
        // Each case gets its own store. The backup key is the same for all of them, so a shared
        // store would mix their results.
        auto store = std::make_shared<platform::MemoryPreferences>();
        store->SetString(save_keys::kUser, c.text);
        platform::LogCapture log;
        StartUp run(store);
        EXPECT_TRUE(run.LoadAll()) << c.why;
        EXPECT_EQ(run.loaders[5]->Outcome(), LoadOutcome::Unreadable) << c.why;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.why;
        EXPECT_EQ(store->GetString(Storage::CorruptBackupKey(save_keys::kUser, "20240305T070809Z")), c.text)
            << c.why;
        // Two of the cases list an item of their own, so a count of one also rules out a half-read
        // item left beside the default coins.
        EXPECT_EQ(run.user->Data().Items().size(), 1u) << c.why;  // the coins item of the default
    }
}

TEST_F(PersistenceTest, UnknownMembersAreIgnoredAndMissingMembersKeepTheirDefaults) {
    // The unknown member holds a nested object with a list, so the reader has to pass over a whole
    // subtree and still pick up the member after it.
    prefs->SetString(save_keys::kGameData, R"({
  "KeysCount": 4,
  "SomethingFromANewerVersion": {"a": [1, 2]},
  "StartPencilsLevel": {"Value": 2, "HasValue": true}
})");
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    const GameData& data = run.gameData->Data();
    EXPECT_EQ(data.KeysCount, 4);
    EXPECT_EQ(data.StartPencilsLevel.Value(), 2);
    EXPECT_FALSE(data.IsIncomeAvailable);
    EXPECT_EQ(data.LastUnlockPictureId, -1);
    EXPECT_FALSE(data.Progress.has_value());
}

TEST_F(PersistenceTest, AnUnsetStringIsNotWrittenAndReadsBackUnset) {
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    // An unset string is left out altogether instead of being written as null.
    EXPECT_EQ(prefs->GetString(save_keys::kUser).find("\"Id\": null"), std::string::npos);
    EXPECT_FALSE(run.user->Data().Id.has_value());

    // Gets a value but no id, so the absence of the id has to survive the save and the second
    // start.
    auto crystals = std::make_shared<CrystalsCurrency>();
    crystals->SetValue(3.0);
    run.user->AddItem(crystals);
    run.user->Save();
    StartUp second(prefs);
    ASSERT_TRUE(second.LoadAll());
    auto loaded = second.user->GetItem<CrystalsCurrency>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->Id().has_value());
    EXPECT_EQ(loaded->Value(), 3.0);
}

TEST_F(PersistenceTest, ARecordWithAnUnregisteredItemClassIsNotSavedAtAll) {
    // Local to this test and never given a "$type" name, so the writer has no way to record which
    // class to create on loading.
    struct LooseItem final : Item {
        bool IsEquipable() const override { return false; }
        void SetIsEquipable(bool) override {}
        void Describe(platform::JsonArchive& archive) override {
            // The class keeps no such flag, so a local variable stands in for the argument and its
            // value is dropped.
            bool equipable = false;
            DescribeItem(archive, equipable);
        }
    };
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    // Taken after LoadAll, so it is the valid default record that the refused save must leave in
    // place.
    const std::string before = prefs->GetString(save_keys::kUser);
    run.user->AddItem(std::make_shared<LooseItem>());

    platform::LogCapture log;
    auto save = run.user->Save();
    // A refused save completes as well, so code waiting for it is not held up; the failure shows
    // in the log.
    EXPECT_TRUE(save->IsCompleted());
    EXPECT_EQ(prefs->GetString(save_keys::kUser), before) << "a half-written record must never be stored";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "has no registered \"$type\" name"));
}

TEST_F(PersistenceTest, ALaterLoadReplacesTheRecordObject) {
    StartUp run(prefs);
    ASSERT_TRUE(run.LoadAll());
    // This shared pointer keeps the first record object alive after Load has put another in its
    // place, so the two can be compared.
    auto before = run.gameData->DataPointer();
    run.gameData->Data().KeysCount = 9;
    run.gameData->Save();
    // Made after the save, so the 9 expected below can only come from the stored text.
    before->KeysCount = 1;  // only the old object changes from here on
    run.gameData->Load();
    EXPECT_NE(run.gameData->DataPointer(), before);
    EXPECT_EQ(run.gameData->Data().KeysCount, 9);
}

TEST_F(PersistenceTest, BindDataListsTheModelsInBindingOrder) {
    StartUp run(prefs);
    const auto models = run.container.ResolveAll<DataModel>();
    ASSERT_EQ(models.size(), 7u);
    // Other tests pick the user's loader by index 5, which relies on this order. LoadAll is not
    // called here: binding alone makes the models resolvable.
    EXPECT_EQ(models[5]->FullClassName(), User::kFullClassName);
    EXPECT_EQ(models[6]->FullClassName(), GameDataModel::kFullClassName);
    // Resolving the concrete class gives the very instance the run uses, not a second model over
    // the same record.
    EXPECT_EQ(run.container.Resolve<User>(), run.user);
    EXPECT_EQ(GetDefaultSaveKey(*run.user), save_keys::kUser);
}

}  // namespace
}  // namespace skrivo
