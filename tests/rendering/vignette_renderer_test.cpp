// The vignette ring in front of a camera: its mesh, its material's values, the aspect it
// adapts to and its hiding at zero transparency, as the frame the backends draw holds them.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "rendering/vignette_renderer.h"

namespace skrivo {
namespace {

// A world with one camera and a vignette on the same object. The screen size and near plane are
// set before the vignette is added, because it takes its aspect and its distance from them.
struct CameraWorld {
    explicit CameraWorld(platform::Vec2 screen) {
        world.GetInput().SetScreenSize(screen.x, screen.y);
        platform::GameObject* object = world.CreateGameObject("Camera");
        camera = object->AddComponent<platform::Camera>();
        camera->SetNearClipPlane(0.5f);
        vignette = object->AddComponent<VignetteRenderer>();
    }
    platform::World world;
    platform::Camera* camera = nullptr;
    VignetteRenderer* vignette = nullptr;
};

// Corner k owns vertices 2k (outer) and 2k + 1 (inner) at the same position; only the texture
// coordinate, 0 or 1, tells them apart. For i = 5 the corner is 5 / 2 = 2, at (1, 1, 0), and the
// odd index makes it an inner vertex.
TEST(VignetteRenderer, RingMeshHasEachCornerTwiceOuterThenInner) {
    auto mesh = VignetteRenderer::BuildFrameMesh();
    ASSERT_EQ(mesh->VertexCount(), 8u);
    const std::vector<platform::Vec3> corners{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(mesh->Positions()[i], corners[i / 2]) << i;
        EXPECT_EQ(mesh->Uv(0)[i], i % 2 == 0 ? platform::Vec4(0, 0, 0, 0) : platform::Vec4(1, 1, 1, 1)) << i;
        EXPECT_EQ(mesh->Normals()[i], platform::Vec3(0, 0, 1)) << i;
    }
    // Two triangles for each of the four sides, and none across the middle. The last side joins
    // vertices 6 and 7 back to 0 and 1, which closes the ring.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6,
                                                            6, 7, 1, 6, 1, 0}));
}

TEST(VignetteRenderer, PortraitAndSquareCamerasAreVerticalLandscapeIsNot) {
    struct Case {
        platform::Vec2 screen;
        float vertical;
    };
    // The square case fixes the boundary: a ratio of exactly 1 counts as vertical. The first case
    // gives 1080 / 1920 = 0.5625.
    for (const Case& c : {Case{{1080, 1920}, 1.0f}, Case{{500, 500}, 1.0f}, Case{{1920, 1080}, 0.0f}}) {
        CameraWorld w(c.screen);
        const auto& material = w.vignette->Material();
        ASSERT_TRUE(material);
        EXPECT_FLOAT_EQ(material->GetFloat("_Vertical"), c.vertical) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(material->GetFloat("_Ratio"), c.screen.x / c.screen.y);
    }
}

TEST(VignetteRenderer, DrawsLastInFrontOfItsCameraAndHidesAtZeroTransparency) {
    CameraWorld w({1080, 1920});
    platform::GameObject* ring = w.vignette->Root();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetName(), "Vignette");
    EXPECT_EQ(ring->GetTransform().GetParent(), &w.camera->GetTransform());
    // The ring sits 0.1 beyond the near plane, 0.5 + 0.1 = 0.6; at or before the plane it would be
    // clipped.
    EXPECT_FLOAT_EQ(ring->GetTransform().GetLocalPosition().z, 0.6f);
    const auto& material = w.vignette->Material();
    EXPECT_EQ(material->GetShaderName(), "Vignette");
    EXPECT_EQ(material->GetRenderQueue(), 4000);
    EXPECT_EQ(material->GetInt("_BlendSrc"), 5);
    EXPECT_EQ(material->GetInt("_BlendDst"), 10);

    // Tells whether any pass of a newly built frame draws with the vignette's own material,
    // compared by pointer so that an equal-looking material does not count.
    auto drawn = [&w] {
        const platform::RenderFrame& frame = platform::RenderSystem::Of(w.world).BuildFrame(w.world, {108, 192});
        for (const platform::CameraPass& pass : frame.passes)
            for (const platform::DrawCommand& command : pass.commands)
                if (command.material.get() == w.vignette->Material().get()) return true;
        return false;
    };
    EXPECT_TRUE(drawn());

    // The setters change the material in place, so the reference taken above sees the new values.
    w.vignette->SetWidth(0.4f);
    w.vignette->SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Width"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Transparency"), 0.5f);
    EXPECT_TRUE(ring->IsActiveSelf());

    // Zero switches the whole ring object off, so it costs no draw command; any value above it,
    // even 0.01, must switch it on again.
    w.vignette->SetTransparency(0.0f);
    EXPECT_FALSE(ring->IsActiveSelf());
    EXPECT_FALSE(drawn());
    w.vignette->SetTransparency(0.01f);
    EXPECT_TRUE(ring->IsActiveSelf());
}

}  // namespace
}  // namespace skrivo
