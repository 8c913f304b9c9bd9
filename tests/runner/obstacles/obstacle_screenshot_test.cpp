// The obstacles drawn through the offscreen renderer, as a player sees them from behind the
// runner: every kind along one track, and a glass shattering. With SKRIVO_SCREENSHOT_DIR set
// the pictures are written there as PNG files.

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/utilities/global_random.h"
#include "obstacle_world.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_environment.h"
#include "runner/obstacles/animation_trigger.h"
#include "runner/obstacles/base_object_with_animation.h"

namespace skrivo::testing {
namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// SetUp looks up "Desk", "Track" and "Main Camera" by these names, so a rename here must be made
// there too. The renderers name no material; SetUp hands them one. The track is 0.3 high and sits
// at -0.15, so its top lies at y = 0, the height at which the obstacles are placed.
const char* StageTemplate = R"({"objects": [
  {"id": "root", "name": "Stage", "components": [
    {"type": "SceneEnvironment", "m_ambient": "#8c8c9c", "m_skyTop": "#7fb8ee", "m_skyBottom": "#f3efe6"}]},
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 4.6, -5.5], "rotation": [24, 0, 0],
   "components": [{"type": "Camera", "m_fieldOfView": 60, "m_nearClipPlane": 0.3, "m_farClipPlane": 120, "m_clearFlags": "Sky"}]},
  {"id": "sun", "name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light", "m_color": "#fff4e6", "m_intensity": 1.0}]},
  {"id": "desk", "name": "Desk", "position": [0, -0.6, 30], "components": [{"type": "MeshFilter", "m_shape": "Plane", "m_size": [120, 1, 140]}, {"type": "MeshRenderer"}]},
  {"id": "track", "name": "Track", "position": [0, -0.15, 30], "components": [{"type": "MeshFilter", "m_shape": "Box", "m_size": [3.6, 0.3, 80]}, {"type": "MeshRenderer"}]}
]})";

std::shared_ptr<platform::Material> Lit(const char* hex) {
    auto material = std::make_shared<platform::Material>("Lit");
    platform::Color color;
    platform::Color::FromHex(hex, color);
    material->SetColor("_Color", color);
    return material;
}

class ObstacleScreenshotTest : public ::testing::Test {
protected:
    // Both the skip and a failed ASSERT here keep the test body from running, so a test starts
    // with its stage built.
    void SetUp() override {
        std::string why;
        if (platform::OffscreenRenderer::Shared(&why) == nullptr)
            GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        platform::GameObject* stage = scene.InstantiateText(StageTemplate);
        ASSERT_NE(stage, nullptr);
        stage->GetTransform()
            .Find("Desk")
            ->GetGameObject()
            ->GetComponent<platform::MeshRenderer>()
            ->SetSharedMaterial(Lit("#b98a5e"));
        stage->GetTransform()
            .Find("Track")
            ->GetGameObject()
            ->GetComponent<platform::MeshRenderer>()
            ->SetSharedMaterial(Lit("#f6f1e6"));
        camera = stage->GetTransform().Find("Main Camera");
        scene.world.GetInput().SetScreenSize(Width, Height);
    }

    // Pencils standing in a row with their own colours, where the runner would carry them.
    void ShowRunner(const std::vector<ColorType>& colors, platform::Vec3 at) {
        PlayerController* runner = scene.MakeRunner(colors, at);
        ASSERT_NE(runner, nullptr);
        // Pencils() groups by colour, so {Red, Blue, Red} is walked as one group of two reds and
        // one of a single blue. The pencil template has no mesh or renderer, so each pencil gets
        // its own here.
        for (const auto& [color, pencils] : runner->Pencils())
            for (Pencil* pencil : pencils) {
                auto* filter = pencil->GetGameObject()->AddComponent<platform::MeshFilter>();
                filter->SetSharedMesh(
                    platform::MeshBuilder::FromShape(platform::MeshShape::Pencil, {0.24f, 1.1f, 0.24f}, 0));
                auto material = std::make_shared<platform::Material>("Pencil");
                material->SetColor("_Color", scene.colors->GetTrailColor(color));
                material->SetColor("_ColorBack", scene.colors->GetTrailColor(color));
                pencil->GetGameObject()->AddComponent<platform::MeshRenderer>()->SetSharedMaterials(
                    {material, material});
                pencil->GetTransform().SetLocalRotation(platform::Quat::Euler(-20, 0, 0));
            }
    }

