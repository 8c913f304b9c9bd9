/*
 * Checks how text is broken into lines, aligned, cut off and sized to fit a rectangle. Most tests
 * call Lay, which decodes a UTF-8 string and lays it out with the default font's atlas, and then
 * look at the line count, the bounds and the placed glyphs. The last test goes through a Text
 * element instead. Widths depend on the font, so many checks compare results or use limits rather
 * than fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_font.h"
#include "ui_world.h"

namespace platform {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = UiFont::Default();
        // A failed assertion here ends SetUp and keeps the test body from running, so atlas is not
        // used while it is null.
        ASSERT_NE(font, nullptr);
        // The atlas is reached by reference through the font, so the fixture holds the font for as
        // long as it uses this pointer.
        atlas = &font->AtlasFor(64);
    }
    TextLayoutResult Lay(std::string_view text, Rect rect, TextSettings s) {
        // The decoded text is kept in the fixture until the next call overwrites it.
        decoded = DecodeUtf8(text);
        return LayoutText(*atlas, decoded, rect, s);
    }
    static Rect GlyphBounds(const TextLayoutResult& r) {
        // The limits start out reversed so that the first glyph replaces all four. With no glyphs
        // the width and height come out negative.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : r.glyphs) {
            x0 = std::min(x0, g.rect.x);
            y0 = std::min(y0, g.rect.y);
            x1 = std::max(x1, g.rect.x + g.rect.width);
            y1 = std::max(y1, g.rect.y + g.rect.height);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    std::shared_ptr<UiFont> font;
    const FontAtlas* atlas = nullptr;
    std::u32string decoded;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheRectangle) {
    Rect rect{0, 0, 1000, 300};
    TextSettings s;
    s.fontSize = 60;
    struct Case {
        TextAnchor anchor;
        float expectedCentreX, expectedCentreY;  // fractions of the rectangle, roughly
    };
    for (Case c : {Case{TextAnchor::UpperLeft, -1, 1}, Case{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                   Case{TextAnchor::LowerRight, -1, 0}}) {
        s.alignment = c.anchor;
        TextLayoutResult r = Lay("Level 12", rect, s);
        ASSERT_EQ(r.lineCount, 1);
        ASSERT_EQ(r.glyphs.size(), 7u);  // the space draws nothing
        // The bounds meet the rectangle's edges almost exactly, while the drawn glyphs are allowed
        // to stick out by up to one unit.
        Rect b = r.bounds;
        if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_NEAR(b.x, 0, 0.01f);
            EXPECT_NEAR(b.y + b.height, 300, 0.01f);
        } else if (c.anchor == TextAnchor::LowerRight) {
            EXPECT_NEAR(b.x + b.width, 1000, 0.01f);
            EXPECT_NEAR(b.y, 0, 0.01f);
        } else {
            EXPECT_NEAR(b.x + b.width * 0.5f, 500, 0.01f);
            EXPECT_NEAR(b.y + b.height * 0.5f, 150, 0.01f);
        }
        Rect ink = GlyphBounds(r);
        EXPECT_GE(ink.x, rect.x - 1);
        EXPECT_LE(ink.x + ink.width, rect.x + rect.width + 1);
    }
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndKeepsInsideTheWidth) {
    TextSettings s;
    s.fontSize = 40;
    // Lines below the 100-unit height are kept, so the line count depends on the wrapping alone.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    Rect rect{0, 0, 300, 100};
    TextLayoutResult r = Lay("The quick brown fox jumps over the lazy dog", rect, s);
    EXPECT_GT(r.lineCount, 2);
    EXPECT_LE(r.bounds.width, 300.01f);
    Rect ink = GlyphBounds(r);
    EXPECT_LE(ink.x + ink.width, 302.0f);

    // Words are not split while they fit on a line of their own...
    r = Lay("aaaa bbbb", {0, 0, MeasureText(*atlas, U"aaaa b", 40, 1).x, 100}, s);
    EXPECT_EQ(r.lineCount, 2);
    // ...a word longer than the line is.
    r = Lay("abcdefghijklmnopqrstuvwxyz", {0, 0, 200, 100}, s);
    EXPECT_GT(r.lineCount, 1);
    // Breaking inside the word loses no letters.
    EXPECT_EQ(r.glyphs.size(), 26u);

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    r = Lay("The quick brown fox jumps over the lazy dog", rect, s);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_GT(r.bounds.width, 300);

    // With wrapping off, the line breaks in the text alone make lines, and the empty one between
    // two and four counts.
    r = Lay("one\ntwo\n\nfour", rect, s);
    EXPECT_EQ(r.lineCount, 4);
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    TextSettings s;
    s.fontSize = 40;
    // The atlas stores its line height at its own pixel size, so it is scaled to font size 40.
    float line = atlas->LineHeight() * 40 / atlas->PixelHeight();
    // Room for two and a half lines: the third does not fit whole and is dropped with the fourth.
    Rect rect{0, 0, 2000, line * 2.5f};
    TextLayoutResult r = Lay("one\ntwo\nthree\nfour", rect, s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_TRUE(r.truncated);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    r = Lay("one\ntwo\nthree\nfour", rect, s);
    EXPECT_EQ(r.lineCount, 4);
    EXPECT_FALSE(r.truncated);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextSettings s;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 120;
    TextLayoutResult narrow = Lay("Not enough money!", {0, 0, 300, 200}, s);
    TextLayoutResult wide = Lay("Not enough money!", {0, 0, 900, 200}, s);
    EXPECT_GT(wide.fontSize, narrow.fontSize);
    EXPECT_LE(wide.fontSize, 120);
    for (const TextLayoutResult* r : {&narrow, &wide}) {
        EXPECT_FALSE(r->truncated);
        EXPECT_LE(r->bounds.height, 200.01f);
    }
    // One size up would not fit.
    s.bestFit = false;
    s.fontSize = narrow.fontSize + 1;
    TextLayoutResult bigger = Lay("Not enough money!", {0, 0, 300, 200}, s);
    // Too large a size can show in two ways: a line falls off the bottom, or a line is wider than
    // the rectangle.
    EXPECT_TRUE(bigger.truncated || bigger.bounds.width > 300);
}

TEST_F(TextLayoutTest, TextElementMeasuresItselfForLayouts) {
    World world;
    GameObject* o = world.CreateGameObject("Label");
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetText("Shop");
    Vec2 one = text->PreferredSize(1);
    text->SetText("Shop\nShop");
    Vec2 two = text->PreferredSize(1);
    EXPECT_GT(one.x, 50);
    EXPECT_NEAR(two.x, one.x, 0.01f);
    // The second line adds one line height at size 50, while the width stays that of a single
    // "Shop".
    EXPECT_NEAR(two.y - one.y, atlas->LineHeight() * 50 / atlas->PixelHeight(), 0.5f);
}

}  // namespace
}  // namespace platform
