// Pixel tests: small scenes drawn offscreen through the real GL renderer and its shaders.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_source.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr int kWidth = 108;
constexpr int kHeight = 192;

class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // The renderer is shared between tests and not owned by the fixture. Skipping in SetUp
        // also keeps the test body from running, so m_renderer is not null when Render is called.
        m_renderer = OffscreenRenderer::Shared(&why);
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        world.GetInput().SetScreenSize(kWidth, kHeight);
        GameObject* c = world.CreateGameObject("Camera");
        camera = c->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::Black());
        camera->SetNearClipPlane(0.1f);
        // The ambient light is set here so that tests with lit surfaces do not depend on the
        // default.
        RenderSystem::Of(world).Environment().ambient = Color(0.4f, 0.4f, 0.4f);
    }

    // An orthographic camera at z = -1 whose view is exactly a quad of `QuadFillingView()`.
    void UseFlatView() {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);
        camera->GetTransform().SetPosition({0, 0, -1});
    }
    // An orthographic size of 1 shows 2 units in height and, at 108 by 192 pixels, 2 * 108 / 192 =
    // 1.125 units in width. The quad has the same measures, so it reaches the edges of the image.
    std::shared_ptr<Mesh> QuadFillingView() const { return MeshBuilder::Quad(2.0f * kWidth / kHeight, 2.0f); }

    // Returns the renderer so that a test can go on to turn the object or change its properties.
    // The material is shared, so a later change to it shows in the next render.
    MeshRenderer* Add(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position = {}) {
        GameObject* o = world.CreateGameObject("thing");
        o->GetTransform().SetPosition(position);
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    std::shared_ptr<Texture2D> Render() {
        auto image = m_renderer->Render(world, kWidth, kHeight);
        // A fatal check cannot be used in a function that returns a value. Callers therefore test
        // the image themselves before they dereference it.
        EXPECT_NE(image, nullptr);
        return image;
    }

    World world;
    Camera* camera = nullptr;

private:
    OffscreenRenderer* m_renderer = nullptr;
};

// Compares red, green and blue, each within the tolerance. Alpha appears in the trace but is not
// checked.
void ExpectColor(const Texture2D& image, int x, int y, Color32 expected, int tolerance = 3) {
    Color32 p = image.GetPixel32(x, y);
    // The casts print the channels as numbers; as bytes they would come out as characters.
    SCOPED_TRACE(::testing::Message() << "pixel (" << x << ", " << y << ") is " << int(p.r) << "," << int(p.g)
                                      << "," << int(p.b) << "," << int(p.a));
    EXPECT_NEAR(p.r, expected.r, tolerance);
    EXPECT_NEAR(p.g, expected.g, tolerance);
    EXPECT_NEAR(p.b, expected.b, tolerance);
}

int Brightness(const Texture2D& image, int x, int y) {
    Color32 p = image.GetPixel32(x, y);
    // The sum is an int between 0 and 765, so it does not wrap as a byte would.
    return p.r + p.g + p.b;
}

TEST_F(GlRenderTest, LitBoxIsBrighterOnTheLightsSide) {
    MeshRenderer* box = Add(MeshBuilder::Box(), std::make_shared<Material>("Lit"), {0, 0, 5});
    // Turned by 45 degrees, the box points an edge at the camera, with one face to the left of the
    // centre and one to the right. The samples 10 pixels to either side therefore land on
    // different faces.
    box->GetTransform().SetRotation(Quat::Euler(0, 45, 0));
    GameObject* sun = world.CreateGameObject("Sun");
    sun->GetTransform().SetRotation(Quat::LookRotation({-1, 0, 0}));  // shining from +x towards -x
    sun->AddComponent<Light>();
    auto image = Render();
    ASSERT_TRUE(image);
    int right = Brightness(*image, kWidth / 2 + 10, kHeight / 2);
    int left = Brightness(*image, kWidth / 2 - 10, kHeight / 2);
    // The margin of 150 out of 765 asks for a clear difference, not one that rounding could
    // produce.
    EXPECT_GT(right, left + 150);
    EXPECT_GT(left, 0);                      // the ambient light still shows the shaded side
    EXPECT_EQ(Brightness(*image, 2, 2), 0);  // background

    // Turn the light round: the sides swap.
    sun->GetTransform().SetRotation(Quat::LookRotation({1, 0, 0}));
    image = Render();
    EXPECT_GT(Brightness(*image, kWidth / 2 - 10, kHeight / 2),
              Brightness(*image, kWidth / 2 + 10, kHeight / 2) + 150);
}

