/*
 * Breaks text into lines, optionally searches for the largest font size that fits, then places a
 * rectangle per visible glyph. BreakLines works in character indices and hands each run to
 * Trimmed, which measures it; LayoutText, Fits and MeasureText all build on it with the scale from
 * MetricsAt. Fits and LayoutText share LinesFitting, so the size search and the truncation agree
 * on what fits in height. Nothing is kept between calls.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace platform {

namespace {

struct Line {
    size_t begin = 0, end = 0;  // characters shown, trailing spaces left out
    float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Width of text[begin, end) at `scale` (atlas pixels to units).
float Width(const FontAtlas& atlas, std::u32string_view text, size_t begin, size_t end, float scale) {
    float pen = 0;
    for (size_t i = begin; i < end; ++i) {
        pen += atlas.Find(text[i]).advance;
        // Kerning counts only between characters of the same run, as in the placing loop of
        // LayoutText, so measured and drawn widths agree.
        if (i + 1 < end) pen += atlas.Kerning(text[i], text[i + 1]);
    }
    return pen * scale;
}

Line Trimmed(const FontAtlas& atlas, std::u32string_view text, size_t begin, size_t end, float scale) {
    while (end > begin && IsSpace(text[end - 1])) --end;
    return {begin, end, Width(atlas, text, begin, end, scale)};
}

std::vector<Line> BreakLines(const FontAtlas& atlas, std::u32string_view text, float scale, float wrapWidth) {
    std::vector<Line> lines;
    size_t paragraph = 0;
    // The comparison includes the end, so that empty text gives one empty line and "a" followed by
    // a newline gives two lines.
    while (paragraph <= text.size()) {
        size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string_view::npos) stop = text.size();
        size_t start = paragraph;
        if (wrapWidth <= 0) {
            lines.push_back(Trimmed(atlas, text, start, stop, scale));
        } else {
            while (true) {
                // The longest run from `start` that fits, preferring to end after a word.
                float pen = 0;
                size_t i = start, lastBreak = std::u32string_view::npos;
                bool overflow = false;
                for (; i < stop; ++i) {
                    float advance = atlas.Find(text[i]).advance * scale;
                    if (i > start) advance += atlas.Kerning(text[i - 1], text[i]) * scale;
                    // A space does not overflow: it may hang past the edge, as Trimmed drops it at
                    // a line's end.
                    if (IsSpace(text[i])) {
                        lastBreak = i;
                    } else if (pen + advance > wrapWidth + 1e-3f && i > start) {
                        // At least one character is taken per line, however narrow the width, so
                        // the outer loop moves on.
                        overflow = true;
                        break;
                    }
                    pen += advance;
                }
                if (!overflow) {
                    lines.push_back(Trimmed(atlas, text, start, stop, scale));
                    break;
                }
                // With characters 10 wide and a wrap width of 50, "hello world" overflows at the w
                // (index 6) and is cut at the space (index 5); "abcdefgh" has no space and is cut
                // at index 5. A space at the very start is not used as a break, since cutting
                // there would leave an empty line.
                size_t cut = lastBreak != std::u32string_view::npos && lastBreak > start ? lastBreak : i;
                lines.push_back(Trimmed(atlas, text, start, cut, scale));
                start = cut;
                while (start < stop && IsSpace(text[start])) ++start;
                if (start >= stop) break;
            }
        }
        paragraph = stop + 1;
    }
    return lines;
}

struct Metrics {
    float scale, ascent, descent, lineHeight;
};

Metrics MetricsAt(const FontAtlas& atlas, float fontSize, float lineSpacing) {
    float scale = atlas.PixelHeight() > 0 ? fontSize / atlas.PixelHeight() : 0.0f;
    return {scale, atlas.Ascent() * scale, atlas.Descent() * scale, atlas.LineHeight() * scale * lineSpacing};
}

// How many lines fit in `height`: the first needs ascent + descent, each further one a line height.
size_t LinesFitting(const Metrics& m, float height) {
    float first = m.ascent + m.descent;
    if (height + 1e-3f < first) return 0;
    if (m.lineHeight <= 0) return SIZE_MAX;
    // Ascent plus descent of 12, line height 10 and height 35 give 1 + floor(2.3) = 3 lines; the
    // small addend keeps an exact fit from being lost to rounding.
    return 1 + static_cast<size_t>(std::floor((height - first) / m.lineHeight + 1e-3f));
}

// Height counts here even when vertical overflow is allowed, and a width check remains after
// wrapping because a single character can be wider than the rectangle.
bool Fits(const FontAtlas& atlas, std::u32string_view text, const Rect& rect, const TextSettings& s, float size) {
    Metrics m = MetricsAt(atlas, size, s.lineSpacing);
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(atlas, text, m.scale, wrap ? rect.width : 0);
    for (const Line& l : lines)
        if (l.width > rect.width + 1e-3f) return false;
    return lines.size() <= LinesFitting(m, rect.height);
}

}  // namespace

TextLayoutResult LayoutText(const FontAtlas& atlas, std::u32string_view text, const Rect& rect,
                            const TextSettings& settings) {
    TextLayoutResult result;
    float size = settings.fontSize;
    if (settings.bestFit) {
        int low = static_cast<int>(std::max(1.0f, std::ceil(settings.minSize)));
        int high = static_cast<int>(std::max(static_cast<float>(low), std::floor(settings.maxSize)));
        int best = low;
        // Binary search over whole sizes, relying on smaller sizes fitting when a larger one does.
        // From 10 to 40 it tries 25, then 33 if that fits or 17 if not. When none fits, the
        // minimum is used.
        while (low <= high) {
            int mid = (low + high) / 2;
            if (Fits(atlas, text, rect, settings, static_cast<float>(mid))) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    result.fontSize = size;
    if (size <= 0 || atlas.PixelHeight() <= 0) return result;

    Metrics m = MetricsAt(atlas, size, settings.lineSpacing);
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<Line> lines = BreakLines(atlas, text, m.scale, wrap ? rect.width : 0);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        size_t fitting = LinesFitting(m, rect.height);
        if (lines.size() > fitting) {
            lines.resize(fitting);
            result.truncated = true;
        }
    }
    result.lineCount = static_cast<int>(lines.size());
    if (lines.empty()) return result;

    int anchor = static_cast<int>(settings.alignment);
    // The enumerators run row by row, so MiddleRight (5) gives 5 % 3 = 2, a factor of 1.0, and row
    // 5 / 3 = 1; reordering TextAnchor would break this.
    float alignX = static_cast<float>(anchor % 3) * 0.5f;
    int row = anchor / 3;  // 0 upper, 1 middle, 2 lower
    float blockHeight = m.ascent + m.descent + static_cast<float>(lines.size() - 1) * m.lineHeight;
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                           : rect.y + blockHeight;

    float minX = rect.x + rect.width, maxX = rect.x;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // A line wider than the rectangle makes the spare width negative: left-aligned it sticks
        // out on the right, centred on both sides.
        float x = rect.x + (rect.width - line.width) * alignX;
        float baseline = top - m.ascent - static_cast<float>(li) * m.lineHeight;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + line.width);
        float pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas.Find(text[i]);
            if (g.size.x > 0 && g.size.y > 0 && !IsSpace(text[i])) {
                result.glyphs.push_back({Rect{x + (pen + g.offset.x) * m.scale, baseline + g.offset.y * m.scale,
                                              g.size.x * m.scale, g.size.y * m.scale},
                                         g.uv});
            }
            pen += g.advance;
            if (i + 1 < line.end) pen += atlas.Kerning(text[i], text[i + 1]);
        }
    }
    result.bounds = {minX, top - blockHeight, std::max(0.0f, maxX - minX), blockHeight};
    return result;
}

// Empty text measures zero wide and one line high.
Vec2 MeasureText(const FontAtlas& atlas, std::u32string_view text, float fontSize, float lineSpacing,
                 float wrapWidth) {
    Metrics m = MetricsAt(atlas, fontSize, lineSpacing);
    std::vector<Line> lines = BreakLines(atlas, text, m.scale, wrapWidth);
    float width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    float height = lines.empty() ? 0 : m.ascent + m.descent + static_cast<float>(lines.size() - 1) * m.lineHeight;
    return {width, height};
}

}  // namespace platform
