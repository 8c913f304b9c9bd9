#pragma once
// A TrueType font rasterised once into a texture atlas (white, coverage in alpha) with the
// metrics that text layout needs. Metrics are in pixels at the atlas' own pixel height;
// scale them by size / PixelHeight() to draw at another size.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace platform {

struct Glyph {
    char32_t codepoint = 0;
    Rect uv;      // in the atlas, 0..1 with v up
    Vec2 offset;  // from the pen on the baseline to the quad's bottom-left corner (y up)
    Vec2 size;    // quad size
    float advance = 0;
};

// The code points that a font needs by default: printable ASCII, Latin-1, Latin
// Extended-A, Cyrillic and common punctuation.
std::vector<char32_t> DefaultFontCharacters();
// Invalid sequences decode as U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view text);

class FontAtlas {
public:
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Null (and a logged error) when the data is not a usable font.
    static std::shared_ptr<FontAtlas> Build(std::vector<uint8_t> ttf, float pixelHeight,
                                            std::span<const char32_t> characters = {});
    static std::shared_ptr<FontAtlas> LoadFromFile(const std::filesystem::path& path, float pixelHeight,
                                                   std::span<const char32_t> characters = {});

    float PixelHeight() const { return m_pixelHeight; }
    float Ascent() const { return m_ascent; }    // above the baseline, positive
    float Descent() const { return m_descent; }  // below the baseline, positive
    float LineHeight() const { return m_ascent + m_descent + m_lineGap; }
    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }

    // A character outside the atlas gives the replacement glyph ('?'), never null.
    const Glyph& Find(char32_t codepoint) const;
    bool Contains(char32_t codepoint) const { return m_glyphs.count(codepoint) != 0; }
    // Extra advance between two characters, at the atlas' pixel height.
    float Kerning(char32_t left, char32_t right) const;
    // Width of one line of text drawn at `size` pixels, kerning included.
    float MeasureWidth(std::u32string_view text, float size) const;

private:
    struct Font;
    FontAtlas() = default;

    std::unique_ptr<Font> m_font;
    float m_pixelHeight = 0;
    float m_ascent = 0;
    float m_descent = 0;
    float m_lineGap = 0;
    std::shared_ptr<Texture2D> m_texture;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    Glyph m_fallback;
};

}  // namespace platform