// Five mask parts side by side, part k in column k of the chosen channel.
std::shared_ptr<Texture2D> StripeMask(int channel) {
    auto mask = std::make_shared<Texture2D>(5, 1, Color::Black());
    for (int k = 0; k < 5; ++k) {
        Color32 c{0, 0, 0, 255};
        // The five parts are spread evenly over a byte: 0, 64, 128, 191, 255. In the other
        // channels they run backwards, so the middle part is 128 in both and the outer ones tell
        // the channels apart.
        auto v = static_cast<uint8_t>(std::lround(k / 4.0 * 255.0));
        // The other channels hold the parts in reverse, so reading the wrong one shows.
        auto other = static_cast<uint8_t>(std::lround((4 - k) / 4.0 * 255.0));
        c.r = channel == 0 ? v : other;
        c.g = channel == 1 ? v : other;
        c.b = channel == 2 ? v : other;
        mask->SetPixel32(k, 0, c);
    }
    mask->Apply();
    return mask;
}

TEST_F(GlRenderTest, ColoringPartShowsTheArtworkExactlyInUnlockedParts) {
    UseFlatView();
    // A single pixel of artwork gives the same colour wherever it is sampled, so the mask alone
    // decides what differs between stripes.
    auto art = std::make_shared<Texture2D>(1, 1, Color::FromBytes(200, 30, 60));
    auto material = std::make_shared<Material>("ColoringPart");
    MeshRenderer* part = Add(QuadFillingView(), material);
    // The expected grey is a light paper tone, darkened slightly by the brightness of the artwork.
    // That brightness is 59.8 + 17.61 + 6.84 = 84.25, which gives 0.95 * 255 * (0.75 + 0.25 *
    // 84.25 / 255), or about 202. Only red is filled in, because only red is compared.
    const Color32 paper{
        static_cast<uint8_t>(
            std::lround(0.95f * 255 * (0.75f + 0.25f * (0.299f * 200 + 0.587f * 30 + 0.114f * 60) / 255))),
        0, 0, 255};
    struct Case {
        int channel;
        // Slot k unlocks part k when it holds the value k, and -1 leaves it locked: {0, -1, 2, -1,
        // -1} colours the first and third stripes.
        std::vector<float> unlock;
    };
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1}},  // a fresh picture: nothing coloured
        {0, {0, -1, 2, -1, -1}},
        {1, {-1, 1, -1, 3, 4}},
        {2, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Material& m = *part->GetMaterial();
        m.SetTexture("_MainTex", art);
        m.SetTexture("_MaskTex", StripeMask(c.channel));
        m.SetInt("_PartCount", 5);
        Vec4 channel{c.channel == 0 ? 1.0f : 0.0f, c.channel == 1 ? 1.0f : 0.0f, c.channel == 2 ? 1.0f : 0.0f,
                     0.0f};
        m.SetVector("_ChannelMask", channel);
        m.SetFloatArray("_UnlockParts", c.unlock);
        auto image = Render();
        ASSERT_TRUE(image);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            // Samples the middle of each stripe, which is 21.6 pixels wide: x is 10 for the first
            // and 97 for the last, well away from the borders.
            int x = static_cast<int>((k + 0.5f) * kWidth / 5.0f);
            // Comparing floats for equality works here because small whole numbers are exact in a
            // float.
            bool unlocked = c.unlock[static_cast<size_t>(k)] == static_cast<float>(k);
            if (unlocked) {
                ExpectColor(*image, x, kHeight / 2, {200, 30, 60, 255}, 1);
            } else {
                Color32 p = image->GetPixel32(x, kHeight / 2);
                // The paper's red of about 202 is within 3 of the artwork's 200, so this check
                // alone would also pass for a coloured stripe. The next one tells them apart: the
                // artwork's green is 30, far from its red.
                EXPECT_NEAR(p.r, paper.r, 3);
                EXPECT_NEAR(p.r, p.g, 1);  // grey paper, no trace of the colour
            }
        }
    }
}

