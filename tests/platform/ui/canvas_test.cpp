/*
 * Checks how canvases scale, lay out, order and clip their elements, using the shared UiWorld
 * fixture with its simulated screen. Layout tests change the screen or the elements, call Layout
 * and compare screen rectangles. Drawing tests collect a draw list and inspect its quads, whose
 * order is the drawing order. Screen coordinates have their origin at the bottom left with y
 * pointing up, so top insets are subtracted from the screen height.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/canvas_group.h"
#include "platform/ui/safe_area.h"
#include "ui_world.h"

namespace platform {
namespace {

using test::ExpectRect;

// One row of the scale table: screen size and settings in, expected pixels per canvas unit out.
// The match weight matters just in MatchWidthOrHeight mode.
struct ScalerCase {
    Vec2 screen;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleFactorFollowsTheMode) {
    const ScalerCase& c = GetParam();
    World world;
    auto* scaler = world.CreateGameObject("Canvas")->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
    // Set in each case, though it should count in ConstantPixelSize mode alone; the other rows
    // also prove that screen-based scaling ignores it.
    scaler->SetScaleFactor(2.0f);
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.expected, 1e-4f);
}

// The expected values rest on a reference size of 1080 by 1920, which the test leaves at its
// default. For 720 by 1600 the ratios are 0.667 in width and 0.833 in height: Expand takes the
// smaller and Shrink the larger. A match of 0 follows the width and 1 the height. The halfway row
// has ratios 0.5 and 1, whose geometric mean is 0.707, where a plain average would give 0.75.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScalerTest,
    ::testing::Values(
        ScalerCase{{1080, 1920}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.0f},
        ScalerCase{{720, 1600}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 720.0f / 1080},
        ScalerCase{{720, 1600}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1600.0f / 1920},
        ScalerCase{{720, 1600}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0,
                   720.0f / 1080},
        ScalerCase{{720, 1600}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1,
                   1600.0f / 1920},
        // Half way between the two ratios, logarithmically: their geometric mean.
        ScalerCase{{540, 1920}, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
                   0.70710678f},
        ScalerCase{{720, 1600}, CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, 2.0f}));

class CanvasTest : public test::UiWorld {
protected:
    // Puts the drawing canvases into one list in the order the UI system returns them, so quad
    // positions in the list show the order across canvases as well as within one.
    UiDrawList Draw() {
        UiDrawList list;
        for (Canvas* c : Ui().DrawingCanvases()) c->CollectUi(list, input.ScreenSize());
        return list;
    }
    // Reads the first corner alone, which is enough for quads that have one colour throughout.
    static float AlphaOf(const UiQuad& q) { return q.corners[0].color.a; }
};

TEST_F(CanvasTest, SafeAreaInsetsItsRectangleOnTheChosenSides) {
    input.SetScreenSize(1080, 2340);
    // The rectangle starts 90 above the bottom and is 2340 - 90 - 130 = 2120 high, so its top edge
    // is at 2210.
    input.SetSafeArea({0, 90, 1080, 2340 - 90 - 130});  // a notch above, a gesture bar below
    RectTransform* area = Element("SafeArea", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* safe = area->GetGameObject()->AddComponent<SafeArea>();
    // Anchored to the parent's top edge, 100 high and with its centre 50 below that edge, so its
    // top touches the safe edge. It spans 2110 to 2210 on the screen.
    RectTransform* content = Element("Content", &area->GetTransform(), {0, 1}, {1, 1}, {0, 100}, {0, -50});
    Layout();
    ExpectRect(area->GetScreenRect(), {0, 90, 1080, 2120}, 0.05f);
    // The content hangs from the safe top edge, not from the notch.
    ExpectRect(content->GetScreenRect(), {0, 2340 - 130 - 100, 1080, 100}, 0.05f);

    // The last flag is the bottom side: with it off, the area reaches down to 0 while the top
    // inset of 130 stays.
    safe->SetSides(true, true, true, false);
    Layout();
    ExpectRect(area->GetScreenRect(), {0, 0, 1080, 2340 - 130}, 0.05f);

    input.SetSafeArea({});  // the whole screen again
    Layout();
    ExpectRect(area->GetScreenRect(), {0, 0, 1080, 2340}, 0.05f);
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* panel = Element("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* plain = Box("Plain", {0, 0}, {100, 100}, &panel->GetTransform());
    RectTransform* inner = Element("Inner", &panel->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* innerGroup = inner->GetGameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* faded = Box("Faded", {0, 0}, {100, 100}, &inner->GetTransform());
    faded->SetColor({1, 1, 1, 0.8f});

    UiDrawList list = Draw();
    ASSERT_EQ(list.QuadCount(), 2u);
    EXPECT_FLOAT_EQ(AlphaOf(list.Quads()[0]), 0.5f);
    // The alphas of both groups and the image's own multiply: 0.8 * 0.5 * 0.5 = 0.2. Once the
    // inner group ignores its parents, the outer 0.5 drops out and 0.4 remains.
    EXPECT_FLOAT_EQ(AlphaOf(list.Quads()[1]), 0.8f * 0.25f);

    innerGroup->SetIgnoreParentGroups(true);
    list = Draw();
    EXPECT_FLOAT_EQ(AlphaOf(list.Quads()[1]), 0.8f * 0.5f);

    // Fully transparent elements are left out of the list rather than drawn with alpha 0, so the
    // count falls to 1. The inner group is unaffected because it still ignores its parents.
    panel->GetComponent<CanvasGroup>()->SetAlpha(0);
    list = Draw();
    ASSERT_EQ(list.QuadCount(), 1u);  // only the group that starts afresh still shows
    (void)plain;
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenHierarchy) {
    Image* back = Box("Back", {0, 0});
    Image* front = Box("Front", {0, 0});
    GameObject* overlayRoot = world.CreateGameObject("Overlay");
    auto* overlay = overlayRoot->AddComponent<Canvas>();
    overlay->SetSortingOrder(5);
    Image* onOverlay = overlayRoot->AddComponent<Image>();
    canvas->SetSortingOrder(10);  // the first canvas now draws above the overlay
    back->SetColor(Color::Red());
    front->SetColor(Color::Green());
    onOverlay->SetColor(Color::Blue());

    UiGeometry geometry = Draw().Build();
    std::vector<Color> order;
    // Each quad contributes four vertices in a row, so every fourth vertex gives one colour per
    // quad. The same spacing puts the second quad at index 4 and the third at index 8 further
    // down.
    for (size_t v = 0; v < geometry.vertices.size(); v += 4) order.push_back(geometry.vertices[v].color);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], Color::Blue());
    EXPECT_EQ(order[1], Color::Red());
    EXPECT_EQ(order[2], Color::Green());

    // Moving the element to the front of its siblings makes it draw earlier, and so below the red
    // one. The overlay's quad stays first because sorting order is compared before hierarchy.
    front->GetTransform().SetAsFirstSibling();
    geometry = Draw().Build();
    EXPECT_EQ(geometry.vertices[4].color, Color::Green());
    EXPECT_EQ(geometry.vertices[8].color, Color::Red());
}

TEST_F(CanvasTest, NestedCanvasDrawsInlineUnlessItOverridesSorting) {
    RectTransform* popup = Element("Popup", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* nested = popup->GetGameObject()->AddComponent<Canvas>();
    popup->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Box("InPopup", {0, 0}, {100, 100}, &popup->GetTransform());
    Box("After", {0, 0});
    UiDrawList list = Draw();
    ASSERT_EQ(list.QuadCount(), 2u);
    // Without an override the nested canvas is no sorting unit of its own: its box comes before
    // the later sibling and keeps the root's layer, and its scale factor is the root's.
    EXPECT_EQ(list.Quads()[0].layer, 0);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->ScaleFactor(), canvas->ScaleFactor());

    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(7);
    list = Draw();
    ASSERT_EQ(list.QuadCount(), 2u);
    // The overriding canvas draws its part after the root's, at its own layer, and keeps
    // the alpha of the groups above and on it.
    EXPECT_EQ(list.Quads()[1].layer, 7);
    EXPECT_FLOAT_EQ(AlphaOf(list.Quads()[1]), 0.5f);
}

TEST_F(CanvasTest, RectMaskClipsWhatIsBelowIt) {
    RectTransform* viewport = Element("Viewport", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    // The viewport covers y 860 to 1060 and the row covers 990 to 1090, so the row sticks out at
    // the top. The quad keeps its full shape and carries the mask as a clip rectangle.
    Image* inside = Box("Row", {0, 80}, {300, 100}, &viewport->GetTransform());
    UiDrawList list = Draw();
    ASSERT_EQ(list.QuadCount(), 1u);
    ASSERT_TRUE(list.Quads()[0].clip.has_value());
    ExpectRect(*list.Quads()[0].clip, {340, 860, 400, 200});
    // The part of the row outside the viewport does not catch the pointer either.
    Layout();
    // Both points lie in the row. The one at y = 1080 is above the viewport and must miss; the one
    // at 1055 is inside it and must hit.
    EXPECT_EQ(Ui().RaycastTop({540, 960 + 120}), nullptr);
    EXPECT_EQ(Ui().RaycastTop({540, 960 + 95}), inside->GetGameObject());
}

TEST_F(CanvasTest, CanvasUnderAMovedParentStillCoversTheScreen) {
    GameObject* holder = world.CreateGameObject("Layers");
    // A root canvas takes its rectangle from the screen, so neither this offset nor this scale may
    // show up in the result.
    holder->GetTransform().SetPosition({10, 20, 30});
    holder->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* layer = world.CreateGameObject("Layer", &holder->GetTransform());
    layer->AddComponent<Canvas>();
    layer->AddComponent<CanvasScaler>();
    // Half the reference size gives a scale of 0.5, so the 100-unit square in the corner covers 50
    // by 50 pixels.
    input.SetScreenSize(540, 960);
    RectTransform* corner = Element("Corner", &layer->GetTransform(), {0, 0}, {0, 0}, {100, 100}, {50, 50});
    Layout();
    ExpectRect(corner->GetScreenRect(), {0, 0, 50, 50}, 0.01f);
}

}  // namespace
}  // namespace platform
