#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "physics_test_util.h"
#include "platform/physics/broad_phase.h"

namespace platform {
namespace {

using physics_detail::BroadPhase;
using physics_detail::BroadPhaseEntry;
using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// The pairs a sweep over everything finds, as shape ids (lower first).
PairSet BruteForce(const std::vector<BroadPhaseEntry>& entries) {
    PairSet out;
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            const BroadPhaseEntry& a = entries[i];
            const BroadPhaseEntry& b = entries[j];
            if (a.body == b.body) continue;
            if (b.min.x > a.max.x || a.min.x > b.max.x || b.min.y > a.max.y || a.min.y > b.max.y ||
                b.min.z > a.max.z || a.min.z > b.max.z)
                continue;
            out.insert({std::min(a.id, b.id), std::max(a.id, b.id)});
        }
    }
    return out;
}

PairSet Found(BroadPhase& broad) {
    const std::vector<BroadPhaseEntry>& entries = broad.Entries();
    PairSet out;
    auto add = [&](uint32_t a, uint32_t b) {
        auto key = std::make_pair(std::min(entries[a].id, entries[b].id), std::max(entries[a].id, entries[b].id));
        EXPECT_TRUE(out.insert(key).second) << "pair " << key.first << "-" << key.second << " found twice";
    };
    for (const BroadPhase::RestingPair& p : broad.RestingPairs()) {
        const uint32_t a = broad.EntryOf(p.a), b = broad.EntryOf(p.b);
        if (a != BroadPhase::kNone && b != BroadPhase::kNone) add(a, b);
    }
    for (const BroadPhase::Pair& p : broad.MovingPairs()) add(p.a, p.b);
    return out;
}

// A track of fixed pieces and still bodies, a floor under all of it, and shapes that move,
// stop, change bodies, leave and come back, step after step. Every step the broad phase must
// find exactly what a sweep over everything finds, each pair once.
TEST(BroadPhaseTest, FindsWhatASweepOverEverythingFindsWhileShapesMoveRestAndLeave) {
    PhysicsWorld world;
    std::vector<PhysicsShape*> shapes;
    for (int i = 0; i < 160; ++i) shapes.push_back(world.CreateShape());
    std::vector<PhysicsBody*> bodies{nullptr};
    for (int i = 0; i < 12; ++i) bodies.push_back(world.CreateBody());

    struct State {
        Vec3 min, max;
        size_t body;
        bool present = true;
    };
    std::vector<State> states;
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (size_t i = 0; i < shapes.size(); ++i) {
        float z = static_cast<float>(i) * 0.5f;
        Vec3 size(0.4f + next(5) * 0.3f, 0.5f, 0.4f + next(7) * 0.4f);
        Vec3 at(static_cast<float>(next(5)) - 2, static_cast<float>(next(3)) * 0.3f, z);
        states.push_back({at - size * 0.5f, at + size * 0.5f, i % 3 == 0 ? 1 + i % 12 : 0});
    }
    states[0] = {{-5, -1, -1}, {5, 0.1f, 90}, 0};  // the floor under everything

    BroadPhase broad;
    for (int step = 0; step < 300; ++step) {
        // A runner of a few shapes sweeps down the track; a few others change every step.
        for (size_t k = 1; k <= 6; ++k) {
            float z = static_cast<float>(step) * 0.25f + static_cast<float>(k) * 0.3f;
            states[k] = {{-0.5f, 0.1f, z}, {0.5f, 0.6f, z + 0.4f}, k};
        }
        for (int change = 0; change < 3; ++change) {
            State& s = states[static_cast<size_t>(7 + next(static_cast<int>(states.size()) - 7))];
            switch (next(4)) {
                case 0: {
                    Vec3 d(static_cast<float>(next(3)) - 1, 0, static_cast<float>(next(5)) - 2);
                    s.min += d;
                    s.max += d;
                    break;
                }
                case 1: s.present = !s.present; break;
                case 2: s.body = static_cast<size_t>(next(static_cast<int>(bodies.size()))); break;
                default: s.max.z += 0.25f; break;
            }
        }
        broad.Clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!states[i].present) continue;
            broad.Add({shapes[i], bodies[states[i].body], shapes[i]->Id(), states[i].min, states[i].max});
        }
        broad.Update();
        ASSERT_EQ(Found(broad), BruteForce(broad.Entries())) << "step " << step;
    }
    EXPECT_GT(broad.RestingCount(), 50u);  // much of the track was kept at rest
}

class RestingWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetGravity({});
        // A row of fixed pieces for the resting set to hold, and a still kinematic pencil.
        for (int i = 0; i < 30; ++i) {
            PhysicsShape* piece = world.CreateShape();
            piece->SetBox({}, {1, 1, 1});
            piece->SetPose({0, 0, static_cast<float>(i) * 2 + 10}, {});
        }
        pencil = world.CreateBody({});
        pencil->SetKinematic(true);
        pencilShape = world.CreateShape(pencil);
        pencilShape->SetBox({}, {0.5f, 0.5f, 0.5f});
        gate = world.CreateShape();
        gate->SetBox({}, {1, 1, 1});
        gate->SetPose({5, 0, 0}, {});
        for (int i = 0; i < 5; ++i) world.Step();
    }
    bool Touching(ContactEventType type) const {
        for (const ContactEvent& e : world.Events()) {
            if (e.type == type && (e.a == gate || e.b == gate) && (e.a == pencilShape || e.b == pencilShape)) return true;
        }
        return false;
    }

    PhysicsWorld world;
    PhysicsBody* pencil = nullptr;
    PhysicsShape* pencilShape = nullptr;
    PhysicsShape* gate = nullptr;
};

TEST_F(RestingWorldTest, AFixedShapeMovedByHandIsFoundWhereItWasPut) {
    gate->SetTrigger(true);
    world.Step();
    EXPECT_FALSE(Touching(ContactEventType::TriggerEnter));
    gate->SetPose({0.2f, 0, 0}, {});
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerEnter));
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerStay));
    gate->SetPose({5, 0, 0}, {});
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerExit));
}

TEST_F(RestingWorldTest, TwoRestingShapesFollowChangesOfTriggerLayerAndIgnoredPairs) {
    // Both rest overlapping, a solid fixed box against a still kinematic one: no contact.
    gate->SetPose({0.2f, 0, 0}, {});
    for (int i = 0; i < 3; ++i) world.Step();
    EXPECT_TRUE(world.Events().empty());
    // Nothing moves from here on; only what decides whether the pair counts changes.
    gate->SetTrigger(true);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerEnter));
    world.IgnoreCollision(gate, pencilShape);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerExit));
    world.IgnoreCollision(gate, pencilShape, false);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerEnter));
    gate->SetLayer(Layers::Obstacle);
    pencilShape->SetLayer(Layers::Pencil);
    world.IgnoreLayerCollision(Layers::Obstacle, Layers::Pencil);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerExit));
    world.IgnoreLayerCollision(Layers::Obstacle, Layers::Pencil, false);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerEnter));
    // A solid pair again, now with a dynamic side: a collision, not a trigger.
    gate->SetTrigger(false);
    pencil->SetKinematic(false);
    world.Step();
    EXPECT_TRUE(Touching(ContactEventType::TriggerExit));
    EXPECT_TRUE(Touching(ContactEventType::CollisionEnter));
}

}  // namespace
}  // namespace platform
