// The physics step of a busy pile, of a runner level along a track, and a ray cast against a
// picture-sized mesh.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// 300 dynamic bodies (boxes, spheres, capsules) raining onto the ground through 100 triggers.
std::unique_ptr<PhysicsWorld> BusyWorld(bool sleeping) {
    auto world = std::make_unique<PhysicsWorld>();
    // The default threshold is kept when sleeping is wanted; zero is set for the run that must
    // keep bodies awake.
    if (!sleeping) world->SetSleepThreshold(0);
    PhysicsShape* ground = world->CreateShape();
    ground->SetBox({}, {60, 1, 60});
    // A box one unit high centred at -0.5 puts the ground's top face at y = 0, the level the other
    // heights are measured from.
    ground->SetPose({0, -0.5f, 0}, {});
    for (int i = 0; i < 100; ++i) {
        PhysicsShape* trigger = world->CreateShape();
        trigger->SetBox({}, {1.2f, 1, 1.2f});
        trigger->SetTrigger(true);
        // Ten by ten grid with a step of 1.3, so boxes 1.2 wide leave gaps of 0.1. For i = 37 the
        // column is 7 and the row 3, giving x = 3.1 and z = -2.1.
        trigger->SetPose({(i % 10) * 1.3f - 6, 0.5f, (i / 10) * 1.3f - 6}, {});
    }
    for (int i = 0; i < 300; ++i) {
        // Fifteen columns by twenty rows, with seven start heights from 0.4 to 3.4 so the pieces
        // do not land together. For i = 100: column 10 gives x = 2.0, row 6 gives z = -2.1, and
        // 100 % 7 = 2 gives y = 1.4.
        float x = (i % 15) * 0.8f - 6, z = (i / 15 % 20) * 0.65f - 6, y = 0.4f + (i % 7) * 0.5f;
        PhysicsBody* body = world->CreateBody({x, y, z}, Quat::Euler(i * 13.0f, i * 7.0f, i * 3.0f));
        PhysicsShape* shape = world->CreateShape(body);
        // The remainder splits the 300 bodies evenly, a hundred of each shape.
        switch (i % 3) {
            case 0: shape->SetBox({}, {0.4f, 0.3f, 0.5f}); break;
            case 1: shape->SetSphere({}, 0.2f); break;
            default: shape->SetCapsule({}, 0.08f, 0.6f, 2); break;
        }
        // Sine and cosine of the same angle give every body a horizontal speed of 1 in a different
        // direction, and the same one on each rebuild.
        body->SetVelocity({std::sin(i * 1.0f), 0, std::cos(i * 1.0f)});
    }
    return world;
}

void StepBusyWorld(benchmark::State& state, bool sleeping) {
    std::unique_ptr<PhysicsWorld> world;
    int steps = 0;
    size_t pairs = 0, events = 0;
    for (auto _ : state) {
        // The first iteration has no world yet; later ones rebuild after 150 measured steps,
        // before the pile has come to rest for good. With the 20 untimed steps, the measured ones
        // are steps 21 to 170 of each world.
        if (!world || steps == 150) {
            state.PauseTiming();
            world = BusyWorld(sleeping);
            // Skip the first free fall: measure while the bodies land, pile up and slide.
            for (int i = 0; i < 20; ++i) world->Step();
            steps = 0;
            state.ResumeTiming();
        }
        world->Step();
        ++steps;
        pairs += world->ContactPairCount();
        events += world->Events().size();
    }
    // kAvgIterations divides the sum by the iteration count, so the report shows pairs per step
    // however many steps were run.
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_Step300Dynamic100Triggers(benchmark::State& state) { StepBusyWorld(state, true); }
void BM_Step300Dynamic100TriggersNoSleep(benchmark::State& state) { StepBusyWorld(state, false); }
BENCHMARK(BM_Step300Dynamic100Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step300Dynamic100TriggersNoSleep)->Unit(benchmark::kMicrosecond);

// Counts the hooks, as game components would react to them.
class ContactCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    // Collisions add their number of contacts while triggers add one per call, so a contact of
    // four points raises the count by 4. Walking the collision this way makes the hook read its
    // argument.
    void OnCollisionEnter(const Collision& c) override { count += c.ContactCount(); }
    void OnCollisionStay(const Collision& c) override { count += c.ContactCount(); }
    long count = 0;
};

