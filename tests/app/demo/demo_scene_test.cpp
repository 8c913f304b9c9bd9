// The engine demonstration built headless from the game's own assets.

#include "app/demo/demo_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "app/demo/demo_artwork.h"
#include "app/demo/demo_controller.h"
#include "app/demo/demo_pencil.h"
#include "app/demo/demo_picture.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

constexpr float Frame = 1.0f / 60.0f;
constexpr int Width = 540;
constexpr int Height = 960;

// Each test starts from a scene that has already run for 60 frames, one second, so the pencils
// have moved and drawn lines before anything is checked.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetInput().SetScreenSize(Width, Height);
        scene = DemoScene::Build(world, "assets");
        ASSERT_NE(scene, nullptr);
        world.StepFrames(60, Frame);
    }

    DemoController& Controller() { return scene->Controller(); }

    // Reads the array from the renderer's property block, which is what the shader is given, so a
    // picture whose own state changed without reaching the renderer is caught.
    std::vector<float> UnlockEntries() {
        auto* renderer = Controller().Picture()->GetGameObject()->GetComponent<platform::MeshRenderer>();
        platform::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloatArray("_UnlockParts");
    }

    // Returns copies, so a list taken before a tap keeps the old colours for comparison.
    std::vector<platform::Color> PencilColors() {
        std::vector<platform::Color> colors;
        for (DemoPencil* pencil : Controller().Pencils()) colors.push_back(pencil->GetColor());
        return colors;
    }

    // Press and release are fed in separate frames, so the world handles each one in its own step.
    // The point is in screen pixels, the same space as the button's rectangle.
    void Tap(platform::Vec2 point) {
        world.GetInput().FeedTouch(0, platform::TouchPhase::Began, point);
        world.Step(Frame);
        world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, point);
        world.Step(Frame);
    }

    platform::Rect ButtonRect() {
        return Controller()
            .GetButton()
            ->GetGameObject()
            ->GetComponent<platform::RectTransform>()
            ->GetScreenRect();
    }

    // Declared before the world and the scene, so it is capturing before SetUp builds them and
    // still there while they are destroyed.
    LogCapture log;
    platform::World world;
    std::unique_ptr<DemoScene> scene;
};

TEST_F(DemoSceneTest, HoldsPencilsWithTheirLinesThePictureTheLightTheCameraAndTheButton) {
    // The message is evaluated only when the check fails, and then there is at least one entry to
    // take.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Entries().front().line;
    EXPECT_EQ(scene->FailedAssets(), 0);

    auto pencils = Controller().Pencils();
    ASSERT_EQ(pencils.size(), 4u);
    // Equal colours collapse into one entry, so the set ends up as large as the pencil list only
    // if no two pencils share a colour. Alpha is left out of the comparison.
    std::set<std::tuple<float, float, float>> colors;
    for (DemoPencil* pencil : pencils) {
        SCOPED_TRACE(pencil->GetGameObject()->GetName());
        auto* body = pencil->GetComponentInChildren<platform::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetSharedMaterial()->GetShaderName(), "Pencil");
        platform::MaterialPropertyBlock block;
        body->GetPropertyBlock(block);
        // The colour sits in the renderer's property block rather than in the shared material,
        // which is how pencils using one shader can differ.
        EXPECT_EQ(block.GetColor("_Color"), pencil->GetColor());
        colors.insert({pencil->GetColor().r, pencil->GetColor().g, pencil->GetColor().b});

        // A second of running has laid a line on the ground up to the pencil.
        platform::TrailRenderer* trail = pencil->Trail();
        ASSERT_NE(trail, nullptr);
        ASSERT_GT(trail->PositionCount(), 10);
        EXPECT_EQ(trail->GetStartColor(), pencil->GetColor());
        // The line lies flat, just above the ground at a height of 0.02.
        for (int i = 0; i < trail->PositionCount(); ++i) EXPECT_NEAR(trail->GetPosition(i).y, 0.02f, 1e-3f);
        // Positions run from oldest to newest, so the last one should be next to the pencil.
        // Heights are set to zero before measuring, because only the distance along the ground
        // matters.
        platform::Vec3 newest = trail->GetPosition(trail->PositionCount() - 1);
        platform::Vec3 tip = pencil->GetTransform().GetPosition();
        EXPECT_LT(platform::Vec3::Distance({newest.x, 0, newest.z}, {tip.x, 0, tip.z}), 0.2f);
    }
    EXPECT_EQ(colors.size(), pencils.size()) << "every pencil has its own colour";

    DemoPicture* picture = Controller().Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PartCount(), DemoPicturePartCount);
    EXPECT_EQ(picture->UnlockedParts(), (std::vector<int>{1, 3}));
    std::vector<float> unlock = UnlockEntries();
    // The array has 32 entries however many parts the picture has; entries that match no unlocked
    // part must hold -1. With parts 1 and 3 unlocked, entry 1 is 1, entry 3 is 3 and the other
    // thirty are -1.
    ASSERT_EQ(unlock.size(), 32u);
    for (int part = 0; part < 32; ++part)
        EXPECT_EQ(unlock[static_cast<size_t>(part)], picture->IsUnlocked(part) ? part : -1.0f) << part;
    auto material = picture->GetGameObject()->GetComponent<platform::MeshRenderer>()->GetSharedMaterial();
    EXPECT_EQ(material->GetShaderName(), "ColoringPart");
    ASSERT_NE(material->GetTexture("_MainTex"), nullptr);
    ASSERT_NE(material->GetTexture("_MaskTex"), nullptr);
    EXPECT_EQ(material->GetTexture("_MaskTex")->Width(), 128);

    platform::Camera* camera = platform::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetGameObject()->CompareTag("MainCamera"));
    EXPECT_NE(world.FindObjectOfType<platform::Light>(), nullptr);

    ASSERT_NE(Controller().GetButton(), nullptr);
    EXPECT_EQ(Controller().ButtonLabel(), "Sun and roof coloured · tap");
    platform::Rect button = ButtonRect();
    // On the 540 by 960 screen the button must be wider than 270 pixels and its top edge must stay
    // below 240. Screen y grows upwards, so y plus height is the top.
    EXPECT_GT(button.width, 0.5f * Width);
    EXPECT_LT(button.y + button.height, 0.25f * Height) << "the button sits at the bottom, under the thumb";
}

