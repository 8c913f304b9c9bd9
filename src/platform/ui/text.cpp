/*
 * Turns a string, a font and layout settings into glyph rectangles for the interface mesh.
 * Populate and Layout both go through LayoutFor, which keeps one cached layout in m_cache and
 * rebuilds it when the text, settings, rectangle or atlas differ. Inject fills m_font from the
 * loaded resources; while it is null, EffectiveFont falls back to UiFont::Default().
 */
#include "platform/ui/text.h"

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_resources.h"

namespace platform {

Text::Text() {
    // Text reads on any background in the engine's usual dark grey.
    m_color = Color::FromBytes(50, 50, 50);
}

void Text::SetBestFit(bool bestFit, float minSize, float maxSize) {
    m_bestFit = bestFit;
    m_minFontSize = minSize;
    m_maxFontSize = maxSize;
}

// This copy is also compared with the cached one, so a setting left out here would neither reach
// LayoutText nor trigger a new layout.
TextSettings Text::Settings() const {
    TextSettings s;
    s.fontSize = m_fontSize;
    s.alignment = m_alignment;
    s.horizontalOverflow = m_horizontalOverflow;
    s.verticalOverflow = m_verticalOverflow;
    s.lineSpacing = m_lineSpacing;
    s.bestFit = m_bestFit;
    s.minSize = m_minFontSize;
    s.maxSize = m_maxFontSize;
    return s;
}

std::shared_ptr<UiFont> Text::EffectiveFont() const { return m_font ? m_font : UiFont::Default(); }

const TextLayoutResult& Text::LayoutFor(float pixelsPerUnit, const Rect& rect) {
    static const TextLayoutResult kEmpty;
    std::shared_ptr<UiFont> font = EffectiveFont();
    if (!font) return kEmpty;
    // Best fit may pick a size up to the maximum, so the atlas is chosen for the larger one: font
    // size 40 with maximum 60 asks for 60 times the scale.
    float size = m_bestFit ? std::max(m_fontSize, m_maxFontSize) : m_fontSize;
    const FontAtlas* atlas = &font->AtlasFor(size * pixelsPerUnit);
    TextSettings settings = Settings();
    if (m_cache.atlas != atlas || m_cache.text != m_text || !(m_cache.settings == settings) || !(m_cache.rect == rect)) {
        // Decoding depends on the text alone, so a mere move or resize reuses the decoded
        // characters.
        if (m_cache.text != m_text || m_cache.atlas == nullptr) m_cache.decoded = DecodeUtf8(m_text);
        m_cache.text = m_text;
        m_cache.settings = settings;
        m_cache.rect = rect;
        m_cache.font = std::move(font);
        m_cache.atlas = atlas;
        m_cache.layout = LayoutText(*atlas, m_cache.decoded, rect, settings);
    }
    return m_cache.layout;
}

const TextLayoutResult& Text::Layout() {
    static const TextLayoutResult kEmpty;
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return kEmpty;
    const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    return LayoutFor(canvas != nullptr ? canvas->ScaleFactor() : 1.0f, rect->GetRect());
}

void Text::Populate(UiMeshSink& sink) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || m_text.empty()) return;
    const TextLayoutResult& layout = LayoutFor(sink.PixelsPerUnit(), rect->GetLaidOutRect());
    if (m_cache.atlas == nullptr) return;
    Color color = VertexColor();
    for (const PlacedGlyph& g : layout.glyphs) sink.AddRect(g.rect, g.uv, color, m_cache.atlas->Texture());
}

// Measures at the set font size without wrapping or best fit, leaving the cache alone; a negative
// size means that no font is available.
Vec2 Text::PreferredSize(float pixelsPerUnit) const {
    std::shared_ptr<UiFont> font = EffectiveFont();
    if (!font) return {-1, -1};
    const FontAtlas& atlas = font->AtlasFor(m_fontSize * pixelsPerUnit);
    return MeasureText(atlas, DecodeUtf8(m_text), m_fontSize, m_lineSpacing);
}

void Text::Inject(Container& container) {
    auto resources = container.TryResolve<UiResources>();
    if (m_fontKey.IsSet()) {
        std::shared_ptr<UiFont> font = resources ? resources->FindFont(m_fontKey.key) : nullptr;
        if (!font) {
            Log::Error("Text on {0}: font {1} is not among the loaded interface resources.", GetGameObject()->GetName(),
                       m_fontKey.key);
        }
        // A failed lookup stores null here, replacing an earlier font, so that the default below
        // can step in.
        m_font = std::move(font);
    }
    if (!m_font && resources) m_font = resources->DefaultFont();
}

}  // namespace platform
