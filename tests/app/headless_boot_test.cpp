/*
 * Boots the game without a window inside the test process and checks its exit status, its one-line
 * summary, the errors it logs and the files it leaves on disk. A test first sets the stage through
 * the fixture's variables and, where needed, a small assets folder, then calls Run with
 * command-line words. Run passes the variables on as a lookup function and keeps the printed text
 * in m_output until the next call replaces it. HOME points into the temporary folder from the
 * start, so a run that falls back on it stays out of the real one.
 */
#include "app/headless_boot.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/stop_signal.h"
#include "platform/core/log.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

class HeadlessBootTest : public ::testing::Test {
protected:
    // Tests run from the repository root, so the game's own assets are found there.
    AppEnvironment Environment() const {
        AppEnvironment environment;
        // The lookup reads m_variables when it is called, so what a test changes between two runs
        // counts for the second. An unset variable reads as an empty string.
        environment.variable = [this](std::string_view name) {
            auto found = m_variables.find(std::string(name));
            return found == m_variables.end() ? std::string() : found->second;
        };
        environment.workingDirectory = std::filesystem::current_path();
        return environment;
    }

    // Parses the words as options, boots with them and returns the exit status. The summary is
    // kept even when the boot fails, so that tests can check that nothing was printed.
    int Run(std::vector<std::string_view> args) {
        std::string error;
        auto options = ParseAppOptions(args, error);
        EXPECT_TRUE(options.has_value()) << error;
        std::ostringstream out;
        int status = RunHeadlessBoot(*options, Environment(), out);
        m_output = out.str();
        return status;
    }

    // The catalogue is written word for word, so a test can also pass text that does not parse.
    // Only texts/en.json exists beside it; an entry with another path fails to load. Later runs
    // use this folder through SKRIVO_ASSETS.
    void WriteAssets(const std::string& catalog) {
        auto folder = m_temp.Path() / "assets";
        std::filesystem::create_directories(folder / "texts");
        std::ofstream(folder / "catalog.json") << catalog;
        std::ofstream(folder / "texts" / "en.json") << R"({"level": "Level {0}"})";
        m_variables["SKRIVO_ASSETS"] = folder.string();
    }

    platform::testing::TempFolder m_temp;
    // The initialiser uses m_temp, which must therefore stay declared above. The home folder is
    // only named here, not created, so its existence after a run shows that the game wrote there.
    std::map<std::string, std::string> m_variables{{"HOME", (m_temp.Path() / "home").string()}};
    std::string m_output;
};

TEST_F(HeadlessBootTest, LoadsTheGamesCatalogueAndSummarisesInOneLine) {
    LogCapture log;
    auto dataDir = (m_temp.Path() / "data").string();
    EXPECT_EQ(Run({"--data-dir", dataDir}), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(std::count(m_output.begin(), m_output.end(), '\n'), 1) << m_output;
    EXPECT_TRUE(m_output.starts_with("skrivo: headless (no display), ")) << m_output;
    EXPECT_NE(m_output.find(" preloaded;"), std::string::npos) << m_output;
    EXPECT_EQ(m_output.find("failed"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find(dataDir + "/preferences.db (7 keys)"), std::string::npos) << m_output;
    EXPECT_TRUE(m_output.ends_with("; flow: SkrivoMenuState\n")) << m_output;
    EXPECT_TRUE(std::filesystem::exists(m_temp.Path() / "data" / "preferences.db"));
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "home"));  // --data-dir wins
}

TEST_F(HeadlessBootTest, DataFolderFromTheEnvironmentAndFramesAsAsked) {
    m_variables["SKRIVO_DATA_DIR"] = (m_temp.Path() / "env-data").string();
    // A display is set but --headless is not given, so the summary explains why there is no
    // window. The second run keeps both variables, and its --headless changes the wording to a
    // plain "headless".
    m_variables["DISPLAY"] = ":0";
    EXPECT_EQ(Run({"--frames", "5"}), 0);
    EXPECT_NE(m_output.find("headless (the game window is not available yet), 5 frames;"), std::string::npos)
        << m_output;
    EXPECT_TRUE(std::filesystem::exists(m_temp.Path() / "env-data" / "preferences.db"));

    EXPECT_EQ(Run({"--headless", "--frames", "1"}), 0);
    EXPECT_TRUE(m_output.starts_with("skrivo: headless, 1 frame;")) << m_output;
}