TEST_F(DemoSceneTest, TheCameraSeesThePencilsAndThePictureInPortrait) {
    platform::Camera* camera = platform::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    // A viewport point is visible when x and y lie between 0 and 1 and z is positive. The z test
    // is needed because a point behind the camera can also project into that range.
    auto onScreen = [&](platform::Vec3 point) {
        platform::Vec3 viewport = camera->WorldToViewportPoint(point);
        return viewport.z > 0 && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
    };
    for (DemoPencil* pencil : Controller().Pencils())
        EXPECT_TRUE(onScreen(pencil->GetTransform().GetPosition())) << pencil->GetGameObject()->GetName();
    EXPECT_TRUE(onScreen(Controller().Picture()->GetTransform().GetPosition()));
}

TEST_F(DemoSceneTest, ATapOnTheButtonChangesTheLookAndATapBesideItDoesNot) {
    const std::vector<platform::Color> before = PencilColors();
    const std::string label = Controller().ButtonLabel();
    platform::Rect button = ButtonRect();

    // Same x as the button's centre but 80 pixels above its top edge, so only the height decides
    // that this tap misses.
    Tap({button.x + button.width / 2, button.y + button.height + 80});
    EXPECT_EQ(Controller().CurrentLook(), 0);
    EXPECT_EQ(Controller().ButtonLabel(), label);

    Tap({button.x + button.width / 2, button.y + button.height / 2});
    EXPECT_EQ(Controller().CurrentLook(), 1);
    EXPECT_NE(Controller().ButtonLabel(), label);
    // The first look unlocks 1 and 3, the second 2 and 4, so a tap must lock the old parts as well
    // as unlock the new ones; the entries checked below show both.
    EXPECT_EQ(Controller().Picture()->UnlockedParts(), (std::vector<int>{2, 4}));
    std::vector<float> unlock = UnlockEntries();
    EXPECT_EQ(unlock[1], -1.0f);
    EXPECT_EQ(unlock[2], 2.0f);
    const std::vector<platform::Color> after = PencilColors();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_NE(after[i], before[i]) << i;
    // The line takes the new colour together with its pencil.
    EXPECT_EQ(Controller().Pencils().front()->Trail()->GetStartColor(), after.front());

    // The looks go round.
    for (int i = 1; i < Controller().LookCount(); ++i)
        Tap({button.x + button.width / 2, button.y + button.height / 2});
    EXPECT_EQ(Controller().CurrentLook(), 0);
    EXPECT_EQ(Controller().ButtonLabel(), label);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DemoSceneTest, PencilsRunDownTheTrackAndStartAgainWithAFreshLine) {
    DemoPencil* pencil = Controller().Pencils().front();
    platform::TrailRenderer* trail = pencil->Trail();
    float previousZ = pencil->GetTransform().GetPosition().z;
    bool restarted = false;
    // Six seconds at most, on top of the second already run in SetUp; a pencil that never starts
    // again fails after the loop instead of hanging the test.
    for (int frame = 0; frame < 6 * 60 && !restarted; ++frame) {
        world.Step(Frame);
        float z = pencil->GetTransform().GetPosition().z;
        EXPECT_GE(z, -1.5f);
        EXPECT_LE(z, 10.0f);
        // Pencils run towards larger z, so a drop can only be the jump back to the start.
        if (z < previousZ) {
            restarted = true;
            // Exactly one lap also shows that no restart went unnoticed during SetUp.
            EXPECT_EQ(pencil->Laps(), 1);
            // No line is drawn back across the track to the start.
            for (int i = 0; i < trail->PositionCount(); ++i) EXPECT_LT(trail->GetPosition(i).z, z + 0.5f);
        }
        previousZ = z;
    }
    EXPECT_TRUE(restarted);
}

