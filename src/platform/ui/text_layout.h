#pragma once
// Placement of a text's glyphs inside a rectangle: lines broken at explicit newlines and,
// when wrapping, between words (inside a word only when the word alone is too wide),
// aligned horizontally and vertically, with lines that do not fit dropped when truncating,
// and an optional best fit that picks the largest whole font size at which the text fits.
// Sizes are in the caller's units (canvas units); the atlas supplies the metrics.

#include <span>
#include <string_view>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_atlas.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
std::span<const std::pair<std::string_view, TextAnchor>> EnumEntries(TextAnchor);
enum class HorizontalWrapMode { Wrap, Overflow };
std::span<const std::pair<std::string_view, HorizontalWrapMode>> EnumEntries(HorizontalWrapMode);
enum class VerticalWrapMode { Truncate, Overflow };
std::span<const std::pair<std::string_view, VerticalWrapMode>> EnumEntries(VerticalWrapMode);

struct TextSettings {
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    Rect rect;  // in the layout's units, y up
    Rect uv;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    float fontSize = 0;  // the size used (best fit may change it)
    int lineCount = 0;   // lines shown
    bool truncated = false;
    Rect bounds;  // of the lines shown (advance widths, ascent to descent)
};

TextLayoutResult LayoutText(const FontAtlas& atlas, std::u32string_view text, const Rect& rect,
                            const TextSettings& settings);

// The size the text takes at `fontSize` with lines wrapped at `wrapWidth` (none when 0 or less).
Vec2 MeasureText(const FontAtlas& atlas, std::u32string_view text, float fontSize, float lineSpacing,
                 float wrapWidth = 0);

}  // namespace platform
