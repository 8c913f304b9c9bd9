// Headless start-up, from an empty save to the menu: the configurations, the preloaded
// interface, the runner's and the pictures' assets and the first level. Measured per boot in
// thread CPU time, with the textures decoded as they load (the drawing runs' way) and on first
// use (the headless runs' way: only the masks the colouring reads are ever decoded).
//
//   taskset -c 2 build/<dir>/bench/startup/headless_boot_bench   (from the repository root)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "app/boot/game_boot.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"

namespace skrivo {
namespace {

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

constexpr int kMaximumBootFrames = 600;

void BootToMenu(benchmark::State& state) {
    const auto decoding = static_cast<platform::TextureDecoding>(state.range(0));
    auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
    if (!catalog) {
        state.SkipWithError("no assets/catalog.json: run from the repository root");
        return;
    }
    platform::LogCapture quiet;
    for (auto _ : state) {
        const double started = ThreadSeconds();
        BootSettings settings;
        settings.preferences = std::make_shared<platform::MemoryPreferences>();
        settings.useLoadingScreens = false;
        settings.textureDecoding = decoding;
        GameBoot boot(*catalog, "assets", std::move(settings));
        boot.Start();
        int frame = 0;
        auto inMenu = [&boot] {
            const auto& entered = boot.EnteredStates();
            return std::find(entered.begin(), entered.end(), "SkrivoMenuState") != entered.end();
        };
        for (; frame < kMaximumBootFrames && !inMenu(); ++frame)
            boot.GetWorld().Step(platform::kSteppedFrameSeconds);
        state.SetIterationTime(ThreadSeconds() - started);
        if (frame == kMaximumBootFrames) {
            state.SkipWithError("the menu was not reached");
            return;
        }
    }
}

BENCHMARK(BootToMenu)
    ->ArgName("decode_on_first_use")
    ->Arg(static_cast<int>(platform::TextureDecoding::OnLoad))
    ->Arg(static_cast<int>(platform::TextureDecoding::OnFirstUse))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace skrivo