// The same level as objects with components: transforms synced in, moved back out, and every
// contact delivered to a component on each side.
std::unique_ptr<World> BusyScene() {
    // Sizes, positions, rotations and velocities repeat those of BusyWorld. Change both together,
    // or the difference between the two timings no longer shows the cost of objects and
    // components.
    auto world = std::make_unique<World>();
    GameObject* ground = world->CreateGameObject("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < 100; ++i) {
        GameObject* trigger = world->CreateGameObject("Trigger");
        trigger->GetTransform().SetPosition({(i % 10) * 1.3f - 6, 0.5f, (i / 10) * 1.3f - 6});
        auto* box = trigger->AddComponent<BoxCollider>();
        box->SetSize({1.2f, 1, 1.2f});
        box->SetTrigger(true);
        // Each trigger and each piece has its own counter, so an overlap between them has a
        // receiver on both sides.
        trigger->AddComponent<ContactCounter>();
    }
    for (int i = 0; i < 300; ++i) {
        GameObject* piece = world->CreateGameObject("Piece");
        piece->GetTransform().SetPosition({(i % 15) * 0.8f - 6, 0.4f + (i % 7) * 0.5f, (i / 15 % 20) * 0.65f - 6});
        piece->GetTransform().SetRotation(Quat::Euler(i * 13.0f, i * 7.0f, i * 3.0f));
        auto* body = piece->AddComponent<Rigidbody>();
        switch (i % 3) {
            case 0: piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.5f}); break;
            case 1: piece->AddComponent<SphereCollider>()->SetRadius(0.2f); break;
            default: {
                auto* capsule = piece->AddComponent<CapsuleCollider>();
                capsule->SetRadius(0.08f);
                capsule->SetHeight(0.6f);
                capsule->SetDirection(2);
            }
        }
        piece->AddComponent<ContactCounter>();
        body->SetVelocity({std::sin(i * 1.0f), 0, std::cos(i * 1.0f)});
    }
    return world;
}

void BM_SceneStep300Dynamic100Triggers(benchmark::State& state) {
    std::unique_ptr<World> world;
    int steps = 0;
    for (auto _ : state) {
        if (!world || steps == 150) {
            state.PauseTiming();
            world = BusyScene();
            // The frame time passed equals the default fixed step, which keeps an iteration
            // comparable with one PhysicsWorld::Step in the benchmark without objects.
            for (int i = 0; i < 20; ++i) world->Step(Time::kDefaultFixedDeltaTime);
            steps = 0;
            state.ResumeTiming();
        }
        world->Step(Time::kDefaultFixedDeltaTime);
        ++steps;
    }
}
BENCHMARK(BM_SceneStep300Dynamic100Triggers)->Unit(benchmark::kMicrosecond);

// A runner level: a long track of fixed floor, walls, obstacles and trigger gates, pencils
// lying on it as still kinematic trigger bodies, a few dynamic props asleep on the floor, and
// the runner carrying rows of pencils (kinematic triggers moved every step) down the track.
struct TrackPiece {
    // The kind decides both body and trigger flag in the two builders: Fixed and FixedTrigger get
    // no body, StillPencil a kinematic one and Prop a dynamic one, while FixedTrigger and
    // StillPencil are triggers.
    enum Kind { Fixed, FixedTrigger, StillPencil, Prop } kind;
    Vec3 position, size;
};

// Segment centres run from z = 0 to 396, so the floor ends at z = 398. The distance covered in
// kStepsPerRun steps at kRunSpeed has to stay below that.
constexpr int kTrackSegments = 100;
constexpr float kSegmentLength = 4.0f;
constexpr int kCarried = 30;
constexpr float kRunSpeed = 8.0f;

// Single source of the layout for both track benchmarks, which keeps their pieces identical. A
// hundred segments give 300 floor and wall boxes, 20 gates, 50 obstacles, 10 props and 200 lying
// pencils, 580 pieces in all.
std::vector<TrackPiece> TrackLayout() {
    std::vector<TrackPiece> pieces;
    for (int i = 0; i < kTrackSegments; ++i) {
        float z = i * kSegmentLength;
        pieces.push_back({TrackPiece::Fixed, {0, -0.25f, z}, {6, 0.5f, kSegmentLength}});
        pieces.push_back({TrackPiece::Fixed, {-3.2f, 0.5f, z}, {0.3f, 1, kSegmentLength}});
        pieces.push_back({TrackPiece::Fixed, {3.2f, 0.5f, z}, {0.3f, 1, kSegmentLength}});
        if (i % 5 == 2) pieces.push_back({TrackPiece::FixedTrigger, {0, 1, z}, {6, 2, 0.5f}});
        // Odd segments only, cycling through three lanes: i = 1 gives x = 0, i = 3 gives -1.8 and
        // i = 5 gives 1.8.
        if (i % 2 == 1) pieces.push_back({TrackPiece::Fixed, {(i % 3 - 1) * 1.8f, 0.4f, z}, {1.2f, 0.8f, 0.6f}});
        // Half of the 0.6 height equals y = 0.3, so the prop starts exactly on the floor's top at
        // 0 instead of falling onto it. The offset of 1 along z keeps it clear of the obstacle in
        // the same segment.
        if (i % 10 == 5) pieces.push_back({TrackPiece::Prop, {1.5f, 0.3f, z + 1}, {0.6f, 0.6f, 0.6f}});
        for (int k = 0; k < 2; ++k) {
            pieces.push_back({TrackPiece::StillPencil, {(k - 0.5f) * 2.4f, 0.1f, z + 1.5f}, {0.15f, 0.15f, 0.9f}});
        }
    }
    return pieces;
}

