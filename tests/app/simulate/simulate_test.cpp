// `skrivo simulate` plays the real game from a save folder, as the program does.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_environment.h"
#include "app/app_options.h"
#include "app/simulate/simulate_command.h"
#include "app/simulate/touch_recording.h"
#include "app/state_command.h"
#include "platform/core/json.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

class SimulateTest : public ::testing::Test {
protected:
    SimulateTest() {
        environment.variable = [](std::string_view) { return std::string(); };
        environment.workingDirectory = std::filesystem::current_path();
        // Two pictures, the ones the assets have: no level runs out of pictures.
        std::ofstream(remote) << R"({"coloring_pictures": [1, 2]})";
    }

    int Simulate(std::vector<std::string> words, std::string dataDir) {
        words.insert(words.end(), {"--data-dir", dataDir, "--remote-config", remote.string()});
        std::vector<std::string_view> args(words.begin(), words.end());
        std::ostringstream out, err;
        const int status = RunSimulateCommand(args, environment, out, err);
        output = out.str();
        errors = err.str();
        return status;
    }
    // The program in a process of its own: the game keeps process-wide random state, so runs
    // compared with each other each start from a fresh process.
    int Program(const std::vector<std::string>& words, const std::string& dataDir) {
        std::string command = std::string(SKRIVO_PROGRAM) + " simulate";
        for (const std::string& word : words) command += " '" + word + "'";
        command += " --data-dir '" + dataDir + "' --remote-config '" + remote.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    platform::Json ReadJson(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        auto json = platform::ParseJson(text.str());
        EXPECT_TRUE(json.has_value()) << path;
        return json.value_or(platform::Json());
    }
    platform::Json Dump(const std::string& dataDir) {
        const std::vector<std::string_view> args{"dump", "--data-dir", dataDir};
        std::ostringstream out, err;
        EXPECT_EQ(RunStateCommand(args, environment, out, err), 0) << err.str();
        return platform::ParseJson(out.str()).value_or(platform::Json());
    }
    // The report without its wall-clock members.
    static platform::Json GameTimeOnly(platform::Json report) {
        report.erase("wall_seconds");
        report.erase("speedup");
        for (auto& level : report["levels"]) level.erase("wall_seconds");
        return report;
    }

    platform::testing::TempFolder temp;
    std::filesystem::path remote = temp.Path() / "remote.json";
    AppEnvironment environment;
    std::string output;
    std::string errors;
};

TEST_F(SimulateTest, TheSteeringBotPlaysThreeLevelsAndItsReportAgreesWithTheAnalyticsAndTheSave) {
    const std::string data = (temp.Path() / "data").string();
    const auto report = temp.Path() / "report.json";
    const auto analytics = temp.Path() / "analytics.jsonl";
    ASSERT_EQ(Simulate({"--levels", "3", "--bot", "steer", "--report", report.string(), "--analytics-log",
                        analytics.string()},
                       data),
              0)
        << output << errors;

    const platform::Json json = ReadJson(report);
    ASSERT_EQ(json["levels"].size(), 3u) << json.dump(2);
    int completed = 0;
    for (const auto& level : json["levels"]) {
        completed += level["outcome"] == "complete" ? 1 : 0;
        EXPECT_GT(level["pencils_start"].get<int>(), 0);
        EXPECT_GT(level["frames"].get<long>(), 0);
    }
    EXPECT_EQ(json["levels"][0]["id"], "level_1_a");
    EXPECT_EQ(json["levels"][0]["number"], 1);
    EXPECT_EQ(json["levels"][0]["outcome"], "complete")
        << "the first level is easy: a steering bot finishes it";
    EXPECT_EQ(json["levels"][0]["colouring"], "tapping");
    EXPECT_GT(json["levels"][0]["pencils_caught"].get<int>(), 0);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 4) << "a line per attempt and the summary:\n"
                                                                 << output;

