/*
 * Runs the state command inside the test process against a SQLite store in a temporary folder, and
 * checks its exit code, its two output streams and what the store holds afterwards. A test usually
 * fills the store through StartUp in an inner block, so that those owners are gone before the
 * command opens the same file, then opens the store again to see what an import did. Code 0 means
 * done, 1 a refused file or store, and 2 a wrong command line. The last test needs no store: it
 * compares the schema built from the game's installers with the keys pinned by hand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/state_command.h"
#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "platform/core/json.h"
#include "platform/storage/read_only.h"
#include "player_data/save_types.h"
#include "start_up.h"

namespace skrivo {
namespace {

namespace fs = std::filesystem;

class StateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Every variable reads as empty, so settings in the shell that runs the tests cannot
        // change the outcome.
        environment.variable = [](std::string_view) { return std::string(); };
        environment.workingDirectory = fs::current_path();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The store stays open while the returned pointer, or a StartUp built on it, is alive. A null
    // store is reported with EXPECT because the ASSERT macros only work in functions that return
    // void.
    std::shared_ptr<platform::IPreferences> OpenStore() {
        std::string error;
        std::shared_ptr<platform::IPreferences> store =
            platform::SqlitePreferences::Open(folder / platform::SqlitePreferences::FileName, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Empties both streams first, so a check sees only the latest run's output. The appended
    // argument is a view into folderText, which must therefore stay unchanged until the call
    // returns.
    int Run(std::vector<std::string_view> args) {
        out.str("");
        err.str("");
        args.push_back("--data-dir");
        args.push_back(folderText);
        return RunStateCommand(args, environment, out, err);
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. A file of the same name is overwritten.
        std::ofstream(path) << text;
        return path.string();
    }

    // The process id keeps test processes running at the same time out of each other's folder.
    // This member must stay above folderText, which is initialised from it.
    fs::path folder = fs::temp_directory_path() / ("skrivo_state_" + std::to_string(getpid()));
    std::string folderText = folder.string();
    AppEnvironment environment;
    std::stringstream out;
    std::stringstream err;
};

TEST_F(StateCommandTest, DumpShowsRecordsAsObjectsAndIntegerKeysAsNumbers) {
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        run.user->SetCoinsCount(150.0);
        run.user->Save();
        store->SetInt(save_keys::kVibroEnabled, 0);
    }
    ASSERT_EQ(Run({"dump"}), 0) << err.str();
    auto dump = platform::ParseJson(out.str());
    ASSERT_TRUE(dump) << out.str();
    ASSERT_TRUE(dump->is_object());
    // Only the User is saved by hand above, yet all seven records are expected; of the four
    // integer preferences just the one that was set appears.
    EXPECT_EQ(dump->size(), 8u);  // seven records and one integer
    const auto& user = (*dump)[std::string(save_keys::kUser)];
    ASSERT_TRUE(user.is_object());
    EXPECT_EQ(user["Items"][0]["Value"], 150.0);
    EXPECT_TRUE((*dump)[std::string(save_keys::kGameCore)].is_object());
    EXPECT_EQ((*dump)[std::string(save_keys::kVibroEnabled)], 0);
    // Searches the raw text because the parsed comparison above would not show whether the number
    // was written as 150 or 150.0.
    EXPECT_NE(out.str().find("\"Value\": 150.0"), std::string::npos)
        << "numbers keep the save format's forms";
}

TEST_F(StateCommandTest, ADumpImportsBackIntoAnotherFolder) {
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        run.gameData->Data().KeysCount = 7;
        run.gameData->Save();
        store->SetInt(save_keys::kSoundActive, 0);
    }
    ASSERT_EQ(Run({"dump"}), 0);
    const std::string dumped = out.str();

    const fs::path source = folder;
    // Both members have to move together: OpenStore uses folder, while Run passes folderText.
    folder = folder / "copy";
    folderText = folder.string();
    fs::create_directories(folder);
    const std::string file = (source / "state.json").string();
    std::ofstream(file) << dumped;
    ASSERT_EQ(Run({"import", file}), 0) << err.str();
    EXPECT_NE(out.str().find("Imported 7 records and 1 integer preferences"), std::string::npos) << out.str();

    auto store = OpenStore();
    testing::StartUp run(store);
    ASSERT_TRUE(run.LoadAll());
    EXPECT_EQ(run.gameData->Data().KeysCount, 7);
    // The fallback of 1 differs from the stored 0, so a preference that was not imported would
    // fail here.
    EXPECT_EQ(store->GetInt(save_keys::kSoundActive, 1), 0);
    for (const auto& loader : run.loaders) {
        EXPECT_EQ(loader->Outcome(), LoadOutcome::Loaded);
    }
}

TEST_F(StateCommandTest, ABrokenFileChangesNothing) {
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        run.gameData->Data().KeysCount = 3;
        run.gameData->Save();
    }
    const std::string user(save_keys::kUser);
    const std::string game(save_keys::kGameData);
    // All but the last file pair a KeysCount of 9 with one fault: an unknown item type, an unknown
    // key, text for an integer, a record given as a string, and a missing closing brace. The last
    // is valid JSON but not an object.
    const std::string files[] = {
        "{\"" + game + "\": {\"KeysCount\": 9}, \"" + user +
            "\": {\"Items\": [{\"$type\": \"Nope, nowhere\"}]}}",
        "{\"" + game + "\": {\"KeysCount\": 9}, \"SomeOtherKey\": {}}",
        "{\"" + game + "\": {\"KeysCount\": 9}, \"IsVibroEnabled\": \"on\"}",
        "{\"" + game + "\": \"{\\\"KeysCount\\\": 9}\"}",
        "{\"" + game + "\": {\"KeysCount\": 9}",
        "[]",
    };
    for (const std::string& text : files) {
        const std::string file = WriteFile("broken.json", text);
        EXPECT_EQ(Run({"import", file}), 1) << text;
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
    }
    auto store = OpenStore();
    testing::StartUp run(store);
    ASSERT_TRUE(run.LoadAll());
    // The 3 saved at the start must remain; a 9 would mean that an import wrote the good record
    // before it met the bad part.
    EXPECT_EQ(run.gameData->Data().KeysCount, 3);
}

TEST_F(StateCommandTest, AMemberTheRecordDoesNotReadIsRefusedUnlessLenient) {
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        run.gameData->Data().KeysCount = 3;
        run.gameData->Save();
    }
    const std::string game(save_keys::kGameData);
    const std::string user(save_keys::kUser);
    struct Case {
        std::string text;
        std::string member;
    };
    // The first member is a misspelling the record does not know. The second is a real name that
    // the record writes but does not read back, so importing it would have no effect, and it gets
    // its own message.
    const Case cases[] = {
        {"{\"" + game + "\": {\"KeysCont\": 9}}", "'KeysCont' is not a member"},
        {"{\"" + user + "\": {\"FailsCount\": 12}}", "'FailsCount' is only written by the game"},
    };
    for (const auto& c : cases) {
        const std::string file = WriteFile("misspelt.json", c.text);
        EXPECT_EQ(Run({"import", file}), 1) << c.text;
        EXPECT_NE(err.str().find(c.member), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
    }
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        EXPECT_EQ(run.gameData->Data().KeysCount, 3);
    }

    // The same text that was refused above now passes with code 0, and the complaint becomes a
    // warning.
    const std::string file = WriteFile("lenient.json", cases[0].text);
    EXPECT_EQ(Run({"import", file, "--lenient"}), 0) << err.str();
    EXPECT_NE(err.str().find("warning: " + game + ": 'KeysCont' is not a member of the record (ignored)"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("'KeysCount'"), std::string::npos) << "a missing member is named: " << err.str();
}

TEST_F(StateCommandTest, WrongCommandLinesAreRefused) {
    // In order: no command, an unknown command, an import without a file, an option dump does not
    // take, and --lenient, which belongs to import only.
    const std::vector<std::vector<std::string_view>> lines = {
        {}, {"show"}, {"import"}, {"dump", "--frames", "x"}, {"dump", "--lenient"}};
    for (const auto& line : lines) {
        out.str("");
        err.str("");
        // Calls the command directly because Run would append --data-dir and change the lines
        // under test.
        EXPECT_EQ(RunStateCommand(line, environment, out, err), 2);
        EXPECT_FALSE(err.str().empty());
    }
    // This line is well formed and only its file is absent, so the code is 1 and not 2.
    EXPECT_EQ(Run({"import", (folder / "missing.json").string()}), 1);
}

TEST_F(StateCommandTest, AReadOnlyStoreIsDumpedButNotImportedInto) {
    {
        auto store = OpenStore();
        testing::StartUp run(store);
        ASSERT_TRUE(run.LoadAll());
        run.gameData->Data().KeysCount = 4;
        run.gameData->Save();
    }
    ASSERT_EQ(Run({"dump"}), 0) << err.str();
    const std::string dumped = out.str();
    // Lies outside the store's folder, so the import file itself stays out of the folder that
    // becomes read-only.
    const std::string file =
        (fs::temp_directory_path() / ("skrivo_state_ro_" + std::to_string(getpid()))).string();
    std::ofstream(file) << dumped;

    // A local of the test body, so it is destroyed before TearDown removes the folder.
    platform::testing::ReadOnly readOnly(folder);
    if (!readOnly.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_EQ(Run({"dump"}), 0) << err.str();
    EXPECT_EQ(out.str(), dumped);
    EXPECT_EQ(Run({"import", file}), 1);
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
    fs::remove(file);
}

TEST_F(StateCommandTest, AFolderOrAnEndlessDeviceIsRefusedForImport) {
    // Reading /dev/zero never reaches an end, so a command that read its input until the end would
    // hang here instead of failing.
    for (const std::string& file : {folderText, std::string("/dev/zero")}) {
        EXPECT_EQ(Run({"import", file}), 1) << file;
        EXPECT_NE(err.str().find("cannot read '" + file + "'"), std::string::npos) << err.str();
    }
}

TEST_F(StateCommandTest, AnUnreadableRecordIsDumpedAsTextAndItsBackupIsNamed) {
    {
        auto store = OpenStore();
        store->SetString(save_keys::kUser, "not json");
        testing::StartUp run(store);
        // The result is not asserted, since one record is broken on purpose. The load is still
        // needed: it leaves the backup that the dump names below.
        run.LoadAll();
    }
    ASSERT_EQ(Run({"dump"}), 0);
    auto dump = platform::ParseJson(out.str());
    ASSERT_TRUE(dump);
    // The broken text comes out as a plain JSON string, which also shows that the load left the
    // record in place.
    EXPECT_EQ((*dump)[std::string(save_keys::kUser)], "not json");
    EXPECT_NE(err.str().find("is not JSON"), std::string::npos);
    EXPECT_NE(err.str().find(".corrupt."), std::string::npos) << err.str();
}

}  // namespace
}  // namespace skrivo

namespace skrivo {
namespace {

// The keys `skrivo state` knows come from the installers of the game's modules, the same ones
// the boot runs: every key of the stored format is there, and nothing else.
TEST(GameSaveFormatSchema, HoldsEveryStoredKeyAsTheModulesInstallersDeclareThem) {
    AppEnvironment environment;
    environment.variable = [](std::string_view) { return std::string(); };
    environment.workingDirectory = fs::current_path();
    const SaveFormatSchema schema = GameSaveFormatSchema(environment);

    std::vector<std::string> records = schema.RecordKeys();
    std::vector<std::string> pinned(std::begin(save_keys::kAll), std::end(save_keys::kAll));
    // Both lists are sorted because the order of the record keys is not part of the check; a
    // missing, extra or repeated key still makes them differ. The integer keys below are compared
    // in their declared order.
    std::sort(records.begin(), records.end());
    std::sort(pinned.begin(), pinned.end());
    EXPECT_EQ(records, pinned);
    std::vector<std::string> integers = schema.IntegerKeys();
    EXPECT_EQ(integers, std::vector<std::string>(std::begin(save_keys::kAllIntegers),
                                                 std::end(save_keys::kAllIntegers)));

    // A module's record is checked by its own class: the gift index must be a number.
    std::string text;
    EXPECT_TRUE(
        schema.CheckRecord(save_keys::kGift, *platform::ParseJson(R"({"GiftConfigIndex": 2})"), &text));
    // A record that passes is also handed back as text, indented by two spaces.
    EXPECT_EQ(text, "{\n  \"GiftConfigIndex\": 2\n}");
    EXPECT_FALSE(
        schema.CheckRecord(save_keys::kGift, *platform::ParseJson(R"({"GiftConfigIndex": "two"})"), &text));
    // Item classes registered by the modules that define them read back.
    EXPECT_TRUE(schema.CheckRecord(
        save_keys::kUser,
        *platform::ParseJson(
            R"({"Items": [{"$type": "PencilItem, game-main", "Id": "pencil_red_epic", "Value": 1.0}]})"),
        &text));
}

}  // namespace
}  // namespace skrivo
