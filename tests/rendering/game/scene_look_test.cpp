// The level's look in the real game: the camera rig's LightSettings and vignette reach the
// frame the backends draw (fog, grading table and its keywords, the ring over the picture).

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "rendering/vignette_renderer.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

TEST(SceneLook, ALevelIsDrawnWithItsFogGradeAndVignette) {
    testing::RunnerWorld game{{"level_1_a"}};
    ASSERT_TRUE(game.ShowLevel());
    platform::World& world = game.World();
    const platform::RenderFrame& frame = platform::RenderSystem::Of(world).BuildFrame(world, {540, 960});

    EXPECT_TRUE(frame.globals.IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_TRUE(frame.globals.IsKeywordEnabled("LUT"));
    const auto lut = frame.globals.Properties().GetTexture("_ColorGrade_LUT");
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->Width(), 32 * 32);
    EXPECT_EQ(lut->Height(), 32);
    EXPECT_EQ(frame.globals.Properties().GetInt("_LutColors"), 32);
    EXPECT_GT(frame.globals.Properties().GetFloat("_FogLength"), 0.0f);

    const platform::Camera* main = platform::Camera::Main(world);
    ASSERT_NE(main, nullptr);
    const auto* vignette = main->GetComponent<VignetteRenderer>();
    ASSERT_NE(vignette, nullptr);
    bool drawn = false;
    for (const platform::CameraPass& pass : frame.passes)
        for (const platform::DrawCommand& command : pass.commands)
            drawn |= command.material == vignette->Material() && command.queue == VignetteRenderer::RenderQueue;
    EXPECT_TRUE(drawn);
    // Portrait: the ring's border is measured along the width.
    EXPECT_FLOAT_EQ(vignette->Material()->GetFloat("_Vertical"), 1.0f);
}

}  // namespace
}  // namespace skrivo
