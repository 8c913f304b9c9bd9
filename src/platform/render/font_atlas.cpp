/*
 * Turns TrueType data into a glyph texture plus the metrics for laying out text, and decodes UTF-8
 * into the code points used as lookup keys. Build does the work in order: open the font, choose
 * the characters, pack them into the smallest square that holds them, then convert stb's top-down
 * bitmap and y-down boxes to the y-up convention of Glyph. LoadFromFile only supplies the bytes.
 * After Build the atlas is read-only, and the parsed font stays with it because Kerning still
 * queries it.
 */
#include "platform/render/font_atlas.h"

#include <cmath>

#include "platform/core/file_read.h"
#include "platform/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

// Holds what stb needs after Build. info points into data's buffer, so data must stay alive and
// must not be resized or replaced once info is initialised.
struct FontAtlas::Font {
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

std::vector<char32_t> DefaultFontCharacters() {
    std::vector<char32_t> chars;
    for (char32_t c = 0x20; c <= 0x7E; ++c) chars.push_back(c);
    for (char32_t c = 0xA0; c <= 0x17F; ++c) chars.push_back(c);
    for (char32_t c = 0x400; c <= 0x45F; ++c) chars.push_back(c);
    for (char32_t c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0xFFFD})
        chars.push_back(c);
    return chars;
}

// Emits at most one code point per input byte, so the reserve is enough. After an error it
// advances a single byte and tries again: a trailing E2 82 gives two U+FFFD, one for the cut-off
// lead byte and one for the stray continuation byte.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest value that needs each length. Anything lower is an overlong form, such as
        // C0 80 for 0, and is rejected along with surrogates and values beyond Unicode's range.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Defined here because unique_ptr needs the complete Font type to destroy it, and the header only
// declares it.
FontAtlas::~FontAtlas() = default;

std::shared_ptr<FontAtlas> FontAtlas::Build(std::vector<uint8_t> ttf, float pixelHeight,
                                            std::span<const char32_t> characters) {
    auto font = std::make_unique<Font>();
    // The bytes must reach their final home before stbtt_InitFont, which keeps a pointer to them.
    font->data = std::move(ttf);
    int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        Log::Error("Font data is not a TrueType font.");
        return nullptr;
    }
    pixelHeight = std::clamp(pixelHeight, 4.0f, 256.0f);
    std::vector<char32_t> wanted = characters.empty()
                                       ? DefaultFontCharacters()
                                       : std::vector<char32_t>(characters.begin(), characters.end());
    // Find's fallback glyph comes from the atlas itself, so '?' is requested even when the caller
    // leaves it out.
    wanted.push_back('?');
    std::vector<int> codepoints;
    // Glyph index 0 means the font lacks the character, so it is dropped and Find later falls
    // back. Space is kept regardless.
    for (char32_t c : wanted)
        if (stbtt_FindGlyphIndex(&font->info, static_cast<int>(c)) != 0 || c == ' ')
            codepoints.push_back(static_cast<int>(c));
    // Removes duplicates, including a second '?', so that no character is packed twice.
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());

    std::vector<stbtt_packedchar> packed(codepoints.size());
    std::vector<uint8_t> alpha;
    int side = 128;
    bool done = false;
    // Tries 128, 256 and so on up to 4096 with a cleared bitmap each time. The break on success
    // skips the doubling, so side still matches the bitmap that was filled.
    for (; side <= 4096 && !done; side *= 2) {
        alpha.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the padding of 1 pixel separates neighbouring
        // glyphs.
        if (!stbtt_PackBegin(&pack, alpha.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = pixelHeight;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        done = stbtt_PackFontRanges(&pack, font->data.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (done) break;
    }
    if (!done) {
        Log::Error("Font atlas for {0} characters at {1} pixels does not fit a 4096 texture.",
                   codepoints.size(), pixelHeight);
        return nullptr;
    }

    std::shared_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->m_pixelHeight = pixelHeight;
    font->scale = stbtt_ScaleForPixelHeight(&font->info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    atlas->m_ascent = static_cast<float>(ascent) * font->scale;
    // Font descent is normally negative (below the baseline); the negation makes it a positive
    // distance.
    atlas->m_descent = static_cast<float>(-descent) * font->scale;
    atlas->m_lineGap = static_cast<float>(gap) * font->scale;

    auto texture = std::make_shared<Texture2D>(side, side, Color(1, 1, 1, 0));
    texture->SetName("FontAtlas");
    std::vector<Color32> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
    // Flips the rows, since stb's first row is the top one: with side 128, bitmap row 0 goes to
    // pixel row 127.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pixels[static_cast<size_t>(side - 1 - y) * static_cast<size_t>(side) + static_cast<size_t>(x)] = {
                255, 255, 255,
                alpha[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)]};
    texture->SetPixels32(pixels);
    texture->Apply();
    atlas->m_texture = std::move(texture);

    float inv = 1.0f / static_cast<float>(side);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.codepoint = static_cast<char32_t>(codepoints[i]);
        // v is measured from the bottom, so the rectangle starts at the glyph's lower edge: with
        // side 128, y0 = 10 and y1 = 26, v is 1 - 26/128 = 0.797 and the height is 0.125.
        g.uv = {p.x0 * inv, 1.0f - p.y1 * inv, (p.x1 - p.x0) * inv, (p.y1 - p.y0) * inv};
        // stb's offsets grow downwards from the baseline. With yoff = -12 and yoff2 = 3, the quad
        // starts 3 below the baseline and is 15 high.
        g.offset = {p.xoff, -p.yoff2};
        g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        g.advance = p.xadvance;
        atlas->m_glyphs.emplace(g.codepoint, g);
    }
    // A font without '?' leaves an empty fallback with zero size and advance, so missing
    // characters take no room.
    atlas->m_fallback = atlas->m_glyphs.count('?') ? atlas->m_glyphs.at('?') : Glyph{};
    atlas->m_font = std::move(font);
    return atlas;
}

std::shared_ptr<FontAtlas> FontAtlas::LoadFromFile(const std::filesystem::path& path, float pixelHeight,
                                                   std::span<const char32_t> characters) {
    auto bytes = ReadFile(path, FileCap::kFont, "Font file");
    if (!bytes) return nullptr;
    return Build(std::vector<uint8_t>(bytes->begin(), bytes->end()), pixelHeight, characters);
}

const Glyph& FontAtlas::Find(char32_t codepoint) const {
    auto it = m_glyphs.find(codepoint);
    return it != m_glyphs.end() ? it->second : m_fallback;
}

// stb returns kerning in font units; the scale brings it to the same pixels as Glyph::advance.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
    if (!m_font) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_font->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           m_font->scale;
}

// Sums at the atlas' height and scales once at the end. Advances 10 and 8 with kerning -1, at
// atlas height 32 and size 16, give 17 * 0.5 = 8.5.
float FontAtlas::MeasureWidth(std::u32string_view text, float size) const {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += Find(text[i]).advance;
        if (i + 1 < text.size()) width += Kerning(text[i], text[i + 1]);
    }
    return width * (m_pixelHeight > 0 ? size / m_pixelHeight : 0.0f);
}

}  // namespace platform
