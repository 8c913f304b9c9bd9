// Kills a process that saves in a loop at random moments, many times over, and checks after
// each kill that every record reads back as one that was saved, never older than before.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "save_loop.h"

namespace skrivo {
namespace {

namespace fs = std::filesystem;

// Starts the helper on `folder`; returns its pid and the generation it reported it starts
// from, or -1 when it failed to start.
pid_t StartHelper(const fs::path& folder, int& fromGeneration) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const std::string folderText = folder.string();
        execl(SAVE_LOOP_HELPER, SAVE_LOOP_HELPER, folderText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    FILE* out = fdopen(pipeFds[0], "r");
    fromGeneration = -1;
    if (out != nullptr) {
        if (std::fscanf(out, "from %d", &fromGeneration) != 1) {
            fromGeneration = -1;
        }
        std::fclose(out);
    }
    return pid;
}

TEST(SaveKillTest, RecordsSurviveKillsAtRandomMoments) {
    const fs::path folder = fs::temp_directory_path() / ("skrivo_save_kill_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    std::mt19937 random(20240305u);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int lastGeneration = 0;
    int kills = 0;
    for (int round = 0; round < 40; ++round) {
        int from = -1;
        const pid_t pid = StartHelper(folder, from);
        ASSERT_GT(pid, 0);
        ASSERT_GE(from, lastGeneration) << "round " << round << ": the helper found an older generation";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the helper stopped by itself, status " << status;
        ++kills;

        std::string error;
        std::shared_ptr<platform::IPreferences> prefs =
            platform::SqlitePreferences::Open(folder / platform::SqlitePreferences::FileName, error);
        ASSERT_NE(prefs, nullptr) << error;
        testing::StartUp run(prefs);
        ASSERT_TRUE(run.LoadAll());
        for (const auto& loader : run.loaders) {
            ASSERT_NE(loader->Outcome(), LoadOutcome::Unreadable) << "round " << round;
        }
        int generation = 0;
        const std::string problem = testing::CheckGeneration(run, generation);
        ASSERT_EQ(problem, "") << "round " << round;
        ASSERT_GE(generation, lastGeneration);
        lastGeneration = generation;
    }
    EXPECT_EQ(kills, 40);
    EXPECT_GT(lastGeneration, 40) << "the helper should have saved many times";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace skrivo