TEST_F(HeadlessBootTest, PreloadCompletesOnTheFirstFrameAndCountsFailures) {
    // Three entries, two of them labelled Preload, and xx.json is never written. The summary thus
    // counts 3 in the catalogue and 1 of 2 preloaded, with 1 failed. "Later" shares a file with
    // the first entry but has no label, so it is left out of the preload count.
    WriteAssets(R"({"assets": [
        {"name": "Texts/en", "path": "texts/en.json", "type": "json", "labels": ["Preload"]},
        {"name": "Texts/xx", "path": "texts/xx.json", "type": "json", "labels": ["Preload"]},
        {"name": "Later", "path": "texts/en.json", "type": "json"}]})");
    LogCapture log;
    // A failed preload turns the exit status to 1, yet the boot still runs to its end and prints
    // the summary.
    EXPECT_EQ(Run({}), 1);
    // Start-up's stages (configurations, waiters, loads, main module, bootstrap unload) take a
    // frame each; the preload is done long before.
    EXPECT_NE(m_output.find(", 5 frames;"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("3 in the catalogue, 1/2 preloaded (1 failed);"), std::string::npos) << m_output;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Texts/xx"));
}

TEST_F(HeadlessBootTest, MissingAssetsFailWithAReason) {
    m_variables["SKRIVO_ASSETS"] = (m_temp.Path() / "nowhere").string();
    LogCapture log;
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(m_output.empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "SKRIVO_ASSETS"));

    // Now the folder exists but its catalogue cannot be parsed, and the error has to name the file
    // and not the variable.
    WriteAssets("this is not a catalogue");
    log.Clear();
    EXPECT_EQ(Run({}), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "catalog.json"));
}

TEST_F(HeadlessBootTest, WithoutAnyDataFolderTheGameGoesOnInMemory) {
    // With HOME gone there is no --data-dir, SKRIVO_DATA_DIR or home to save in. That is logged as
    // an error, but the status stays 0.
    m_variables.erase("HOME");
    LogCapture log;
    EXPECT_EQ(Run({"--frames", "2"}), 0);
    EXPECT_NE(m_output.find("preferences in memory, not saved"), std::string::npos) << m_output;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "--data-dir"));
}

TEST_F(HeadlessBootTest, AnAnalyticsLogInAMissingFolderFailsBeforeAnythingRuns) {
    LogCapture log;
    const std::string file = (m_temp.Path() / "no" / "such" / "events.jsonl").string();
    EXPECT_EQ(Run({"--frames", "2", "--analytics-log", file}), 1);
    EXPECT_TRUE(m_output.empty()) << m_output;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "does not exist"));
    // The missing folders must not be created on the way to the refusal.
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "no"));
}

TEST_F(HeadlessBootTest, SigtermOrCtrlCStopsWithTheSummaryOfTheFramesRun) {
    InstallStopSignals();  // a signal that comes before the run starts must not end the test
    for (int signal : {SIGTERM, SIGINT}) {
        std::atomic<bool> done{false};
        std::thread stopper([signal, &done] {
            // Sent again until the run is over, in case one came before the run listened.
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // Asked again after the sleep, as the run may have ended meanwhile. The signal
                // goes to the whole process, test runner included, which is why the handlers are
                // installed first.
                if (!done) kill(getpid(), signal);
            }
        });
        // Far more frames than can run in the time, so that the signal is what ends the run.
        const int status = Run({"--frames", "1000000000", "--data-dir", (m_temp.Path() / "data").string()});
        // Set before the join, or the stopper would go on sending and the join would not return.
        done = true;
        stopper.join();
        // The shell's convention for a death by signal: 143 for SIGTERM (15) and 130 for SIGINT
        // (2).
        EXPECT_EQ(status, 128 + signal);
        EXPECT_NE(m_output.find(platform::Format("frames (stopped by signal {0})", signal)),
                  std::string::npos)
            << m_output;
        EXPECT_EQ(m_output.find("1000000000 frames"), std::string::npos) << m_output;
    }
    // The default actions are put back so that Ctrl+C ends the test program again in the tests
    // that follow.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace
}  // namespace skrivo