TEST_F(GlRenderTest, PictureTilingAndOffsetPlaceTheArtwork) {
    UseFlatView();
    auto art = std::make_shared<Texture2D>(2, 1);
    art->SetPixel(0, 0, Color::Red());
    art->SetPixel(1, 0, Color::Blue());
    // With point filtering the red and blue pixels do not blend where they meet, so a sample is
    // purely one or the other.
    art->SetFilterMode(FilterMode::Point);
    art->Apply();
    auto shared = std::make_shared<Material>("Picture");
    MeshRenderer* frame = Add(QuadFillingView(), shared);
    MaterialPropertyBlock block;
    // The renderer's present block is fetched first and then changed, so values already set on it
    // are kept when it is written back.
    frame->GetPropertyBlock(block, 0);
    block.SetTexture("_MainTex", art);
    // The first two numbers scale and the last two shift. Across the quad u runs from 0 * 0.5 +
    // 0.5 = 0.5 to 1 * 0.5 + 0.5 = 1, which is the blue half, so both edges of the image must be
    // blue.
    block.SetVector("_MainTex_ST", {0.5f, 1.0f, 0.5f, 0.0f});  // only the right half of the art
    frame->SetPropertyBlock(block, 0);
    auto image = Render();
    ASSERT_TRUE(image);
    ExpectColor(*image, 5, kHeight / 2, {0, 0, 255, 255});
    ExpectColor(*image, kWidth - 5, kHeight / 2, {0, 0, 255, 255});
    EXPECT_FALSE(shared->HasProperty("_MainTex"));  // the shared material is untouched

    // Turned away from the camera, the canvas shows its culled back.
    frame->GetTransform().SetRotation(Quat::Euler(0, 180, 0));
    image = Render();
    // No tolerance is given: with the back culled, nothing but the black background may remain.
    ExpectColor(*image, kWidth / 2, kHeight / 2, {0, 0, 0, 255}, 0);
}

// The vignette's ring, as the game's vignette component lays it out.
std::shared_ptr<Mesh> VignetteRing() {
    auto mesh = std::make_shared<Mesh>("Vignette");
    std::vector<Vec3> p;
    std::vector<Vec4> uv;
    // Each corner is added twice at the same position, so the triangles have no area as stored.
    // Only the uv, 0 for even vertices and 1 for odd ones, tells the two rims apart, and it is
    // left to the shader to spread them.
    for (Vec3 corner : {Vec3{-1, -1, 0}, Vec3{-1, 1, 0}, Vec3{1, 1, 0}, Vec3{1, -1, 0}}) {
        p.push_back(corner);
        uv.push_back({0, 0, 0, 0});
        p.push_back(corner);
        uv.push_back({1, 1, 1, 1});
    }
    mesh->SetPositions(p);
    mesh->SetNormals(std::vector<Vec3>(8, Vec3{0, 0, 1}));
    mesh->SetUv(0, uv);
    // Two triangles for each of the four sides, joining corner c (vertices 2c and 2c + 1) to the
    // next corner. The last side wraps from vertices 6 and 7 back to 0 and 1.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0});
    return mesh;
}

