#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "ui_world.h"

namespace platform {
namespace {

using test::ExpectRect;

class RectTransformTest : public test::UiWorld {};

struct ScreenCase {
    int width, height;
    float scale;        // screen pixels per canvas unit (Expand from 1080 x 1920)
    Vec2 canvasSize;    // canvas units
};

class AnchorLayoutTest : public test::UiWorld, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override { MakeCanvas(GetParam().width, GetParam().height); }
};

// The same layout on different screens: corners stay on their anchors, stretched bars
// stretch, and sizes follow the canvas scale.
TEST_P(AnchorLayoutTest, ElementsFollowTheirAnchorsAndPivots) {
    const ScreenCase& c = GetParam();
    RectTransform* badge = Element("Badge", nullptr, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {1, 1});
    RectTransform* bar = Element("Bar", nullptr, {0, 0}, {1, 0}, {-40, 150}, {0, 10}, {0.5f, 0});
    RectTransform* middle = Element("Middle", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {0, 0});
    Layout();

    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.05f);
    float s = c.scale, w = c.canvasSize.x, h = c.canvasSize.y;
    ExpectRect(badge->GetScreenRect(), {(w - 220) * s, (h - 130) * s, 200 * s, 100 * s}, 0.05f);
    ExpectRect(bar->GetScreenRect(), {20 * s, 10 * s, (w - 40) * s, 150 * s}, 0.05f);
    ExpectRect(middle->GetScreenRect(), {(w - 300) * 0.5f * s, (h - 300) * 0.5f * s, 300 * s, 300 * s}, 0.05f);
    ExpectRect(bar->GetRect(), {-(w - 40) * 0.5f, 0, w - 40, 150}, 0.05f);
    ExpectRect(badge->GetCanvasRect(), {w - 220, h - 130, 200, 100}, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorLayoutTest,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f, {1080, 1920}},
                                           ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           // A tall phone: the width decides, the canvas grows taller.
                                           ScreenCase{1170, 2532, 1170.0f / 1080.0f, {1080, 2532 * 1080.0f / 1170.0f}},
                                           // A tablet: the height decides, the canvas grows wider.
                                           ScreenCase{1536, 2048, 2048.0f / 1920.0f, {1536 * 1920.0f / 2048.0f, 1920}}));

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsMatchTheirRectangles) {
    RectTransform* panel = Element("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->SetOffsetMin({40, 100});
    panel->SetOffsetMax({-40, -200});
    ExpectRect(panel->GetRect(), {-500, -810, 1000, 1620});
    EXPECT_EQ(panel->GetSizeDelta(), (Vec2{-80, -300}));
    EXPECT_EQ(panel->GetAnchoredPosition(), (Vec2{0, -50}));
    EXPECT_EQ(panel->GetOffsetMin(), (Vec2{40, 100}));
    EXPECT_EQ(panel->GetOffsetMax(), (Vec2{-40, -200}));

    RectTransform* header = Element("Header", &panel->GetTransform());
    header->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 120);
    header->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 1000);
    Layout();
    // The header's top edge is 10 below the panel's top, in screen pixels at scale 1.
    Rect screen = header->GetScreenRect();
    EXPECT_NEAR(screen.y + screen.height, 1920 - 200 - 10, 0.01f);
    EXPECT_NEAR(screen.height, 120, 0.01f);
    EXPECT_NEAR(screen.x, 40, 0.01f);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAtTheNextLayoutPass) {
    RectTransform* panel = Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    RectTransform* corner = Element("Corner", &panel->GetTransform(), {1, 1}, {1, 1}, {50, 50}, {0, 0}, {1, 1});
    Layout();
    ExpectRect(corner->GetScreenRect(), {540 + 200 - 50, 960 + 200 - 50, 50, 50});

    panel->SetSizeDelta({600, 600});
    Layout();
    ExpectRect(corner->GetScreenRect(), {540 + 300 - 50, 960 + 300 - 50, 50, 50});
}

// Tweens and code move elements through their Transform; the anchored position follows,
// and the element keeps that place relative to its anchors when the screen changes.
TEST_F(RectTransformTest, PositionSetOnTheTransformBecomesTheAnchoredPosition) {
    RectTransform* badge = Element("Badge", nullptr, {1, 1}, {1, 1}, {100, 100}, {-50, -50});
    Layout();
    Transform& t = badge->GetTransform();
    t.SetLocalPosition(t.GetLocalPosition() + Vec3{-30, -10, 0});
    EXPECT_EQ(badge->GetAnchoredPosition(), (Vec2{-80, -60}));

    input.SetScreenSize(540, 960);  // the canvas stays 1080 x 1920 units
    Layout();
    EXPECT_EQ(badge->GetAnchoredPosition(), (Vec2{-80, -60}));
    input.SetScreenSize(1080, 2400);  // taller: the top-right anchor moves up
    Layout();
    EXPECT_EQ(badge->GetAnchoredPosition(), (Vec2{-80, -60}));
    Rect screen = badge->GetScreenRect();
    EXPECT_NEAR(screen.x + screen.width * 0.5f, 1080 - 80, 0.01f);
    EXPECT_NEAR(screen.y + screen.height * 0.5f, 2400 - 60, 0.01f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
    RectTransform* a = Element("A", nullptr, {0, 0}, {0, 0}, {200, 200}, {100, 100}, {0.5f, 0.5f});
    RectTransform* b = Element("B", nullptr, {1, 1}, {1, 1}, {200, 200}, {-100, -100});
    RectTransform* item = Element("Item", &a->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0});
    Layout();
    Rect before = item->GetScreenRect();
    item->GetTransform().SetParent(&b->GetTransform(), true);
    Layout();
    ExpectRect(item->GetScreenRect(), before);
    EXPECT_EQ(item->GetAnchoredPosition(), (Vec2{100 - 980, 100 - 1820}));
}

TEST_F(RectTransformTest, HitTestingFollowsRotationAndScale) {
    RectTransform* stick = Element("Stick", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, 0});
    stick->GetTransform().SetLocalEulerAngles({0, 0, 90});
    stick->GetTransform().SetLocalScale({0.5f, 1, 1});
    Layout();
    // Turned upright and halved along its length: 200 high, 40 wide around the centre.
    EXPECT_TRUE(stick->ContainsScreenPoint({540, 960 + 95}));
    EXPECT_FALSE(stick->ContainsScreenPoint({540, 960 + 105}));
    EXPECT_FALSE(stick->ContainsScreenPoint({540 + 100, 960}));
    ExpectRect(stick->GetScreenRect(), {520, 860, 40, 200}, 0.01f);
}

}  // namespace
}  // namespace platform
