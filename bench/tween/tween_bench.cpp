// Tween phase cost: 10,000 running transform tweens per frame, alone and in a frame that also
// updates 10,000 components (the target for both together is 2 ms).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Adds to the local position on every update, so each object's transform is written by its
// component as well as by its tween.
class Drifter : public Component {
protected:
    void Update() override {
        GetTransform().SetLocalPosition(GetTransform().GetLocalPosition() + Vec3{0, 0, 0.001f});
    }
};

// Bobbing, pulsing and spinning like the track's decorations: endless, so they never finish.
void StartTweens(World& world, std::vector<GameObject*>& objects) {
    for (int i = 0; i < kCount; ++i) {
        GameObject* object = world.CreateGameObject("Tweened");
        Transform& transform = object->GetTransform();
        // The remainder shares the objects out almost evenly: 3,334 move, 3,333 scale and 3,333
        // rotate.
        switch (i % 3) {
            case 0:
                // The duration grows with the index, from 0.5 s for the first object to about 10.5
                // s at i = 9999, so the moves do not all turn round in the same frame. The loop
                // count of -1 makes them endless.
                DoLocalMoveY(transform, 1.0f, 0.5f + 0.001f * i)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                DoScale(transform, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                DoLocalRotate(transform, {0, 180, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
                break;
        }
        objects.push_back(object);
    }
}

void BM_TweenPhase10000(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    StartTweens(world, objects);
    TweenEngine& engine = TweenSystem::Of(world);
    // Advances the tween engine alone. World::Step is not called, so component updates stay out of
    // this figure.
    for (auto _ : state) engine.Update(kFrame, kFrame);
    state.counters["tweens"] = static_cast<double>(engine.ActiveCount());
}
BENCHMARK(BM_TweenPhase10000)->Unit(benchmark::kMicrosecond);

void BM_Frame10000ComponentsAnd10000Tweens(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    StartTweens(world, objects);
    for (GameObject* object : objects) object->AddComponent<Drifter>();
    // One frame is run before the timing starts, so work that the world does only on a first step
    // is not measured.
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_Frame10000ComponentsAnd10000Tweens)->Unit(benchmark::kMicrosecond);

// Short tweens started and finished all the time: creation, completion and slot reuse.
void BM_StartAndFinish1000TweensPerFrame(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(world.CreateGameObject("Popper"));
    TweenEngine& engine = TweenSystem::Of(world);
    int completed = 0;
    for (auto _ : state) {
        for (GameObject* object : objects) {
            // The duration equals the time by which the update below advances, so a tween is due
            // to finish in the iteration that started it and the number of running tweens does not
            // build up.
            DoScale(object->GetTransform(), 0.0f, kFrame).OnComplete([&completed] { ++completed; });
        }
        engine.Update(kFrame, kFrame);
    }
    // Uses the count that the callbacks raise, so the compiler cannot drop it as unused.
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_StartAndFinish1000TweensPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