    // A failed render gives a null image and a non-fatal failure, because the ASSERT macros need a
    // function that returns void. Callers that go on to use the picture must therefore check it
    // themselves. Without the environment variable the picture is still rendered and returned;
    // just no file is written.
    std::shared_ptr<platform::Texture2D> Shot(const char* name) {
        std::string why;
        auto image = platform::RenderOffscreen(scene.world, Width, Height, &why);
        EXPECT_TRUE(image) << why;
        const char* folder = std::getenv("SKRIVO_SCREENSHOT_DIR");
        if (image && folder != nullptr) {
            EXPECT_TRUE(image->SavePng(std::filesystem::path(folder) / (std::string(name) + ".png")));
        }
        return image;
    }

    // A pixel counts when each of red, green and blue lies within `tolerance` of the wanted value,
    // both ends included; alpha is not compared. For {0x3f, 0x9b, 0x4a}, which is (63, 155, 74),
    // and a tolerance of 40, that accepts red 23 to 103, green 115 to 195 and blue 34 to 114.
    static int CountNear(const platform::Texture2D& image, platform::Color32 color, int tolerance) {
        int count = 0;
        for (platform::Color32 p : image.GetPixels32())
            count += std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                             std::abs(p.b - color.b) <= tolerance
                         ? 1
                         : 0;
        return count;
    }

    // Built with the fixture, before SetUp runs, so its assets load even for a test that is then
    // skipped. GoogleTest makes a new fixture for each test, so no scene is carried from one to
    // the next.
    ObstacleWorld scene;
    platform::Transform* camera = nullptr;
};

TEST_F(ObstacleScreenshotTest, EveryKindAlongTheTrack) {
    struct Placed {
        const char* asset;
        platform::Vec3 at;
    };
    const Placed lineup[] = {
        {"Obstacles/GlassBlue", {0, 0, 4}},          {"Obstacles/Stapler", {-0.6f, 0, 8.5f}},
        {"Obstacles/CupWithPencils", {1.0f, 0, 12}}, {"Obstacles/FallingBook", {-0.9f, 0, 15.5f}},
        {"Obstacles/Cactus", {0.9f, 0, 19}},         {"Obstacles/RotatingRuler", {0, 0, 23}},
        {"Obstacles/BobbingEraser", {-0.8f, 0, 27}},
    };
    for (const Placed& p : lineup) {
        platform::GameObject* root = scene.Spawn(p.asset, p.at);
        ASSERT_NE(root, nullptr);
        // The search asks for the base class and so finds the test's subclass too. Kinds without a
        // glass give null and are not handed the level info.
        if (Glass* glass = root->GetComponentInChildren<Glass>()) glass->Initialize(*scene.levelInfo);
    }
    ShowRunner({ColorType::Red, ColorType::Blue, ColorType::Yellow, ColorType::Green}, {0, 0, -0.5f});
    camera->SetPosition({0, 5.2f, -4.5f});
    camera->SetRotation(platform::Quat::Euler(28, 0, 0));
    scene.Step(0.2f);
    auto before = Shot("obstacles_waiting");
    ASSERT_TRUE(before);

    // Everything that waits for the runner's pencils plays.
    for (auto* obstacle : scene.world.FindObjectsOfType<BaseObjectWithAnimation>()) obstacle->PlayAnim();
    scene.Step(1.2f);
    auto after = Shot("obstacles_playing");
    ASSERT_TRUE(after);
    // The stapler's red arm slid onto the track and the cactus grew: the picture changed.
    EXPECT_NE(before->GetPixels32(), after->GetPixels32());
    // The camera does not move between the two pictures, so scenery that stands still in plain
    // view adds equally to both counts, and the rise has to come from the obstacles.
    EXPECT_GT(CountNear(*after, {0x3f, 0x9b, 0x4a, 255}, 40),
              CountNear(*before, {0x3f, 0x9b, 0x4a, 255}, 40));
}

