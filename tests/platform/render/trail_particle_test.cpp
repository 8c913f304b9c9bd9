/*
 * Checks trails and particle systems by stepping a small world by hand and reading back points,
 * particles and mesh data. The trail tests go through TrailScene, which takes one world step per
 * move, so elapsed time is the number of moves times 0.1 s. The particle tests use a RenderWorld
 * directly, and two of them call Simulate with chosen times. The expected counts follow from those
 * times, so changing a step length changes them too.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "render_world.h"

namespace platform {
namespace {

using render_test::RenderWorld;

struct TrailScene : RenderWorld {
    // pen is built from the base class's world and trail from pen, so the two members must stay in
    // this order.
    GameObject* pen = world.CreateGameObject("pen");
    TrailRenderer* trail = pen->AddComponent<TrailRenderer>();

    void MoveTo(float z) {
        // Set before the step, so the step already sees the pen at its new place.
        pen->GetTransform().SetPosition({0, 0, z});
        world.Step(0.1f);
    }
    // Segments drawn: quads of every stretch.
    size_t Quads() {
        RenderMesh rm;
        if (!trail->GetRenderMesh(camera->GetView(), rm)) return 0;
        // Two triangles per quad, so six indices.
        return rm.mesh->Indices().size() / 6;
    }
};

TEST(TrailRenderer, LaysPointsNoCloserThanTheMinimumDistance) {
    TrailScene s;
    s.trail->SetMinVertexDistance(0.1f);
    // 21 moves, each half the minimum distance: a point is laid at every second one, at 0, 0.1 and
    // so on up to 1.0, which makes 11. Points are kept oldest first, so index 10 is the newest.
    for (int i = 0; i <= 20; ++i) s.MoveTo(i * 0.05f);
    EXPECT_EQ(s.trail->PositionCount(), 11);
    EXPECT_NEAR(s.trail->GetPosition(10).z, 1.0f, 1e-5f);
    EXPECT_EQ(s.trail->GetSharedMaterial()->GetShaderName(), "Trail");
}

TEST(TrailRenderer, PointsAgeAwayAndStretchesDoNotJoin) {
    TrailScene s;
    s.trail->SetTime(1.0f);
    // With no minimum distance a point is laid even when the pen stands still, which the last loop
    // relies on.
    s.trail->SetMinVertexDistance(0.0f);
    for (int i = 0; i < 5; ++i) s.MoveTo(static_cast<float>(i));  // 5 points, 4 quads
    EXPECT_EQ(s.Quads(), 4u);
    s.trail->SetEmitting(false);
    s.MoveTo(10);
    EXPECT_EQ(s.trail->PositionCount(), 5);  // nothing laid while off
    s.trail->SetEmitting(true);
    s.MoveTo(20);
    s.MoveTo(21);
    // The old stretch has partly aged out; the new one starts at 20 without a bridge from 4.
    int count = s.trail->PositionCount();
    EXPECT_NEAR(s.trail->GetPosition(count - 2).z, 20.0f, 1e-5f);
    // A stretch has one quad fewer than it has points, so two stretches have count - 2. With 5 old
    // and 2 new points that is 4 + 1 = 5; a bridge would make it 6.
    EXPECT_EQ(s.Quads(), static_cast<size_t>(count - 2));
    // 15 steps take 1.5 s, longer than the 1 s lifetime, so the points at 0 to 4 and at 20 must be
    // gone.
    for (int i = 0; i < 15; ++i) s.MoveTo(21);
    // A second on, only points laid standing still are left.
    ASSERT_GT(s.trail->PositionCount(), 0);
    for (int i = 0; i < s.trail->PositionCount(); ++i) EXPECT_FLOAT_EQ(s.trail->GetPosition(i).z, 21.0f);
    s.trail->Clear();
    EXPECT_EQ(s.trail->PositionCount(), 0);
}

TEST(TrailRenderer, TransformAlignedTrailLiesFlatWithItsStartColourAtTheHead) {
    TrailScene s;
    s.trail->SetAlignment(LineAlignment::TransformZ);
    s.trail->SetWidth(0.2f);
    s.trail->SetStartColor(Color::Red());
    s.trail->SetEndColor(Color::Blue());
    s.trail->SetTime(2.0f);
    s.pen->GetTransform().SetRotation(Quat::Euler(90, 0, 0));  // forward points down
    for (int i = 0; i < 10; ++i) s.MoveTo(i * 0.5f);
    RenderMesh rm;
    ASSERT_TRUE(s.trail->GetRenderMesh(s.camera->GetView(), rm));
    for (Vec3 p : rm.mesh->Positions()) EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    // The pen travels along z, so the width spreads along x; the first two vertices are the two
    // edges at the oldest point.
    EXPECT_NEAR(std::fabs(rm.mesh->Positions()[0].x - rm.mesh->Positions()[1].x), 0.2f, 1e-4f);
    const auto& colors = rm.mesh->Colors();
    EXPECT_GT(colors.back().r, 0.9f);   // newest: start colour
    // The oldest point is about 0.9 s into a 2 s life, so a linear fade by age gives roughly 0.45
    // blue; the bound leaves room below that.
    EXPECT_GT(colors.front().b, 0.3f);  // oldest: on its way to the end colour
}

TEST(ParticleSystem, SameSeedSameParticles) {
    // Builds a fresh world per run, so the seed is the one thing that differs. The lambda returns
    // by value, because the world ends with the call.
    auto run = [](uint32_t seed) {
        RenderWorld w;
        GameObject* o = w.world.CreateGameObject("fx");
        auto* fx = o->AddComponent<ParticleSystem>();
        fx->SetRandomSeed(seed);
        fx->Settings().startSpeed = {1.0f, 4.0f};
        fx->Settings().startSize = {0.1f, 0.5f};
        fx->Settings().shape = ParticleShape::Sphere;
        w.world.StepFrames(30, 1.0f / 30.0f);
        return fx->Particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleSystem, BurstsEachCycleAndSteadyRate) {
    RenderWorld w;
    GameObject* o = w.world.CreateGameObject("fx");
    o->SetActive(false);  // set up before it wakes
    auto* fx = o->AddComponent<ParticleSystem>();
    ParticleSettings& s = fx->Settings();
    s.duration = 1.0f;
    s.looping = true;
    s.rateOverTime = 0;
    // Outlives the 1.75 s simulated with bursts, so the particle count equals the number emitted.
    s.startLifetime = 10.0f;
    s.bursts = {{0.0f, 5}, {0.5f, 2}};
    o->SetActive(true);
    fx->Simulate(0.25f);
    EXPECT_EQ(fx->ParticleCount(), 5);
    fx->Simulate(0.5f);
    EXPECT_EQ(fx->ParticleCount(), 7);
    // Time runs from 0.75 to 1.75, so the bursts at 1.0 and 1.5 add 5 + 2 to the 7 already there.
    fx->Simulate(1.0f);  // crosses the next cycle's 0.0 and 0.5
    EXPECT_EQ(fx->ParticleCount(), 14);

    fx->Stop(true);
    EXPECT_EQ(fx->ParticleCount(), 0);
    s.bursts.clear();
    s.rateOverTime = 20;
    fx->Play();
    // 20 per second over ten steps of 0.1 s is 2 per step, 20 in all.
    for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);
    EXPECT_EQ(fx->ParticleCount(), 20);
}

TEST(ParticleSystem, OneShotEndsAndParticlesFallAndDie) {
    RenderWorld w;
    GameObject* o = w.world.CreateGameObject("fx");
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystem>();
    ParticleSettings& s = fx->Settings();
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 0;
    s.bursts = {{0.0f, 3}};
    s.startLifetime = 1.0f;
    s.startSpeed = 0.0f;
    s.gravityModifier = 1.0f;
    s.startColor = Color::Red();
    o->SetActive(true);
    fx->Simulate(0.1f);
    ASSERT_EQ(fx->ParticleCount(), 3);
    EXPECT_EQ(fx->Particles()[0].color, Color::Red());
    fx->Simulate(0.5f);
    EXPECT_FALSE(fx->IsPlaying());
    // Start speed is zero, so this is gravity alone: at 9.81 the last 0.5 s adds about -4.9. The
    // emitter has passed its 0.5 s duration, but the particles live for 1 s and keep the system
    // alive.
    EXPECT_LT(fx->Particles()[0].velocity.y, -4.0f);
    EXPECT_TRUE(fx->IsAlive());
    fx->Simulate(0.5f);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());

    fx->Emit(2);  // by hand, even when stopped
    RenderMesh rm;
    ASSERT_TRUE(fx->GetRenderMesh(w.camera->GetView(), rm));
    // Four corners for each of the two particles.
    EXPECT_EQ(rm.mesh->VertexCount(), 8u);
}

}  // namespace
}  // namespace platform
