#pragma once
// An element that shows a line or a paragraph of text in its rectangle: size in canvas
// units, colour, horizontal and vertical alignment, wrapping between words, truncation of
// the lines that do not fit, and best fit (the largest size between a minimum and a maximum
// at which the whole text fits). The glyphs come from a UiFont atlas of the size tier that
// matches the text's height on screen; the layout is kept until something it depends on
// changes.

#include <memory>
#include <string>
#include <string_view>

#include "platform/templates/asset_ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_font.h"

namespace platform {

class Text : public Graphic {
public:
    static void Describe(FieldList<Text>& fields);
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float GetFontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size > 0 ? size : 0; }
    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    HorizontalWrapMode GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    VerticalWrapMode GetVerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    float GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    bool GetBestFit() const { return m_bestFit; }
    void SetBestFit(bool bestFit, float minSize, float maxSize);

    // The font; the bound UiResources' default (or UiFont::Default()) when none was given.
    const std::shared_ptr<UiFont>& GetFont() const { return m_font; }
    void SetFont(std::shared_ptr<UiFont> font) { m_font = std::move(font); }

    // The layout for the canvas's current scale, in the element's rectangle space.
    const TextLayoutResult& Layout();

    void Populate(UiMeshSink& sink) override;
    Vec2 PreferredSize(float pixelsPerUnit) const override;
    // Looks the font key of a template up in the bound UiResources.
    void Inject(Container& container) override;

private:
    TextSettings Settings() const;
    std::shared_ptr<UiFont> EffectiveFont() const;
    const TextLayoutResult& LayoutFor(float pixelsPerUnit, const Rect& rect);

    std::string m_text;
    AssetRef m_fontKey;
    std::shared_ptr<UiFont> m_font;
    float m_fontSize = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_bestFit = false;
    float m_minFontSize = 10;
    float m_maxFontSize = 40;

    // The last layout and what it was made from.
    struct Cache {
        std::string text;
        TextSettings settings;
        Rect rect;
        std::shared_ptr<UiFont> font;  // keeps the atlas below alive
        const FontAtlas* atlas = nullptr;
        std::u32string decoded;
        TextLayoutResult layout;
    };
    Cache m_cache;
};

}  // namespace platform
