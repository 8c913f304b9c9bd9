// The command line reaches the boot: the remote values and the analytics log given to
// `skrivo` are the ones the game runs with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "app/headless_boot.h"
#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Runs the headless boot as the program would, from argument list to exit status, inside a
// temporary folder. The printed text of the latest run is kept in `output`.
class CommandLineTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string_view> args) {
        std::string error;
        auto options = ParseAppOptions(args, error);
        EXPECT_TRUE(options.has_value()) << error;
        // ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
        // above and -1 is returned, which matches neither status the tests expect.
        if (!options) return -1;
        AppEnvironment environment;
        // Every variable reads as empty, so settings on the machine running the tests cannot
        // change the result.
        environment.variable = [](std::string_view) { return std::string(); };
        environment.workingDirectory = std::filesystem::current_path();
        std::ostringstream out;
        const int status = RunHeadlessBoot(*options, environment, out);
        output = out.str();
        return status;
    }
    std::string Write(const char* name, const char* text) {
        const auto path = temp.Path() / name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed out.
        std::ofstream(path) << text;
        return path.string();
    }

    // Must stay declared before `dataDir`, whose initialiser uses it; members are initialised in
    // declaration order.
    platform::testing::TempFolder temp;
    std::string dataDir = (temp.Path() / "data").string();
    std::string output;
};

TEST_F(CommandLineTest, TheAnalyticsLogIsOpenedForTheRun) {
    const std::string analytics = (temp.Path() / "logs" / "analytics.jsonl").string();
    // The parent folder "logs" does not exist yet, and the boot reports status 1 instead of
    // creating it. The same arguments succeed once the folder is there.
    EXPECT_EQ(Run({"--data-dir", dataDir, "--analytics-log", analytics}), 1) << "a missing folder is refused";
    std::filesystem::create_directories(temp.Path() / "logs");
    EXPECT_EQ(Run({"--data-dir", dataDir, "--analytics-log", analytics}), 0) << output;
    EXPECT_TRUE(output.ends_with("flow: SkrivoMenuState\n")) << output;
    EXPECT_TRUE(std::filesystem::exists(analytics));
}

TEST_F(CommandLineTest, RemoteValuesComeFromTheGivenFileElseFromTheDataFolder) {
    // A level list naming an unknown sub-level shows in the log of the loading state's preload.
    const char* unknownLevel =
        R"({"levels_config_list": [{"level_id": "x", "sublevel_ids": ["nowhere_a"]}]})";
    LogCapture log;
    EXPECT_EQ(
        Run({"--data-dir", dataDir, "--remote-config", Write("remote.json", unknownLevel), "--frames", "10"}),
        0)
        << output;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "nowhere_a"));

    // Cleared between runs so that a message from one run cannot satisfy the check of the next.
    log.Clear();
    std::filesystem::create_directories(dataDir);
    std::ofstream(std::filesystem::path(dataDir) / "remote_config.json")
        << R"({"levels_config_list": [{"level_id": "y", "sublevel_ids": ["elsewhere_a"]}]})";
    EXPECT_EQ(Run({"--data-dir", dataDir, "--frames", "10"}), 0) << output;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "elsewhere_a"));

    log.Clear();
    // The data folder still holds the remote_config.json written above. Naming a file that cannot
    // be read logs an error and does not fall back to that one, and the run still ends with status
    // 0 in the menu.
    EXPECT_EQ(Run({"--data-dir", dataDir, "--remote-config", (temp.Path() / "missing.json").string()}), 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "missing.json"));
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "elsewhere_a")) << "the given file wins";
    EXPECT_TRUE(output.ends_with("flow: SkrivoMenuState\n")) << output;
}

TEST(AppUsage, NamesTheBootOptionsAndTheStateCommands) {
    const std::string usage = AppUsage();
    for (const char* text :
         {"--remote-config FILE", "--analytics-log FILE", "skrivo state dump", "skrivo state import FILE"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace skrivo
