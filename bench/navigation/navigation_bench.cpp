// Path searches across a room-sized floor (cells of a quarter unit) with pillars and a long
// wall, as visitors ask for them; and the unreachable case, which explores the whole floor.
#include <benchmark/benchmark.h>

#include "platform/navigation/nav_grid.h"

using namespace platform;

namespace {

NavGrid MakeRoom(int cells) {
    const float size = static_cast<float>(cells) * 0.25f;
    NavGrid grid({0, 0}, cells, cells, 0.25f);
    grid.BlockRect({0, size * 0.5f}, {size * 0.8f, size * 0.5f + 0.5f});
    for (int i = 1; i < 5; ++i) {
        grid.BlockCircle({size * 0.2f * static_cast<float>(i), size * 0.25f}, 0.6f);
        grid.BlockCircle({size * 0.2f * static_cast<float>(i), size * 0.75f}, 0.6f);
    }
    grid.Erode(0.3f);
    return grid;
}

}  // namespace

static void BM_FindPath(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    NavGrid grid = MakeRoom(cells);
    const float size = static_cast<float>(cells) * 0.25f;
    for (auto _ : state) {
        NavPath path = grid.FindPath({0.5f, 0, 0.5f}, {0.5f, 0, size - 0.5f});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_FindPath)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

static void BM_FindPathUnreachable(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    NavGrid grid = MakeRoom(cells);
    const float size = static_cast<float>(cells) * 0.25f;
    grid.BlockRect({size - 2.0f, size - 2.0f}, {size, size - 1.5f});
    grid.BlockRect({size - 2.0f, size - 2.0f}, {size - 1.5f, size});
    for (auto _ : state) {
        NavPath path = grid.FindPath({0.5f, 0, 0.5f}, {size - 0.5f, 0, size - 0.5f});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_FindPathUnreachable)->Arg(80)->Unit(benchmark::kMicrosecond);
