#pragma once
// The interface's part of a frame: screen-space quads with a texture, a colour, an optional
// clip rectangle and a layer. The renderer draws them after the 3D scene, lowest layer
// first and, within a layer, in the order they were added; neighbours that share texture,
// material and clip are merged into one draw call.
//
// Positions are in pixels of the render target with the origin at the bottom-left.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_atlas.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace platform {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct UiQuad {
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<UiVertex, 4> corners;
    std::shared_ptr<Texture2D> texture;  // null: plain colour
    std::shared_ptr<Material> material;  // null: the "UI" shader
    std::optional<Rect> clip;            // pixels outside are not drawn
    int layer = 0;
};

struct UiBatch {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Material> material;
    std::optional<Rect> clip;
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
};

class UiDrawList {
public:
    void Clear() { m_quads.clear(); }
    void Reserve(size_t quads) { m_quads.reserve(quads); }
    void AddQuad(UiQuad quad);
    // An axis-aligned rectangle; `uv` is the part of the texture it shows.
    void AddRect(const Rect& rect, Color color, std::shared_ptr<Texture2D> texture = nullptr,
                 const Rect& uv = {0, 0, 1, 1}, int layer = 0, std::optional<Rect> clip = std::nullopt);
    // One line of text whose baseline starts at `origin`, `size` pixels high (the font's
    // em height). Returns the width drawn (the pen's advance).
    float AddText(const FontAtlas& font, std::u32string_view text, Vec2 origin, float size, Color color,
                  int layer = 0, std::optional<Rect> clip = std::nullopt);

    const std::vector<UiQuad>& Quads() const { return m_quads; }
    size_t QuadCount() const { return m_quads.size(); }

    // Orders by layer (stable) and merges neighbours into batches. Quads that cannot show
    // (fully clipped, or transparent with the default shader) are left out.
    UiGeometry Build() const;

private:
    std::vector<UiQuad> m_quads;
};

}  // namespace platform
