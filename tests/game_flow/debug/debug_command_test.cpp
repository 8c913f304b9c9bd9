// `skrivo debug` without a window: it lists both containers' options with their values, presses
// and sets them in order over the saved game, and refuses what it cannot do with a reason.

#include "app/debug_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

class DebugCommandTest : public ::testing::Test {
protected:
    // Runs the command in process and returns its exit code. The same data folder is appended to
    // each call, so a later Run in one test works on what an earlier one saved. Both streams are
    // emptied first, so the checks see the latest run's text.
    int Run(std::vector<std::string_view> args) {
        args.push_back("--data-dir");
        args.push_back(data);
        out.str({});
        err.str({});
        return RunDebugCommand(args, environment, out, err);
    }

    void SetUp() override {
        // Each variable reads as empty, so settings on the machine running the tests cannot change
        // the outcome.
        environment.variable = [](std::string_view) { return std::string(); };
        environment.workingDirectory = std::filesystem::current_path();
        data = (temp.Path() / "data").string();
    }

    platform::testing::TempFolder temp;
    AppEnvironment environment;
    std::string data;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DebugCommandTest, ListsPressesAndSetsOverTheSavedGame) {
    ASSERT_EQ(Run({"list"}), 0) << err.str();
    const std::string listing = out.str();
    for (const char* line :
         {"Ads/ShowRewardedVideo (button)", "Analytics/TestEvent (button)", "Game/LevelNumber (int) = 1",
          "Game/Sublevel (text, read-only) = ", "Game/AddMoney (button)", "Game/SetPicture (int) = 0"}) {
        EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
    }
    // One command line carries two actions, and the option is named once without its category and
    // once with it. Both forms must reach the same button.
    ASSERT_EQ(Run({"press", "AddMoney", "press", "Game/AddMoney"}), 0) << err.str();
    EXPECT_NE(out.str().find("press Game/AddMoney: done"), std::string::npos) << out.str();
    // The list action follows the set in the same run, so it has to show the new value 4 rather
    // than the 1 listed earlier.
    ASSERT_EQ(Run({"set", "LevelNumber", "4", "list"}), 0) << err.str();
    EXPECT_NE(out.str().find("Game/LevelNumber (int) = 4"), std::string::npos) << out.str();
}

TEST_F(DebugCommandTest, RefusesUnknownActionsOptionsAndValues) {
    // Code 2 stands for a command line that cannot be understood, such as an unknown action or a
    // press without an option. Code 1 stands for a well-formed request that cannot be carried out.
    EXPECT_EQ(Run({"jump"}), 2);
    EXPECT_NE(err.str().find("unknown action 'jump'"), std::string::npos);
    EXPECT_EQ(Run({"press"}), 2);
    EXPECT_EQ(Run({"press", "NoSuchOption"}), 1);
    EXPECT_NE(err.str().find("no option 'NoSuchOption'"), std::string::npos);
    EXPECT_EQ(Run({"press", "Game/LevelNumber"}), 1) << "a field is not a button";
    EXPECT_EQ(Run({"set", "Game/LevelNumber", "many"}), 1);
    EXPECT_NE(err.str().find("does not take 'many'"), std::string::npos);
}

}  // namespace
}  // namespace skrivo