TEST(DemoArtwork, TheCommittedPicturesAreWhatTheGeneratorMakes) {
    DemoArtwork made = MakeDemoArtwork();
    for (auto [file, texture] :
         {std::pair{DemoArtworkFile, made.artwork}, std::pair{DemoMaskFile, made.mask}}) {
        SCOPED_TRACE(std::string(file));
        auto committed =
            platform::Texture2D::LoadFromFile(std::filesystem::path("assets/demo/textures") / file);
        ASSERT_NE(committed, nullptr);
        // Compares decoded pixels and not file bytes, so a PNG compressed differently but showing
        // the same picture still passes.
        EXPECT_EQ(committed->GetPixels32(), texture->GetPixels32())
            << "run skrivo_demo_textures assets/demo/textures and commit the result";
    }
}

TEST(DemoArtwork, EveryPartIsInTheMaskAndReadsBackAsItself) {
    DemoArtwork made = MakeDemoArtwork(64);
    // Collects the parts met in the mask. Checking each pixel alone would not notice a part too
    // small to appear at this size, so the count is checked at the end.
    std::set<int> seen;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // As the shader reads it: the value times (parts - 1), rounded half down.
            float value = made.mask->GetPixel32(x, y).r / 255.0f * (DemoPicturePartCount - 1);
            // An exact half stays at the lower number: 2.5 gives 2, 2.51 gives 3. If there were
            // five parts, a mask value of 128 would scale to 128 / 255 * 4, about 2.008, and read
            // as part 2.
            int part = static_cast<int>(std::floor(value)) + (value - std::floor(value) > 0.5f ? 1 : 0);
            // Samples the centre of the pixel, so pixel 0 is at 0.5 / 64 and not on the picture's
            // edge.
            float u = (x + 0.5f) / 64.0f, v = (y + 0.5f) / 64.0f;
            ASSERT_EQ(part, static_cast<int>(DemoPicturePartAt(u, v))) << x << "," << y;
            seen.insert(part);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(DemoPicturePartCount));
}

// A copy of the game's assets folder with the demonstration's files, to break on purpose.
class BrokenDemoAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        m_folder = m_temp.Path() / "assets";
        fs::create_directories(m_folder);
        fs::copy_file("assets/catalog.json", m_folder / "catalog.json");
        // Without the recursive option the materials and textures in subfolders would not be
        // copied.
        fs::copy("assets/demo", m_folder / "demo", fs::copy_options::recursive);
        fs::copy("assets/fonts", m_folder / "fonts", fs::copy_options::recursive);
    }
    // Replaces the file's whole content. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the scene is built.
    void Write(const char* path, const char* text) { std::ofstream(m_folder / path) << text; }

    platform::testing::TempFolder m_temp;
    std::filesystem::path m_folder;
};

TEST_F(BrokenDemoAssetsTest, ABrokenMaterialIsReportedAndLeavesItsObjectLookingNeutral) {
    // The JSON is well formed, but the part count is an array where a single number is wanted, so
    // the fault is in one property.
    Write("demo/materials/picture.json", R"({"shader": "ColoringPart", "properties": {"_PartCount": [5]}})");
    LogCapture log;
    platform::World world;
    auto scene = DemoScene::Build(world, m_folder);
    ASSERT_NE(scene, nullptr);
    // One broken material counts as one failed asset, and the scene is still built around it.
    EXPECT_EQ(scene->FailedAssets(), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "demo/materials/picture.json"))
        << log.Entries().front().line;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "/properties/_PartCount"));
    auto* renderer = scene->Controller().Picture()->GetGameObject()->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(renderer->GetSharedMaterial()->GetShaderName(), "Error");
    world.StepFrames(10, Frame);
    // The rest of the scene keeps running with its full set of pencils.
    EXPECT_EQ(scene->Controller().Pencils().size(), 4u);
}

TEST_F(BrokenDemoAssetsTest, ABrokenSceneTemplateGivesNoSceneAndSaysWhy) {
    Write("demo/scene.json",
          R"({"objects": [{"name": "DemoScene", "components": [{"type": "NoSuchThing"}]}]})");
    LogCapture log;
    platform::World world;
    // Unlike a broken material, a template with an unknown component type stops the build: the
    // caller gets null, and the log names both the type and the demonstration.
    EXPECT_EQ(DemoScene::Build(world, m_folder), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "NoSuchThing"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Demonstration"));
}

TEST_F(BrokenDemoAssetsTest, AFolderWithoutTheDemonstrationGivesNoScene) {
    // The scene's files are still in the folder, but an empty catalogue no longer lists them, so
    // the lookup by address fails and the log names that address.
    Write("catalog.json", R"({"assets": []})");
    LogCapture log;
    platform::World world;
    EXPECT_EQ(DemoScene::Build(world, m_folder), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Demo/Scene"));
}

}  // namespace
}  // namespace skrivo
