/*
 * Builds atlases from a font file and checks glyph metrics, texels, fallbacks and text layout,
 * then the UTF-8 decoding that feeds the layout. Glyph rectangles are fractions of the atlas, so
 * they are multiplied by the texture size to reach texels. Text goes from bytes through DecodeUtf8
 * to AddText, which turns glyphs into quads.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_draw_list.h"

namespace platform {
namespace {

const char* kFont = "assets/fonts/DejaVuSans.ttf";

TEST(FontAtlas, BuildsGlyphsWithCoverageAndMetrics) {
    auto font = FontAtlas::LoadFromFile(kFont, 32);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Ascent(), 20.0f);
    EXPECT_GT(font->Descent(), 4.0f);
    EXPECT_TRUE(font->Contains(U'Ж'));
    const Glyph& m = font->Find('M');
    EXPECT_GT(m.size.x, 10.0f);
    EXPECT_NEAR(m.offset.y, 0.0f, 1.5f);  // sits on the baseline
    const Glyph& g = font->Find('g');
    EXPECT_LT(g.offset.y, -3.0f);  // descends below it

    // The glyph's rectangle in the atlas holds ink, in the alpha channel of white texels.
    const Texture2D& atlas = *font->Texture();
    int inked = 0;
    for (int y = 0; y < static_cast<int>(m.uv.height * atlas.Height()); ++y)
        for (int x = 0; x < static_cast<int>(m.uv.width * atlas.Width()); ++x) {
            Color32 p = atlas.GetPixel32(static_cast<int>(m.uv.x * atlas.Width()) + x,
                                         static_cast<int>(m.uv.y * atlas.Height()) + y);
            EXPECT_EQ(p.r, 255);
            inked += p.a > 128;
        }
    EXPECT_GT(inked, 50);
}

TEST(FontAtlas, MissingCharactersAndBadFontsDegradeGently) {
    auto font = FontAtlas::LoadFromFile(kFont, 16, std::vector<char32_t>{'A', 'B'});
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->Contains('Z'));
    // An absent character yields the question mark glyph, even though the request lists only A and
    // B.
    EXPECT_EQ(font->Find('Z').codepoint, U'?');

    LogCapture log;
    EXPECT_EQ(FontAtlas::Build({1, 2, 3}, 16), nullptr);
    EXPECT_EQ(FontAtlas::LoadFromFile("missing.ttf", 16), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(FontAtlas, TextQuadsAdvanceLikeTheMeasuredWidth) {
    auto font = FontAtlas::LoadFromFile(kFont, 32);
    ASSERT_NE(font, nullptr);
    std::u32string text = DecodeUtf8("Level 12");
    UiDrawList list;
    float drawn = list.AddText(*font, text, {10, 20}, 64, Color::Black());
    EXPECT_NEAR(drawn, font->MeasureWidth(text, 64), 1e-3f);
    EXPECT_EQ(list.QuadCount(), 7u);  // the space draws nothing
    EXPECT_EQ(list.Build().batches.size(), 1u);
    // The pen starts at x = 10, so the last glyph must reach the final fifth of the drawn width.
    // Advances left at the atlas size of 32 would stop well short at size 64.
    EXPECT_GT(list.Quads().back().corners[2].position.x, 10 + drawn * 0.8f);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    // C3 A9 carries the bits 00011 and 101001, which join to E9, the code of é.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'a', U'é', U'€'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string(1, 0xFFFD));
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              (std::u32string{0xFFFD, U'b'}));
}

}  // namespace
}  // namespace platform