// Where the runner's carried pencils are after `step` steps: rows of five behind the runner.
Vec3 CarriedPosition(int index, int step) {
    // Computed from the step number instead of being added up, so rounding errors do not
    // accumulate. At step 0, index 7 is in the second row, middle column: x = 0 and z = 2 - 0.35 =
    // 1.65.
    float z = 2.0f + step * PhysicsWorld::kFixedStep * kRunSpeed - (index / 5) * 0.35f;
    return {(index % 5 - 2) * 0.3f, 0.6f, z};
}

// The world owns the bodies; carried only points at them and is valid as long as that world. Since
// the world sits behind a unique_ptr, moving the struct leaves those pointers good.
struct TrackWorld {
    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
    std::vector<PhysicsBody*> carried;
};

TrackWorld MakeTrackWorld() {
    TrackWorld track;
    PhysicsWorld& world = *track.world;
    for (const TrackPiece& piece : TrackLayout()) {
        // Stays null for fixed pieces, whose shape then stands in the world without a body.
        PhysicsBody* body = nullptr;
        if (piece.kind == TrackPiece::StillPencil || piece.kind == TrackPiece::Prop) {
            body = world.CreateBody(piece.position);
            body->SetKinematic(piece.kind == TrackPiece::StillPencil);
        }
        PhysicsShape* shape = world.CreateShape(body);
        shape->SetBox({}, piece.size);
        shape->SetTrigger(piece.kind == TrackPiece::FixedTrigger || piece.kind == TrackPiece::StillPencil);
        // A shape on a body is placed by the body's position; one without a body needs its own
        // pose, or it would stay at the origin.
        if (!body) shape->SetPose(piece.position, {});
    }
    for (int i = 0; i < kCarried; ++i) {
        PhysicsBody* body = world.CreateBody(CarriedPosition(i, 0));
        body->SetKinematic(true);
        PhysicsShape* shape = world.CreateShape(body);
        shape->SetBox({}, {0.15f, 0.15f, 0.9f});
        shape->SetTrigger(true);
        track.carried.push_back(body);
    }
    return track;
}

// Each run covers a stretch of the track; the world is rebuilt (untimed) before the runner
// reaches its end.
constexpr int kStepsPerRun = 1500;
// These steps count towards kStepsPerRun, so each world gives 1500 - 10 = 1490 timed iterations
// before it is rebuilt.
constexpr int kWarmUpSteps = 10;

void BM_StepTrackLevel(benchmark::State& state) {
    TrackWorld track;
    // Starting at the limit makes the first iteration build the world, so the loop needs no
    // separate check for an empty track.
    int step = kStepsPerRun;
    size_t pairs = 0, events = 0;
    for (auto _ : state) {
        if (step == kStepsPerRun) {
            state.PauseTiming();
            track = MakeTrackWorld();
            // Uses the outer step as its counter, which leaves it at kWarmUpSteps for the measured
            // part to go on from.
            for (step = 0; step < kWarmUpSteps; ++step) track.world->Step();
            state.ResumeTiming();
        }
        ++step;
        // The step number is raised first, so the targets are the places the pencils should have
        // when this step ends. They have to be set before Step for it to take them into account.
        for (int i = 0; i < kCarried; ++i) track.carried[static_cast<size_t>(i)]->MovePosition(CarriedPosition(i, step));
        track.world->Step();
        pairs += track.world->ContactPairCount();
        events += track.world->Events().size();
    }
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepTrackLevel)->Unit(benchmark::kMicrosecond);

// The same level as objects: every collider synced each step, the carried pencils moved by
// their transforms, and the trigger hooks delivered to a component on each side.
struct TrackScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    // Points into objects owned by world, so the two are replaced together when a new scene is
    // assigned.
    std::vector<Transform*> carried;
};

