// Start-up loading of every saved record, and saving the User record, as the game does them:
// through the data models, the load and save commands and the storage, over the SQLite file
// (WAL, synchronous=NORMAL) or memory. The records are those of a player well into the game:
// thirty skins, colouring progress of a ten-part picture. Target: all records loaded in 5 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "platform/storage/memory_preferences.h"
#include "player_data/start_up.h"
#include "runner/game_data/pencil_item.h"

namespace {

using skrivo::testing::StartUp;

class BenchFolder {
public:
    BenchFolder() {
        // Next to the build, not in /tmp, which may be in memory.
        std::string pattern = (std::filesystem::current_path() / "skrivo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::filesystem::path File() const { return m_path / platform::SqlitePreferences::FileName; }

private:
    std::filesystem::path m_path;
};

// Fills the store with the records of a seasoned player.
void WritePlayedRecords(const std::shared_ptr<platform::IPreferences>& store) {
    StartUp run(store);
    run.LoadAll();
    run.user->SetCoinsCount(123456.0);
    for (int i = 0; i < 30; ++i) {
        run.user->AddItem(std::make_shared<skrivo::PencilItem>("pencil_skin_" + std::to_string(i),
                                                               static_cast<skrivo::ColorType>(1 + i % 9)));
    }
    run.user->Data().CurrentLevelIndex.SetValue(57);
    run.user->Save();
    auto& game = run.gameData->Data();
    game.Progress = skrivo::GameData::ColoringProgress{};
    game.Progress->Id = 12;
    for (int part = 0; part < 10; ++part) {
        game.Progress->Parts.push_back({std::vector<int32_t>{0, -1, 2, -1, 4}});
    }
    game.LastIncomeCollectedTime = platform::DateTime::Now();
    run.gameData->Save();
    run.shop->Data().UnlockedItems = {"frame_1", "frame_2", "decor_3"};
    run.shop->Save();
}

std::shared_ptr<platform::IPreferences> OpenSqlite(const BenchFolder& folder) {
    std::string error;
    return std::shared_ptr<platform::IPreferences>(platform::SqlitePreferences::Open(folder.File(), error));
}

void BM_LoadAllRecordsAtStartUp_Sqlite(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenSqlite(folder);
    if (!store) {
        state.SkipWithError("cannot open the SQLite store");
        return;
    }
    WritePlayedRecords(store);
    for (auto _ : state) {
        StartUp run(store);  // the bindings of the start-up, as every run makes them
        benchmark::DoNotOptimize(run.LoadAll());
    }
}
BENCHMARK(BM_LoadAllRecordsAtStartUp_Sqlite)->Unit(benchmark::kMicrosecond);

void BM_LoadAllRecordsAtStartUp_Memory(benchmark::State& state) {
    auto store = std::make_shared<platform::MemoryPreferences>();
    WritePlayedRecords(store);
    for (auto _ : state) {
        StartUp run(store);
        benchmark::DoNotOptimize(run.LoadAll());
    }
}
BENCHMARK(BM_LoadAllRecordsAtStartUp_Memory)->Unit(benchmark::kMicrosecond);

void BM_SaveUserRecord_Sqlite(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenSqlite(folder);
    if (!store) {
        state.SkipWithError("cannot open the SQLite store");
        return;
    }
    WritePlayedRecords(store);
    StartUp run(store);
    run.LoadAll();
    double coins = 0;
    for (auto _ : state) {
        run.user->SetCoinsCount(coins += 1.0);
        benchmark::DoNotOptimize(run.user->Save());
    }
}
BENCHMARK(BM_SaveUserRecord_Sqlite)->Unit(benchmark::kMicrosecond);

void BM_SaveUserRecord_Memory(benchmark::State& state) {
    auto store = std::make_shared<platform::MemoryPreferences>();
    WritePlayedRecords(store);
    StartUp run(store);
    run.LoadAll();
    double coins = 0;
    for (auto _ : state) {
        run.user->SetCoinsCount(coins += 1.0);
        benchmark::DoNotOptimize(run.user->Save());
    }
}
BENCHMARK(BM_SaveUserRecord_Memory)->Unit(benchmark::kMicrosecond);

}  // namespace
