// Saves the User and game records in an endless loop, step after step, into the SQLite store
// of the folder given as its argument; it continues from the generation it finds. Killed at
// a random moment by save_kill_test.

#include <cstdio>
#include <iostream>

#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "platform/core/log.h"
#include "save_loop.h"

int main(int argc, char** argv) {
    using namespace skrivo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop_helper DATA_DIR\n");
        return 2;
    }
    std::string error;
    std::shared_ptr<platform::IPreferences> prefs = platform::SqlitePreferences::Open(
        std::filesystem::path(argv[1]) / platform::SqlitePreferences::FileName, error);
    if (!prefs) {
        std::fprintf(stderr, "cannot open the store: %s\n", error.c_str());
        return 3;
    }
    testing::StartUp run(prefs);
    if (!run.LoadAll()) {
        return 4;
    }
    int generation = 0;
    const std::string problem = testing::CheckGeneration(run, generation);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 5;
    }
    // A kill between the two saves of a step left the game record one step behind: finish
    // that step first, or the next kill in the same place would leave it two behind.
    if (run.gameData->Data().KeysCount != generation) {
        testing::ApplyGameStep(run, generation);
        run.gameData->Save();
    }
    std::cout << "from " << generation << std::endl;
    for (int n = generation + 1;; ++n) {
        testing::ApplyStep(run, n);
        run.user->Save();
        run.gameData->Save();
    }
}
