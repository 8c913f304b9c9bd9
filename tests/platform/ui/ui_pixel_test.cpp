// Interface drawn through the real GL renderer, offscreen, on a small portrait target.

#include <gtest/gtest.h>

#include "platform/backends/desktop/gl/offscreen_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// A tenth of the 1080 x 1920 reference on both sides. The pixel positions in the tests are worked
// out from this scale and hold for this size alone.
constexpr int kWidth = 108;
constexpr int kHeight = 192;

class UiPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_renderer = OffscreenRenderer::Shared(&why);
        // Skipping in SetUp also skips the test body, so canvas and the renderer are not used
        // while they are null.
        if (!m_renderer) GTEST_SKIP() << "no offscreen GL context on this machine: " << why;
        // The screen size must match the size passed to the renderer, because the canvas takes its
        // scale from it.
        world.GetInput().SetScreenSize(kWidth, kHeight);
        GameObject* root = world.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();  // 1080 x 1920 reference: one pixel is ten units
    }

    RectTransform* Element(const std::string& name, Vec2 size, Vec2 position, Transform* parent = nullptr) {
        GameObject* o = world.CreateGameObject(name, parent != nullptr ? parent : &canvas->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        // Anchors are left at their defaults, so the position is an offset from the parent's
        // centre: {0, 300} lands 30 pixels above the middle.
        rect->SetAnchoredPosition(position);
        return rect;
    }

    std::shared_ptr<Texture2D> Render() {
        auto image = m_renderer->Render(world, kWidth, kHeight);
        // A fatal assertion cannot be used in a function that returns a value, so callers check
        // the image again before reading from it.
        EXPECT_NE(image, nullptr);
        return image;
    }

    // The background is opaque black. The threshold of 40 passes over very faint edge pixels, and
    // alpha is left out because the background has it too.
    static bool Lit(Color32 c) { return c.r > 40 || c.g > 40 || c.b > 40; }

    World world;
    Canvas* canvas = nullptr;

private:
    OffscreenRenderer* m_renderer = nullptr;
};

TEST_F(UiPixelTest, TextIsDrawnInsideItsRectangle) {
    RectTransform* rect = Element("Title", {800, 300}, {0, 300});
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("Skrivo 42");
    text->SetFontSize(180);
    text->SetColor(Color::White());
    text->SetAlignment(TextAnchor::MiddleCenter);
    auto image = Render();
    ASSERT_NE(image, nullptr);

    // The rectangle in pixels: 80 x 30 around (54, 96 + 30).
    int x0 = 14, x1 = 94, y0 = 111, y1 = 141;
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!Lit(image->GetPixel32(x, y))) continue;
            // The upper limits are exclusive: 14 to 93 is 80 pixels and 111 to 140 is 30.
            bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            (in ? inside : outside) += 1;
        }
    }
    // The rectangle holds 2400 pixels; a low floor of 60 shows that text was drawn without
    // depending on the exact letter shapes.
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiPixelTest, CanvasGroupAtAlphaZeroDrawsNothing) {
    RectTransform* panel = Element("Panel", {1080, 1920}, {0, 0});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    panel->GetGameObject()->AddComponent<Image>();
    RectTransform* label = Element("Label", {1000, 400}, {0, 0}, &panel->GetTransform());
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetText("Hidden");
    text->SetFontSize(200);

    auto shown = Render();
    ASSERT_NE(shown, nullptr);
    // The first render proves that the panel does show. Pixel (5, 5) lies on it but below the
    // label, which covers rows 76 to 115.
    EXPECT_EQ(shown->GetPixel32(5, 5), (Color32{255, 255, 255, 255}));

    group->SetAlpha(0);
    auto hidden = Render();
    ASSERT_NE(hidden, nullptr);
    // Zero alpha on the panel's group hides its own image and the child label alike. The assertion
    // stops at the first wrong pixel instead of reporting thousands.
    for (const Color32& p : hidden->GetPixels32()) ASSERT_EQ(p, (Color32{0, 0, 0, 255}));
}

TEST_F(UiPixelTest, RoundedCornersAndSiblingOrderShowInPixels) {
    RectTransform* card = Element("Card", {800, 800}, {0, 0});
    auto* image = card->GetGameObject()->AddComponent<Image>();
    image->SetColor(Color::Red());
    // 200 units is 20 pixels, so the arc at the lower left is centred on (34, 76). Pixel (14, 56)
    // is about 28 pixels from there, outside the curve.
    image->SetCornerRadius(200);
    RectTransform* badge = Element("Badge", {200, 200}, {0, 0});
    badge->GetGameObject()->AddComponent<Image>()->SetColor(Color::Green());
    auto pixels = Render();
    ASSERT_NE(pixels, nullptr);
    // The card covers pixels 14..94 x 56..136; its corner pixel is cut away.
    EXPECT_EQ(pixels->GetPixel32(14, 56), (Color32{0, 0, 0, 255}));
    // The badge covers 44 to 63 across, so x = 30 shows the card alone.
    EXPECT_EQ(pixels->GetPixel32(30, 96), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixels->GetPixel32(54, 96), (Color32{0, 255, 0, 255}));  // the later sibling on top
}

}  // namespace
}  // namespace platform
