// One room frame with ten visitors walking between the pictures: the frame's update (the
// visitors' routines, their animators and their navigation agents) and the draw lists of the
// room camera, on one core. Run pinned: taskset -c 3 build/release/bench/meta_room/visitors_bench

#include <benchmark/benchmark.h>

#include "meta_room/visitors/visitors_world.h"
#include "platform/render/render_system.h"

namespace skrivo {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr platform::Vec2 Screen{540, 960};

// Eight finished pictures bring ten visitors (8 + 3 - 1), with three points a picture.
struct TenVisitors {
    testing::VisitorsWorld room;
    TenVisitors() {
        testing::RoomLayout layout;
        layout.pictures = 8;
        layout.progressId = 8;
        room.Build(layout);
        room.AddView();
        room.Show();
        room.world.GetInput().SetScreenSize(Screen.x, Screen.y);
        // Past the first placements: most are walking or about to.
        room.Step(4.0f);
    }
    const platform::RenderFrame& Draw() { return platform::RenderSystem::Of(room.world).BuildFrame(room.world, Screen); }
};

void Report(benchmark::State& state, TenVisitors& scene) {
    const platform::RenderStats& stats = platform::RenderSystem::Of(scene.room.world).LastStats();
    state.counters["visitors"] = static_cast<double>(scene.room.visitors->Visitors().size());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["renderers"] = stats.renderers;
}

void BM_VisitorsRoomFrame(benchmark::State& state) {
    TenVisitors scene;
    for (auto _ : state) {
        scene.room.world.Step(FrameSeconds);
        benchmark::DoNotOptimize(scene.Draw().passes.size());
    }
    Report(state, scene);
}
BENCHMARK(BM_VisitorsRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_VisitorsUpdateAndNavigation(benchmark::State& state) {
    TenVisitors scene;
    for (auto _ : state) scene.room.world.Step(FrameSeconds);
    scene.Draw();
    Report(state, scene);
}
BENCHMARK(BM_VisitorsUpdateAndNavigation)->Unit(benchmark::kMicrosecond);

void BM_VisitorsDrawLists(benchmark::State& state) {
    TenVisitors scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.room.world.Step(FrameSeconds);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.Draw().passes.size());
    }
    Report(state, scene);
}
BENCHMARK(BM_VisitorsDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skrivo