TEST_F(GlRenderTest, VignetteDarkensTheEdgesAndIsGoneAtZeroTransparency) {
    UseFlatView();
    camera->SetBackgroundColor(Color(0.8f, 0.8f, 0.8f));
    // Rendered before the vignette exists, as the reference for both comparisons below.
    auto plain = Render();
    ASSERT_TRUE(plain);

    auto material = std::make_shared<Material>("Vignette");
    material->SetColor("_Tint", Color(0, 0, 0, 1));
    material->SetFloat("_Width", 0.5f);
    material->SetFloat("_Ratio", static_cast<float>(kWidth) / kHeight);
    material->SetFloat("_Vertical", 1.0f);
    material->SetInt("_BlendSrc", static_cast<int>(BlendFactor::SrcAlpha));
    material->SetInt("_BlendDst", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
    material->SetRenderQueue(4000);
    material->SetFloat("_Transparency", 1.0f);
    MeshRenderer* vignette = Add(VignetteRing(), material, {0, 0, 0});
    // Parented first, so that the position set next is relative to the camera. That puts the ring
    // at 0.1 + 0.1 = 0.2 in front of it, just beyond the near plane and therefore not clipped.
    vignette->GetTransform().SetParent(&camera->GetTransform(), false);
    vignette->GetTransform().SetLocalPosition({0, 0, camera->GetNearClipPlane() + 0.1f});
    auto shown = Render();
    ASSERT_TRUE(shown);
    EXPECT_LT(Brightness(*shown, 0, 0), Brightness(*plain, 0, 0) - 200);
    EXPECT_LT(Brightness(*shown, kWidth - 1, kHeight / 2), Brightness(*plain, kWidth - 1, kHeight / 2) - 200);
    // The centre must match exactly: the darkening may not reach it at all.
    EXPECT_EQ(Brightness(*shown, kWidth / 2, kHeight / 2), Brightness(*plain, kWidth / 2, kHeight / 2));

    material->SetFloat("_Transparency", 0.0f);
    auto hidden = Render();
    ASSERT_TRUE(hidden);
    // Compares whole images, so a single changed pixel fails the test.
    EXPECT_EQ(hidden->GetPixels32(), plain->GetPixels32());
}

TEST_F(GlRenderTest, EveryShaderAndKeywordVariantBuilds) {
    // Created before any rendering, so that messages logged while shaders are built are caught.
    LogCapture log;
    camera->GetTransform().SetPosition({0, 0, -6});
    world.CreateGameObject("Sun")->AddComponent<Light>();
    int i = 0;
    for (const ShaderInfo& shader : ShaderLibrary::All()) {
        // Screen-space shaders are left out of the grid of spheres, apart from the vignette.
        if (shader.screenSpace && shader.name != "Vignette") continue;
        // Each bit of the variant switches one keyword. Two keywords give variants 0 to 3, where 2
        // turns on only the second; a shader without keywords still gets one pass.
        for (int variant = 0; variant < (1 << shader.keywords.size()); ++variant) {
            auto material = std::make_shared<Material>(shader.name);
            for (size_t k = 0; k < shader.keywords.size(); ++k)
                material->SetKeyword(shader.keywords[k], (variant >> k) & 1);
            // Lays the spheres out in rows of six, 0.7 apart. The integer division picks the row:
            // i = 7 is column 1 of row 1, at x = -1.1 and y = -2.3.
            Add(MeshBuilder::Sphere(0.3f, 12, 8), material,
                {(i % 6) * 0.7f - 1.8f, (i / 6) * 0.7f - 3.0f, 0});
            ++i;
        }
    }
    RenderSystem::Of(world).Environment().fog.mode = FogMode::Exponential;
    RenderSystem::Of(world).Environment().sky.mode = SkyMode::Gradient;
    camera->SetClearFlags(CameraClear::Sky);
    ASSERT_TRUE(Render());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Each captured line is reported as a failure of its own, whatever its level, so the output
    // shows what was logged.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.line;
}

TEST_F(GlRenderTest, FogHidesWhatIsFarAndLeavesWhatIsNear) {
    UseFlatView();
    camera->SetFarClipPlane(50);
    Add(QuadFillingView(), std::make_shared<Material>("Unlit"), {0, 0, 19});  // 20 units away
    auto& fog = RenderSystem::Of(world).Environment().fog;
    fog.color = Color::FromBytes(0, 255, 0);
    // The surface is white and the fog green, so red and blue fall as the fog thickens while green
    // stays at 255. At a distance of 20, linear fog from 10 to 30 is (20 - 10) / (30 - 10) = 0.5,
    // which leaves 128. The exponential density is chosen to match: exp(-20 * ln 2 / 20) is also
    // 0.5.
    const struct {
        FogMode mode;
        float start, end, density;
        Color32 expected;
    } cases[] = {
        {FogMode::Off, 0, 0, 0, {255, 255, 255, 255}},
        {FogMode::Linear, 5, 10, 0, {0, 255, 0, 255}},       // past the end: all fog
        {FogMode::Linear, 30, 40, 0, {255, 255, 255, 255}},  // before the start: none
        {FogMode::Linear, 10, 30, 0, {128, 255, 128, 255}},  // halfway
        {FogMode::Exponential, 0, 0, std::log(2.0f) / 20.0f, {128, 255, 128, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fog.mode = c.mode;
        fog.start = c.start;
        fog.end = c.end;
        fog.density = c.density;
        auto image = Render();
        ASSERT_TRUE(image);
        ExpectColor(*image, kWidth / 2, kHeight / 2, c.expected, 2);
    }
}

TEST_F(GlRenderTest, GradientSkyRunsFromBottomToTop) {
    auto& sky = RenderSystem::Of(world).Environment().sky;
    sky.mode = SkyMode::Gradient;
    sky.top = Color::FromBytes(0, 0, 255);
    sky.bottom = Color::FromBytes(255, 0, 0);
    camera->SetClearFlags(CameraClear::Sky);
    auto image = Render();
    ASSERT_TRUE(image);
    // Row 0 is the bottom of the image, so the top colour is expected in the last row. The
    // tolerance allows for the outermost pixels lying slightly inside the ends of the gradient.
    ExpectColor(*image, 50, kHeight - 1, {0, 0, 255, 255}, 4);
    ExpectColor(*image, 50, 0, {255, 0, 0, 255}, 4);
}

// Draws two quads in screen pixels, with the origin at the bottom left: one textured and clipped,
// one plain.
struct Panel : UiDrawSource {
    std::shared_ptr<Texture2D> texture;
    void CollectUi(UiDrawList& list, Vec2 size) override {
        // The quad covers the screen, but its clip keeps only x from 10 to 40 and y from 20 to 60.
        // The second quad is given no clip, so it shows although it lies outside that area.
        list.AddRect({0, 0, size.x, size.y}, Color(1, 1, 1, 0.5f), texture, {0, 0, 1, 1}, 0,
                     Rect{10, 20, 30, 40});
        list.AddRect({60, 100, 20, 20}, Color::Green(), nullptr, {0, 0, 1, 1}, 1);
    }
};

TEST_F(GlRenderTest, InterfaceQuadsBlendOverTheSceneInsideTheirClip) {
    camera->SetBackgroundColor(Color::Black());
    auto* panel = world.CreateGameObject("Panel")->AddComponent<Panel>();
    panel->texture = std::make_shared<Texture2D>(1, 1, Color::Red());
    auto image = Render();
    ASSERT_TRUE(image);
    // Red at half opacity over black gives 255 * 0.5, about 128.
    ExpectColor(*image, 15, 25, {128, 0, 0, 255}, 2);   // half-transparent red inside the clip
    ExpectColor(*image, 5, 25, {0, 0, 0, 255}, 0);      // left of the clip
    ExpectColor(*image, 15, 70, {0, 0, 0, 255}, 0);     // above it
    ExpectColor(*image, 70, 110, {0, 255, 0, 255}, 0);  // the plain quad
}

TEST_F(GlRenderTest, IssuedDrawCallsMatchTheFrameAndPngIsWritten) {
    auto material = std::make_shared<Material>("Lit");
    // Fifty boxes with one shared material, set out in five rows of ten, are expected to end up in
    // a single draw call.
    for (int i = 0; i < 50; ++i)
        Add(MeshBuilder::Box({0.2f, 0.2f, 0.2f}), material, {(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f, 8});
    auto path = std::filesystem::temp_directory_path() / "skrivo_offscreen_test.png";
    std::string error;
    ASSERT_TRUE(RenderOffscreenPng(world, kWidth, kHeight, path, &error)) << error;
    // Read after the render above, so that it describes the frame just drawn and can be compared
    // with what the renderer counted.
    const RenderFrame& frame = RenderSystem::Of(world).LastFrame();
    OffscreenRenderer* r = OffscreenRenderer::Shared();
    EXPECT_EQ(r->Renderer().LastStats().drawCalls, frame.DrawCallCount());
    EXPECT_EQ(frame.DrawCallCount(), 1);
    // Reading the file back shows that it is a PNG that can be decoded and has the requested size.
    auto png = Texture2D::LoadFromFile(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->Width(), kWidth);
    EXPECT_EQ(png->Height(), kHeight);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
