// The demonstration drawn through the offscreen renderer: the screenshot command, and what
// the picture and the button look like on screen.

#include <gtest/gtest.h>

#include <sstream>

#include "app/demo/demo_controller.h"
#include "app/demo/demo_picture.h"
#include "app/demo/demo_scene.h"
#include "app/demo_run.h"
#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace skrivo {
namespace {

using platform::Color32;

constexpr int ShotWidth = 270;
constexpr int ShotHeight = 480;

// Artwork colours of two parts (see demo_artwork.cpp): the roof is coloured in the first
// look, the wall in the second.
constexpr Color32 Roof{200, 55, 50, 255};
constexpr Color32 Wall{240, 160, 95, 255};
constexpr Color32 ButtonColor{0x3a, 0x34, 0x50, 255};

// Compares red, green and blue separately and ignores alpha; the tolerance is inclusive.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Counts pixels close to a colour, so small rounding differences in rendering do not matter. With
// the default tolerance of 3, the roof's red of 200 matches from 197 to 203.
int CountNear(const platform::Texture2D& image, Color32 color, int tolerance = 3) {
    int count = 0;
    for (Color32 pixel : image.GetPixels32()) count += Near(pixel, color, tolerance) ? 1 : 0;
    return count;
}

class DemoScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Skipping in SetUp keeps the test body from running, so a machine without a GL context
        // reports a skip and its reason rather than a failure.
        if (platform::OffscreenRenderer::Shared(&why) == nullptr)
            GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
    }

    AppEnvironment Environment() const {
        AppEnvironment environment;
        // Every variable reads as empty, so settings on the machine running the tests cannot
        // change the result.
        environment.variable = [](std::string_view) { return std::string(); };
        environment.workingDirectory = std::filesystem::current_path();
        return environment;
    }

    // Runs the screenshot command inside the test process and keeps both output streams, so the
    // tests can check the status and the messages together.
    int Run(AppOptions options) {
        std::ostringstream out, err;
        int status = RunScreenshot(options, Environment(), out, err);
        m_out = out.str();
        m_err = err.str();
        return status;
    }

    platform::testing::TempFolder m_temp;
    std::string m_out, m_err;
};

TEST_F(DemoScreenshotTest, WritesThePngOfTheSceneAtTheAskedSize) {
    AppOptions options;
    options.screenshot = (m_temp.Path() / "demo.png").string();
    options.size = std::pair{ShotWidth, ShotHeight};
    options.frames = 30;
    ASSERT_EQ(Run(options), 0) << m_err;
    EXPECT_NE(m_out.find("demo.png"), std::string::npos) << m_out;

    auto image = platform::Texture2D::LoadFromFile(options.screenshot);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), ShotWidth);
    EXPECT_EQ(image->Height(), ShotHeight);
    // The thresholds only ask for a visible patch of each colour, so small changes in layout or
    // edge smoothing do not break the test.
    EXPECT_GT(CountNear(*image, Roof), 20) << "the coloured roof of the picture shows";
    EXPECT_GT(CountNear(*image, ButtonColor, 2), 500) << "the button shows";
}

TEST_F(DemoScreenshotTest, AFileThatCannotBeWrittenIsAnErrorAndNotASuccess) {
    AppOptions options;
    // The parent folder does not exist, so the file cannot be opened for writing.
    options.screenshot = (m_temp.Path() / "no-such-folder" / "demo.png").string();
    options.size = std::pair{108, 192};
    options.frames = 1;
    EXPECT_EQ(Run(options), 1);
    EXPECT_NE(m_err.find("cannot write the screenshot"), std::string::npos) << m_err;
    // A failed run must not leave a file that could pass for a screenshot.
    EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

TEST_F(DemoScreenshotTest, TheButtonSwapsWhichPartsOfThePictureAreColoured) {
    platform::World world;
    // The same size as the rendered image, so the button's screen rectangle can be used directly
    // as pixel coordinates below.
    world.GetInput().SetScreenSize(ShotWidth, ShotHeight);
    auto scene = DemoScene::Build(world, "assets");
    ASSERT_NE(scene, nullptr);
    world.StepFrames(10, 1 / 60.0f);

    auto first = platform::RenderOffscreen(world, ShotWidth, ShotHeight);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(CountNear(*first, Roof), 20);
    // The wall is still locked in the first look, so its artwork colour must not appear at all.
    EXPECT_EQ(CountNear(*first, Wall), 0);
    platform::Rect button = scene->Controller()
                                .GetButton()
                                ->GetGameObject()
                                ->GetComponent<platform::RectTransform>()
                                ->GetScreenRect();
    // Left of the label, halfway up.
    EXPECT_TRUE(Near(
        first->GetPixel32(static_cast<int>(button.x + 8), static_cast<int>(button.y + button.height / 2)),
        ButtonColor, 2));

    // Presses the button directly instead of feeding a touch; the step after it gives the world a
    // frame before the second picture is drawn.
    scene->Controller().GetButton()->Press();
    world.Step(1 / 60.0f);
    auto second = platform::RenderOffscreen(world, ShotWidth, ShotHeight);
    ASSERT_NE(second, nullptr);
    // The roof's colour must be gone completely, which shows that the old part was locked again
    // and not just joined by the wall.
    EXPECT_EQ(CountNear(*second, Roof), 0);
    EXPECT_GT(CountNear(*second, Wall), 100);
}

}  // namespace
}  // namespace skrivo