TrackScene MakeTrackScene() {
    TrackScene track;
    World& world = *track.world;
    // Builds what all pieces share and returns the object, so that callers add a Rigidbody only
    // where the piece needs one. The counter on every box gives each side of a contact a receiver.
    auto addBox = [&world](Vec3 position, Vec3 size, bool trigger) {
        GameObject* object = world.CreateGameObject("Piece");
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        object->AddComponent<ContactCounter>();
        return object;
    };
    for (const TrackPiece& piece : TrackLayout()) {
        GameObject* object = addBox(piece.position, piece.size,
                                    piece.kind == TrackPiece::FixedTrigger || piece.kind == TrackPiece::StillPencil);
        if (piece.kind == TrackPiece::StillPencil || piece.kind == TrackPiece::Prop) {
            // Kinematic for lying pencils, dynamic for props; the other kinds keep a collider
            // alone, matching the pieces without a body in MakeTrackWorld.
            object->AddComponent<Rigidbody>()->SetKinematic(piece.kind == TrackPiece::StillPencil);
        }
    }
    for (int i = 0; i < kCarried; ++i) {
        GameObject* object = addBox(CarriedPosition(i, 0), {0.15f, 0.15f, 0.9f}, true);
        object->AddComponent<Rigidbody>()->SetKinematic(true);
        track.carried.push_back(&object->GetTransform());
    }
    return track;
}

void BM_SceneStepTrackLevel(benchmark::State& state) {
    TrackScene track;
    int step = kStepsPerRun;
    for (auto _ : state) {
        if (step == kStepsPerRun) {
            state.PauseTiming();
            track = MakeTrackScene();
            for (step = 0; step < kWarmUpSteps; ++step) track.world->Step(Time::kDefaultFixedDeltaTime);
            state.ResumeTiming();
        }
        ++step;
        // Writes the transform and not the body, so the move reaches physics through the scene's
        // own synchronisation, whose cost is part of what is measured here.
        for (int i = 0; i < kCarried; ++i) track.carried[static_cast<size_t>(i)]->SetPosition(CarriedPosition(i, step));
        track.world->Step(Time::kDefaultFixedDeltaTime);
    }
}
BENCHMARK(BM_SceneStepTrackLevel)->Unit(benchmark::kMicrosecond);

// A wavy 100 x 100 grid of quads: 20,000 triangles with texture coordinates.
std::shared_ptr<const TriangleMesh> PictureMesh() {
    MeshData data;
    const int n = 100;
    // Both loops include n: 100 quads need 101 points a side, 10,201 in all. Points 0.05 apart
    // make a sheet 5 units wide and high, and the wave stays within 0.1 of its plane.
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float x = i * 0.05f, y = j * 0.05f;
            data.positions.push_back({x, y, 0.1f * std::sin(x * 3) * std::cos(y * 2)});
            data.uvs.push_back({static_cast<float>(i) / n, static_cast<float>(j) / n});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // A row holds n + 1 points, so a + n + 1 is the point one row up. For j = 2, i = 3: a
            // = 205, and the quad splits along the diagonal 205 to 307 into (205, 307, 206) and
            // (205, 306, 307), both wound the same way.
            uint32_t a = static_cast<uint32_t>(j * (n + 1) + i);
            data.indices.insert(data.indices.end(), {a, a + n + 2, a + 1, a, a + n + 1, a + n + 2});
        }
    }
    return TriangleMesh::Create(data);
}

void BM_RaycastMesh20kTriangles(benchmark::State& state) {
    PhysicsWorld world;
    PhysicsShape* picture = world.CreateShape();
    picture->SetMesh(PictureMesh(), false);
    // The mesh starts at its own corner, so shifting by half its 5 units brings it in front of the
    // ray origin at depth 10; the turn keeps it from facing the rays squarely.
    picture->SetPose({-2.5f, -2.5f, 10}, Quat::AngleAxis(10, Vec3::Up()));
    // A fixed seed repeats the same sequence of rays in each run, which keeps timings and hit
    // ratio comparable.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^24
        // therefore gives values from 0 up to but not including 1, with no rounding up to 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int hits = 0;
    for (auto _ : state) {
        // Maps each number onto the sheet's extent, from -2.5 to 2.5: 0.75 becomes 1.25. Braces
        // fix the evaluation order, so x takes the first number and y the second.
        Vec3 target{next() * 5 - 2.5f, next() * 5 - 2.5f, 10};
        Ray ray{{0, 0, 0}, target.Normalized()};
        ShapeHit hit;
        hits += world.Raycast(ray, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastMesh20kTriangles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
