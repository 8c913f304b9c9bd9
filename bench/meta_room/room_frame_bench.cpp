// One frame of the gallery in the menu: both rooms built, six finished pictures on the walls,
// the meta panel and the coins panel shown. Measured per frame: the game's update (World::Step)
// and building the draw lists, and the draw calls they come to.
//
//   taskset -c 2 build/<dir>/bench/meta_room/meta_room_frame_bench   (from the repository root)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "app/boot/game_boot.h"
#include "meta_room/meta_panel/meta_game_panel.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "runner/game_data/game_data.h"

namespace skrivo {
namespace {

// CPU time of this thread: what the frame costs the core it runs on, whatever else the machine does.
struct RoomBenchClock {
    static double Now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};
constexpr float kRoomBenchFrame = 1.0f / 60.0f;
constexpr platform::Vec2 kRoomBenchScreen{540, 960};

std::unique_ptr<GameBoot> BootRoom(const std::shared_ptr<platform::MemoryPreferences>& save) {
    auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
    BootSettings settings;
    settings.preferences = save;
    auto boot = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{}, "assets",
                                           std::move(settings));
    boot->GetWorld().GetInput().SetScreenSize(static_cast<int>(kRoomBenchScreen.x),
                                              static_cast<int>(kRoomBenchScreen.y));
    boot->Start();
    return boot;
}

class GalleryInMenu {
public:
    GalleryInMenu() {
        auto save = std::make_shared<platform::MemoryPreferences>();
        {
            auto first = BootRoom(save);
            for (int i = 0; i < 600 && first->CurrentState() != "SkrivoMenuState"; ++i)
                first->GetWorld().Step(kRoomBenchFrame);
            auto gameData = first->ProjectContainer()->Resolve<GameDataModel>();
            gameData->Data().Progress = GameData::ColoringProgress{6, {}};
            gameData->Data().LastUnlockPictureId = -1;
            gameData->Save();
        }
        boot = BootRoom(save);
        for (int i = 0; i < 900 && !Shown(); ++i) World().Step(kRoomBenchFrame);
        for (int i = 0; i < 90; ++i) World().Step(kRoomBenchFrame);  // the panels have settled
    }

    platform::World& World() { return boot->GetWorld(); }
    bool Shown() {
        auto* panel = World().FindObjectOfType<MetaGamePanel>();
        return panel != nullptr && panel->State() == UIPanel::PanelState::Show;
    }

    platform::LogCapture quiet;
    std::unique_ptr<GameBoot> boot;
};

void GalleryFrame(benchmark::State& state) {
    GalleryInMenu gallery;
    if (!gallery.Shown()) {
        state.SkipWithError("the gallery did not show");
        return;
    }
    platform::RenderSystem& render = platform::RenderSystem::Of(gallery.World());
    double step = 0.0, lists = 0.0;
    int drawCalls = 0;
    for (auto _ : state) {
        const double t0 = RoomBenchClock::Now();
        gallery.World().Step(kRoomBenchFrame);
        const double t1 = RoomBenchClock::Now();
        const platform::RenderFrame& frame = render.BuildFrame(gallery.World(), kRoomBenchScreen);
        const double t2 = RoomBenchClock::Now();
        benchmark::DoNotOptimize(frame.passes.data());
        step += t1 - t0;
        lists += t2 - t1;
        drawCalls = std::max(drawCalls, render.LastStats().drawCalls);
        state.SetIterationTime(t2 - t0);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = step * 1000.0 / frames;
    state.counters["draw_lists_ms"] = lists * 1000.0 / frames;
    state.counters["draw_calls_max"] = drawCalls;
}
BENCHMARK(GalleryFrame)
    ->Iterations(60)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skrivo
