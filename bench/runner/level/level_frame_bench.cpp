// One frame of the busiest level in play: the curved level with a full stack of 25 pencils
// (five rows), the front row drawing its lines, and every obstacle set off at once (the book
// falling, the stapler sliding in, the glass shattering with its shards in the air). Measured
// per frame: the game's update (everything in World::Step but the physics simulation), the
// physics simulation, building the draw lists, and the draw calls they come to.
//
//   taskset -c 2 build/<dir>/bench/runner/level/runner_level_frame_bench   (from the repository root)

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <memory>

#include "app/boot/game_boot.h"
#include "game_flow/level_loader.h"
#include "platform/assets/asset_catalog.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/base_object_with_animation.h"
#include "runner/obstacles/glass.h"
#include "runner/player/player_controller.h"

namespace skrivo {
namespace {

// CPU time of this thread: what the frame costs the core it runs on, whatever else the machine does.
struct Clock {
    using time_point = std::chrono::duration<double>;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
    }
};
constexpr float Frame = 1.0f / 60.0f;
constexpr platform::Vec2 Screen{540, 960};

// Brackets the physics systems' fixed steps: the first probe runs before them, the second after.
struct PhysicsProbe : platform::IWorldSystem {
    Clock::time_point started;
    double seconds = 0.0;
    bool closing = false;
    PhysicsProbe* opening = nullptr;
    void OnFixedStep(platform::World&, float) override {
        if (!closing) {
            started = Clock::now();
        } else {
            opening->seconds += (Clock::now() - opening->started).count();
        }
    }
};

class BusyLevel {
public:
    BusyLevel() {
        BootSettings settings;
        settings.preferences = std::make_shared<platform::MemoryPreferences>();
        settings.remoteValues = platform::RemoteConfigSource::FromJson(
            R"({"levels_config_list": [{"level_id": "bench", "repeat_level": true, "sublevel_ids": ["level_3_a"]}]})",
            "bench");
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        boot = std::make_unique<GameBoot>(catalog ? std::move(*catalog) : platform::AssetCatalog{}, "assets",
                                          std::move(settings));
        World().GetInput().SetScreenSize(static_cast<int>(Screen.x), static_cast<int>(Screen.y));
        boot->Start();
        for (int i = 0; i < 600 && Level() == nullptr; ++i) World().Step(Frame);
        level = Level();
        if (level == nullptr || level->Player() == nullptr) return;
        PlayerController* player = level->Player();
        while (player->PencilCount() < 25)
            player->AddStartPen(ColorType::Orange, level->PencilPrefab(), false);
        level->StartMoving();
        for (int i = 0; i < 60; ++i) World().Step(Frame);  // the lines are being drawn
        for (auto* obstacle : level->GetGameObject()->GetComponentsInChildren<BaseObjectWithAnimation>())
            obstacle->PlayAnim();
        for (Glass* glass : level->GetGameObject()->GetComponentsInChildren<Glass>())
            glass->StartSlicing({glass->GetTransform().GetPosition()});
        World().Step(Frame);
        closing.closing = true;
        closing.opening = &opening;
        World().AddSystem(&opening, INT_MIN);
        World().AddSystem(&closing, INT_MAX);
    }
    ~BusyLevel() {
        World().RemoveSystem(&opening);
        World().RemoveSystem(&closing);
    }

    platform::World& World() { return boot->GetWorld(); }
    SkrivoLevelInfo* Level() {
        LevelLoader* loader = boot->Scene().levelLoader;
        auto* shown = loader != nullptr ? dynamic_cast<SkrivoLevelInfo*>(loader->CurrentLevel()) : nullptr;
        return shown != nullptr && shown->Player() != nullptr ? shown : nullptr;
    }

    platform::LogCapture quiet;
    std::unique_ptr<GameBoot> boot;
    SkrivoLevelInfo* level = nullptr;
    PhysicsProbe opening;
    PhysicsProbe closing;
};

// The half second after everything was set off, frame by frame (30 frames a repetition).
void BusiestLevelFrame(benchmark::State& state) {
    BusyLevel busy;
    if (busy.level == nullptr) {
        state.SkipWithError("the level did not show");
        return;
    }
    platform::RenderSystem& render = platform::RenderSystem::Of(busy.World());
    double step = 0.0, lists = 0.0;
    int drawCalls = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        busy.World().Step(Frame);
        const auto t1 = Clock::now();
        const platform::RenderFrame& frame = render.BuildFrame(busy.World(), Screen);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(frame.passes.data());
        step += (t1 - t0).count();
        lists += (t2 - t1).count();
        drawCalls = std::max(drawCalls, render.LastStats().drawCalls);
        state.SetIterationTime((t2 - t0).count());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = (step - busy.opening.seconds) * 1000.0 / frames;
    state.counters["physics_ms"] = busy.opening.seconds * 1000.0 / frames;
    state.counters["draw_lists_ms"] = lists * 1000.0 / frames;
    state.counters["draw_calls_max"] = drawCalls;
    int falling = 0;
    for (auto* body : busy.level->GetGameObject()->GetComponentsInChildren<platform::Rigidbody>())
        falling += !body->IsKinematic() && !body->IsSleeping() ? 1 : 0;
    state.counters["bodies_in_motion"] = falling;
    state.counters["pencils"] = busy.level->Player() != nullptr ? busy.level->Player()->PencilCount() : 0;
}
BENCHMARK(BusiestLevelFrame)
    ->Iterations(30)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skrivo
