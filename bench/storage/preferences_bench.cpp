// One preferences write as the game does it: a data model's JSON record or a switch saved
// into the SQLite file (WAL, synchronous=NORMAL), each its own committed transaction.
// A frame must never wait more than a millisecond for one, so the slowest write of a run and
// the share of writes over a millisecond are reported beside the mean.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/backends/desktop/storage/sqlite_preferences.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        // Next to the build, not in /tmp: the temporary folder may be in memory, which would
        // hide the cost of the disk.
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

std::string Record(size_t size) {
    std::string text = "{\n  \"Items\": [\n";
    while (text.size() + 8 < size) text += "    {},\n";
    text += "  ]\n}";
    return text;
}

template <typename Write>
void RunWrites(benchmark::State& state, Write write) {
    BenchFolder folder;
    std::string error;
    auto store = platform::SqlitePreferences::Open(folder.File(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    double slowest = 0;
    int64_t overBudget = 0;
    int64_t index = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        write(*store, index++);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, seconds);
        if (seconds > 1e-3) ++overBudget;
    }
    state.counters["slowest_us"] = slowest * 1e6;
    state.counters["over_1ms_per_10k"] = static_cast<double>(overBudget) * 1e4 / static_cast<double>(index);
}

void BM_SetStringRecord(benchmark::State& state) {
    std::string record = Record(static_cast<size_t>(state.range(0)));
    RunWrites(state, [&](platform::IPreferences& store, int64_t index) {
        // A save always changes the record; SQLite writes an unchanged page more cheaply.
        record[2] = static_cast<char>('a' + index % 26);
        store.SetString(index % 2 ? "Modules.Core.Modules.Scripts.Model.User.User"
                                  : "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel",
                        record);
    });
}
BENCHMARK(BM_SetStringRecord)->Arg(512)->Arg(8 * 1024)->Unit(benchmark::kMicrosecond);

void BM_SetInt(benchmark::State& state) {
    RunWrites(state, [](platform::IPreferences& store, int64_t index) {
        store.SetInt("IsVibroEnabled", static_cast<int>(index & 1));
    });
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
    BenchFolder folder;
    std::string error;
    auto store = platform::SqlitePreferences::Open(folder.File(), error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    store->SetString("Modules.Core.Modules.Scripts.Model.User.User", Record(512));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString("Modules.Core.Modules.Scripts.Model.User.User"));
    }
}
BENCHMARK(BM_GetString)->Unit(benchmark::kMicrosecond);

}  // namespace