TEST_F(ObstacleScreenshotTest, AGlassShatters) {
    // Seeded before the spawn, so the numbers this scene draws from GlobalRandom start from the
    // same state in every run.
    GlobalRandom::InitState(3);
    platform::GameObject* root = scene.Spawn("Obstacles/GlassRed", {0, 0, 4});
    ASSERT_NE(root, nullptr);
    Glass* glass = root->GetComponentInChildren<Glass>();
    glass->Initialize(*scene.levelInfo);
    ShowRunner({ColorType::Red, ColorType::Blue, ColorType::Red}, {0, 0, 0.6f});
    camera->SetPosition({0, 3.6f, -2.6f});
    camera->SetRotation(platform::Quat::Euler(22, 0, 0));
    scene.Step(0.2f);
    auto whole = Shot("glass_whole");
    ASSERT_TRUE(whole);

    // The runner reaches the strip: the red pencil flies into the pane and it breaks.
    GlassOfTestRunner::TestRunner()->GetTransform().SetPosition({0, 0, 1.4f});
    // Together with the next step this is 13 + 15 = 28 frames, about 0.47 s: the first stop is for
    // the throw, and by the second the pane must be broken. The "glass_throw" picture is compared
    // with nothing; it is there to be looked at.
    scene.Step(0.22f);
    Shot("glass_throw");
    scene.Step(0.25f);
    ASSERT_TRUE(glass->IsDestroyed());
    auto flying = Shot("glass_shattering");
    scene.Step(2.5f);
    auto settled = Shot("glass_settled");
    ASSERT_TRUE(flying && settled);
    EXPECT_NE(whole->GetPixels32(), flying->GetPixels32());
}

// `name` serves both as the start of the picture's file name and as the end of the test's name, so
// it must be unique among the values and hold just letters, digits or underscores.
struct CloseUp {
    const char* name;
    const char* asset;
    float playSeconds;
};

class ObstacleCloseUpTest : public ObstacleScreenshotTest, public ::testing::WithParamInterface<CloseUp> {};

// Each kind from the runner's camera a few steps away, waiting and then playing.
TEST_P(ObstacleCloseUpTest, LooksLikeWhatItIs) {
    const CloseUp& c = GetParam();
    ASSERT_NE(scene.Spawn(c.asset, {0, 0, 5}), nullptr);
    camera->SetPosition({0, 3.4f, 0.2f});
    camera->SetRotation(platform::Quat::Euler(26, 0, 0));
    scene.Step(0.2f);
    auto waiting = Shot((std::string(c.name) + "_waiting").c_str());
    for (auto* obstacle : scene.world.FindObjectsOfType<BaseObjectWithAnimation>()) obstacle->PlayAnim();
    scene.Step(c.playSeconds);
    auto playing = Shot((std::string(c.name) + "_playing").c_str());
    ASSERT_TRUE(waiting && playing);
    // One differing pixel is enough. `playSeconds` must therefore stop the motion away from the
    // waiting pose: a kind that had swung back to it by then would draw the same picture and fail.
    EXPECT_NE(waiting->GetPixels32(), playing->GetPixels32());  // it moved
}

// The names read like Kinds/ObstacleCloseUpTest.LooksLikeWhatItIs/book. The glass is not in the
// list, as this test does not call Initialize on one.
INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleCloseUpTest,
                         ::testing::Values(CloseUp{"book", "Obstacles/FallingBook", 1.0f},
                                           CloseUp{"cup", "Obstacles/CupWithPencils", 1.6f},
                                           CloseUp{"stapler", "Obstacles/Stapler", 0.8f},
                                           CloseUp{"ruler", "Obstacles/RotatingRuler", 0.3f},
                                           CloseUp{"cactus", "Obstacles/Cactus", 4.0f},
                                           CloseUp{"eraser", "Obstacles/BobbingEraser", 0.35f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace skrivo::testing
