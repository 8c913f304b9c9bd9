// The frame loop under load: many live components, many waiting routines.

#include <benchmark/benchmark.h>

#include "platform/scene/world.h"

namespace {

using namespace platform;

// Moves its object a little every frame, like a pencil following the runner.
class Mover : public Component {
public:
    float travelled = 0;

protected:
    void Update() override {
        const float dt = GetWorld().GetTime().DeltaTime();
        travelled += dt;
        Transform& t = GetTransform();
        t.SetLocalPosition(t.GetLocalPosition() + Vec3{0.06f, 0, 0.6f} * dt);
        t.SetLocalRotation(t.GetLocalRotation() * kSpin);
    }

private:
    static inline const Quat kSpin = Quat::Euler(0, 0.5f, 0);
};

// The frame loop's own cost: 10,000 components whose hooks do nothing.
class Idle : public Component {
protected:
    void Update() override {}
};

void BM_Frame10kIdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateGameObject("idle")->AddComponent<Idle>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame10kIdleComponents)->Unit(benchmark::kMicrosecond);

// 10,000 components on 1,000 parents of 10 children each; every child moves and reads its
// world position, so the cached world values are recomputed for each of them every frame.
class Reader : public Component {
public:
    float sum = 0;

protected:
    void LateUpdate() override { sum += GetTransform().GetPosition().x; }
};

void BM_Frame10kComponents(benchmark::State& state) {
    World world;
    const int parents = 1000;
    for (int p = 0; p < parents; ++p) {
        GameObject* parent = world.CreateGameObject("row");
        for (int c = 0; c < 9; ++c) {
            GameObject* child = world.CreateGameObject("pencil", &parent->GetTransform());
            child->AddComponent<Mover>();
        }
        parent->AddComponent<Mover>();
    }
    world.Step(1.0f / 60.0f);  // Awake and Start out of the way
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["components"] = 10000;
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

void BM_Frame10kComponentsWithWorldReads(benchmark::State& state) {
    World world;
    for (int p = 0; p < 1000; ++p) {
        GameObject* parent = world.CreateGameObject("row");
        parent->AddComponent<Mover>();
        for (int c = 0; c < 4; ++c) {
            GameObject* child = world.CreateGameObject("pencil", &parent->GetTransform());
            child->AddComponent<Mover>();
            child->AddComponent<Reader>();
        }
        parent->AddComponent<Reader>();
    }
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame10kComponentsWithWorldReads)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
public:
    int64_t resumed = 0;
    Routine Loop() {
        for (;;) {
            ++resumed;
            co_await NextFrame();
        }
    }
};

void BM_Frame10kRoutines(benchmark::State& state) {
    World world;
    Waiter* w = world.CreateGameObject("waiter")->AddComponent<Waiter>();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 10000; ++i) handles.push_back(w->StartRoutine(w->Loop()));
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(w->resumed);
}
BENCHMARK(BM_Frame10kRoutines)->Unit(benchmark::kMicrosecond);

// Routines written as steps: every frame each of 1000 routines runs a child routine that
// itself runs a child, and both end at once. Control passes to a child and back to its
// parent four times per routine and frame.
class Stepper : public Component {
public:
    int64_t steps = 0;
    Routine Leaf() {
        ++steps;
        co_return;
    }
    Routine Step() { co_await Leaf(); }
    Routine Loop() {
        for (;;) {
            co_await Step();
            co_await NextFrame();
        }
    }
};

void BM_Frame1kRoutinesWithNestedSteps(benchmark::State& state) {
    World world;
    Stepper* s = world.CreateGameObject("stepper")->AddComponent<Stepper>();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 1000; ++i) handles.push_back(s->StartRoutine(s->Loop()));
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(s->steps);
}
BENCHMARK(BM_Frame1kRoutinesWithNestedSteps)->Unit(benchmark::kMicrosecond);

// Routines that wait for seconds are checked but not resumed most frames.
class Sleeper : public Component {
public:
    Routine Loop(float seconds) {
        for (;;) co_await WaitForSeconds(seconds);
    }
};

void BM_Frame10kSleepingRoutines(benchmark::State& state) {
    World world;
    Sleeper* s = world.CreateGameObject("sleeper")->AddComponent<Sleeper>();
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 10000; ++i)
        handles.push_back(s->StartRoutine(s->Loop(1.0f + static_cast<float>(i % 100) * 0.01f)));
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame10kSleepingRoutines)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects every frame, as pickups and effects come and go.
void BM_CreateAndDestroy100PerFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 5000; ++i) world.CreateGameObject("static")->AddComponent<Mover>();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            GameObject* o = world.CreateGameObject("fx");
            o->AddComponent<Mover>();
            world.Destroy(o);
        }
        world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CreateAndDestroy100PerFrame)->Unit(benchmark::kMicrosecond);

// A level as the game has it while running: about 2,500 components of which only a few dozen
// do per-frame work (the rest are renderers, colliders and the like, and a few hundred sit
// under inactive objects such as hidden panels); every frame the contact code asks 200
// pencils, four levels deep, whether they are being destroyed.
class Quiet : public Component {};

class PencilProbe : public Component {
public:
    std::vector<GameObject*> pencils;
    int destroyed = 0;

protected:
    void FixedUpdate() override {
        for (GameObject* p : pencils) destroyed += p->IsDestroyed() ? 1 : 0;
    }
};

void BM_FrameLevelLikeMix(benchmark::State& state) {
    World world;
    GameObject* hidden = world.CreateGameObject("hidden panels");
    hidden->SetActive(false);
    for (int i = 0; i < 700; ++i) world.CreateGameObject("panel part", &hidden->GetTransform())->AddComponent<Quiet>();
    PencilProbe* probe = world.CreateGameObject("contacts")->AddComponent<PencilProbe>();
    for (int row = 0; row < 40; ++row) {
        GameObject* rowObject = world.CreateGameObject("row");
        rowObject->AddComponent<Mover>();
        for (int p = 0; p < 5; ++p) {
            GameObject* holder = world.CreateGameObject("holder", &rowObject->GetTransform());
            GameObject* body = world.CreateGameObject("body", &holder->GetTransform());
            GameObject* pencil = world.CreateGameObject("pencil", &body->GetTransform());
            for (int c = 0; c < 8; ++c) pencil->AddComponent<Quiet>();
            probe->pencils.push_back(pencil);
        }
    }
    while (world.ObjectCount() < 1500) world.CreateGameObject("scenery")->AddComponent<Quiet>();
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(probe->destroyed);
}
BENCHMARK(BM_FrameLevelLikeMix)->Unit(benchmark::kMicrosecond);

}  // namespace
