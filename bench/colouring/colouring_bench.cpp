// Baking a 512 x 512 mask at accuracy 1 (one ray per texel), and one frame of the colouring
// phase of the first level with pencils in the air. Run from the repository root.

#include <benchmark/benchmark.h>

#include <memory>

#include "colouring/bake_material.h"
#include "colouring/coloring_part.h"
#include "colouring/coloring_part_mesh.h"
#include "colouring/colouring_components.h"
#include "colouring/colouring_world.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_components.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "runner/level/level_pencil_case.h"

namespace skrivo {
namespace {

constexpr int MaskSize = 512;

// A round part of 48 segments filling a 512 x 512 view.
void BM_BakeMask512(benchmark::State& state) {
    const auto layout = static_cast<BakeMaterial::MaskType>(state.range(0));
    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    platform::RegisterRenderComponents(registry);
    platform::RegisterPhysicsComponents(registry);
    RegisterColouringComponents(registry);
    world.GetInput().SetScreenSize(MaskSize, MaskSize);
    std::string polygon = "[";
    for (int i = 0; i < 48; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
        polygon += (i ? ", [" : "[") + std::to_string(std::cos(a)) + ", " + std::to_string(std::sin(a)) + "]";
    }
    polygon += "]";
    const std::string text = R"({"objects": [{"id": "root", "name": "Part", "components": [
        {"type": "ColoringPartMesh", "m_polygons": [{"m_points": )" +
                             polygon + R"(}]}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
        {"type": "MeshCollider"}, {"type": "ColoringPart"}]}]})";
    auto source = platform::Template::Parse(text, "bench.json");
    platform::TemplateInstantiator instantiator(registry);
    platform::GameObject* part = instantiator.Instantiate(*source, world, container);
    auto material = std::make_shared<platform::Material>("ColoringPart");
    material->SetMainTexture(std::make_shared<platform::Texture2D>(MaskSize, MaskSize));
    part->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    platform::GameObject* cameraObject = world.CreateGameObject("BakeCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1.0f);
    world.Step(1.0f / 60.0f);
    auto* bake = part->AddComponent<BakeMaterial>();
    auto mask = std::make_shared<platform::Texture2D>(MaskSize, MaskSize, platform::Color::White());
    bake->Setup(camera, mask, part->GetComponent<platform::MeshRenderer>());
    bake->SetMaskType(layout);
    bake->SetPartsCount(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bake->CreateMask());
        state.PauseTiming();
        world.Step(1.0f / 60.0f);  // the old points go
        state.ResumeTiming();
    }
    state.counters["samples"] = static_cast<double>(bake->Samples().size());
}
BENCHMARK(BM_BakeMask512)
    ->Arg(static_cast<int>(BakeMaterial::MaskType::HorizontalBlocks))
    ->Arg(static_cast<int>(BakeMaterial::MaskType::Sectors))
    ->Unit(benchmark::kMillisecond);

// One frame of colouring with a tap every fourth frame, so four or five pencils are in the
// air; a fresh game is played to the finish (untimed) whenever the pencils run out.
void BM_ColouringFrameWithPencilsInFlight(benchmark::State& state) {
    std::unique_ptr<testing::ColouringWorld> game;
    int frame = 0;
    size_t flying = 0, frames = 0;
    for (auto _ : state) {
        if (!game || game->Player() == nullptr || game->Player()->PencilCount() < 2 ||
            game->Controller() == nullptr || !game->Level()->IsColoring()) {
            state.PauseTiming();
            game.reset();  // one game at a time: each boot takes over the log while it lives
            game = std::make_unique<testing::ColouringWorld>();
            if (!game->ReachColouring()) {
                state.SkipWithError("the level did not reach colouring");
                break;
            }
            game->Level()->PencilCase()->IsOpened(true);  // no offer: a fresh game when the pencils are spent
            state.ResumeTiming();
        }
        if (frame++ % 4 == 0) {
            state.PauseTiming();
            const auto& parts = game->Controller()->Parts();
            ColoringPart* part = parts[static_cast<size_t>(frame / 4) % parts.size()];
            const platform::Vec3 screen = game->TapCamera()->WorldToScreenPoint(
                part->PointsPositions()[static_cast<size_t>(frame / 24) % 5]->GetPosition());
            game->World().GetInput().FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
            state.ResumeTiming();
        } else if (frame % 4 == 2) {
            game->World().GetInput().FeedTouch(0, platform::TouchPhase::Ended, {0, 0});
        }
        game->Step();
        flying += game->Controller() != nullptr ? game->Controller()->FlyingCount() : 0;
        ++frames;
    }
    state.counters["pencils_in_flight"] =
        frames ? static_cast<double>(flying) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_ColouringFrameWithPencilsInFlight)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace skrivo