    // The analytics log counts the same starts, completions and failures.
    std::ifstream lines(analytics);
    std::string line;
    int starts = 0, completes = 0, fails = 0;
    while (std::getline(lines, line)) {
        auto event = platform::ParseJson(line);
        ASSERT_TRUE(event.has_value()) << line;
        const std::string name = (*event)["event"];
        starts += name == "game_start_level";
        completes += name == "game_complete_level";
        fails += name == "game_fail_level";
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(completes, completed);
    EXPECT_EQ(fails, 3 - completed);

    // The saved records: the level reached and the coins the report ends with.
    const platform::Json saved = Dump(data);
    const platform::Json& user = saved["Modules.Core.Modules.Scripts.Model.User.User"];
    EXPECT_EQ(user["CurrentLevelIndex"]["Value"], completed);
    double coins = -1;
    for (const auto& item : user["Items"]) {
        if (item["Id"] == "Coins") coins = item["Value"].get<double>();
    }
    EXPECT_EQ(coins, json["levels"][2]["coins_after"].get<double>());
    const platform::Json& game = saved["Modules.Core.Modules.Scripts.Model.GameData.GameDataModel"];
    EXPECT_EQ(game["Progress"]["Id"], json["levels"][2]["picture_id"]);
}

// The level list once through and into its repeats: the steering bot wins every level, takes
// the pencil case's video with --ads watch and declines it with --ads close.
TEST_F(SimulateTest, TheSteeringBotWinsEveryLevelWatchingOrDecliningTheVideos) {
    for (const char* ads : {"watch", "close"}) {
        SCOPED_TRACE(ads);
        const std::string data = (temp.Path() / (std::string("every_") + ads)).string();
        const auto report = temp.Path() / (std::string("every_") + ads + ".json");
        const auto analytics = temp.Path() / (std::string("every_") + ads + ".jsonl");
        ASSERT_EQ(Simulate({"--levels", "5", "--bot", "steer", "--ads", ads, "--report", report.string(),
                            "--analytics-log", analytics.string()},
                           data),
                  0)
            << output << errors;
        const platform::Json json = ReadJson(report);
        ASSERT_EQ(json["levels"].size(), 5u);
        for (const auto& level : json["levels"]) {
            EXPECT_EQ(level["outcome"], "complete") << level.dump();
            EXPECT_EQ(level["attempt"], 1) << level.dump();
        }
        std::ifstream events(analytics);
        std::stringstream text;
        text << events.rdbuf();
        const bool declined = text.str().find("\"offer_skip_popup\"") != std::string::npos;
        EXPECT_EQ(declined, std::string(ads) == "close") << "the pencil case's offer";
    }
}

// With the pencil gun the bot drags the aim onto what is left of the picture. A gun colouring
// ends only once the picture is whole or the magazine is empty, so levels that all end, across
// sub-levels and into the next pictures, mean it shot at every part it had to.
TEST_F(SimulateTest, TheGunBotShootsUntilThePictureIsWholeOrItsPencilsAreUsed) {
    std::ofstream(remote, std::ios::trunc) << R"({"coloring_pictures": [1, 2], "pencil_gun_enabled": true})";
    const auto report = temp.Path() / "gun.json";
    ASSERT_EQ(Simulate({"--levels", "3", "--report", report.string()}, (temp.Path() / "gun").string()), 0)
        << output << errors;
    const platform::Json json = ReadJson(report);
    ASSERT_EQ(json["levels"].size(), 3u);
    int lastPicture = -1;
    for (const auto& level : json["levels"]) {
        EXPECT_EQ(level["outcome"], "complete") << level.dump();
        EXPECT_EQ(level["colouring"], "gun") << level.dump();
        EXPECT_GT(level["picture_progress"].get<double>(), 0.0) << level.dump();
        EXPECT_GT(level["picture_id"].get<int>(), lastPicture)
            << "the next picture comes once one is whole: " << level.dump();
        lastPicture = level["picture_id"].get<int>();
    }
}

// The idle bot loses its second level and the run ends on the failure screen; the game goes
// down from there, and what it logs while it does counts as any error line would.
TEST_F(SimulateTest, ARunEndingOnTheFailureScreenTearsTheGameDownWithoutAnErrorLine) {
    EXPECT_EQ(Simulate({"--levels", "2", "--bot", "idle"}, (temp.Path() / "idle").string()), 0)
        << output << errors;
    EXPECT_EQ(errors, "");
}

TEST_F(SimulateTest, TwoReplaysOfOneRecordingFromTheSameSaveGiveTheSameReport) {
    const auto recording = temp.Path() / "touches.txt";
    const auto first = temp.Path() / "first.json";
    const auto second = temp.Path() / "second.json";
    const auto recorded = temp.Path() / "recorded.json";
    ASSERT_EQ(Simulate({"--levels", "2", "--bot", "random", "--seed", "7", "--record", recording.string(),
                        "--report", recorded.string()},
                       (temp.Path() / "a").string()),
              0)
        << errors;
    std::string error;
    auto touches = TouchRecording::Load(recording, error);
    ASSERT_TRUE(touches.has_value()) << error;
    EXPECT_GT(touches->Touches().size(), 10u);

    ASSERT_EQ(
        Program({"--levels", "2", "--seed", "7", "--replay", recording.string(), "--report", first.string()},
                (temp.Path() / "b").string()),
        0);
    ASSERT_EQ(
        Program({"--levels", "2", "--seed", "7", "--replay", recording.string(), "--report", second.string()},
                (temp.Path() / "c").string()),
        0);
    EXPECT_EQ(GameTimeOnly(ReadJson(first)), GameTimeOnly(ReadJson(second)));
    EXPECT_EQ(GameTimeOnly(ReadJson(first)), GameTimeOnly(ReadJson(recorded)))
        << "the replay plays what was recorded";
}

TEST_F(SimulateTest, TakingTheStoryboardDoesNotChangeTheGameThatIsPlayed) {
    // Drawing a frame lays the interface out and allocates: neither may change what the bot
    // sees or does, nor what the game pays.
    const auto plain = temp.Path() / "plain.json";
    const auto pictured = temp.Path() / "pictured.json";
    ASSERT_EQ(Program({"--levels", "3", "--report", plain.string()}, (temp.Path() / "a").string()), 0);
    const int status = Program({"--levels", "3", "--report", pictured.string(), "--screenshots",
                                (temp.Path() / "shots").string()},
                               (temp.Path() / "b").string());
    if (status == 1 && !std::filesystem::exists(pictured)) GTEST_SKIP() << "no offscreen renderer here";
    ASSERT_EQ(status, 0);
    EXPECT_EQ(GameTimeOnly(ReadJson(plain)), GameTimeOnly(ReadJson(pictured)));
}

TEST_F(SimulateTest, ABrokenRecordingOrCommandLineIsRefusedBeforeAnythingPlays) {
    const auto recording = temp.Path() / "bad.txt";
    std::ofstream(recording) << "12 0 began 100 200\n5 0 ended 100 200\n";
    const std::string data = (temp.Path() / "data").string();
    EXPECT_EQ(Simulate({"--replay", recording.string()}, data), 1);
    EXPECT_NE(errors.find("line 2"), std::string::npos) << errors;
    EXPECT_EQ(Simulate({"--bot", "fast"}, data), 2);
    EXPECT_EQ(Simulate({"--levels", "0"}, data), 2);
    EXPECT_FALSE(std::filesystem::exists(data + "/preferences.db"));
}

TEST(CommandFirst, GlobalOptionsBeforeASubCommandGoAfterIt) {
    using Args = std::vector<std::string_view>;
    EXPECT_EQ(CommandFirst(Args{"--data-dir", "D", "state", "dump"}),
              (Args{"state", "dump", "--data-dir", "D"}));
    EXPECT_EQ(CommandFirst(Args{"--data-dir=D", "simulate", "--levels", "2"}),
              (Args{"simulate", "--levels", "2", "--data-dir=D"}));
    EXPECT_EQ(CommandFirst(Args{"state", "dump", "--data-dir", "D"}),
              (Args{"state", "dump", "--data-dir", "D"}));
    // A folder named like a command is a value, not the command.
    EXPECT_EQ(CommandFirst(Args{"--data-dir", "state", "--headless"}),
              (Args{"--data-dir", "state", "--headless"}));
    EXPECT_EQ(CommandFirst(Args{"--headless", "--frames", "3"}), (Args{"--headless", "--frames", "3"}));
}

}  // namespace
}  // namespace skrivo
