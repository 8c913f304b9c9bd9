/*
 * Collects screen quads and turns them into one vertex and index array with a list of draw
 * batches. AddRect() and AddText() reduce their input to quads in m_quads; Build() sorts, filters
 * and merges these without changing them, so it can be called again after more are added.
 */
#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <numeric>

namespace platform {

void UiDrawList::AddQuad(UiQuad quad) {
    m_quads.push_back(std::move(quad));
}

void UiDrawList::AddRect(const Rect& rect, Color color, std::shared_ptr<Texture2D> texture, const Rect& uv,
                         int layer, std::optional<Rect> clip) {
    UiQuad q;
    float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    q.corners = {UiVertex{{x0, y0}, {u0, v0}, color}, UiVertex{{x0, y1}, {u0, v1}, color},
                 UiVertex{{x1, y1}, {u1, v1}, color}, UiVertex{{x1, y0}, {u1, v0}, color}};
    q.texture = std::move(texture);
    q.layer = layer;
    q.clip = clip;
    m_quads.push_back(std::move(q));
}

float UiDrawList::AddText(const FontAtlas& font, std::u32string_view text, Vec2 origin, float size,
                          Color color, int layer, std::optional<Rect> clip) {
    float scale = font.PixelHeight() > 0 ? size / font.PixelHeight() : 0.0f;
    // The pen moves in the font's own pixels and is scaled only on use: at size 32 with a font
    // height of 64, an advance of 20 moves 10 pixels.
    float pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = font.Find(text[i]);
        // Glyphs without an area, such as spaces, add no quad but still advance the pen.
        if (g.size.x > 0 && g.size.y > 0) {
            Rect r{origin.x + (pen + g.offset.x) * scale, origin.y + g.offset.y * scale, g.size.x * scale,
                   g.size.y * scale};
            AddRect(r, color, font.Texture(), g.uv, layer, clip);
        }
        pen += g.advance;
        // Kerning belongs to a pair, so the last character has none.
        if (i + 1 < text.size()) pen += font.Kerning(text[i], text[i + 1]);
    }
    return pen * scale;
}

namespace {

// Compares the quad's bounding box, as corners may be rotated; such a quad can pass although no
// part of it shows. Touching edges do not count: a quad starting at x = 100 is outside a clip
// spanning 0 to 100.
bool Overlaps(const UiQuad& q, const Rect& clip) {
    float minX = q.corners[0].position.x, maxX = minX, minY = q.corners[0].position.y, maxY = minY;
    for (const UiVertex& v : q.corners) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    return maxX > clip.x && minX < clip.x + clip.width && maxY > clip.y && minY < clip.y + clip.height;
}

bool Visible(const UiQuad& q) {
    // An empty clip needs its own test: with x = 5 and width 0, a quad from 0 to 10 would still
    // pass Overlaps().
    if (q.clip && (q.clip->width <= 0 || q.clip->height <= 0 || !Overlaps(q, *q.clip))) return false;
    // Vertex alpha decides only for the default shader; a custom material may draw something even
    // at alpha 0.
    if (!q.material) {
        bool anyAlpha = false;
        for (const UiVertex& v : q.corners) anyAlpha = anyAlpha || v.color.a > 0.0f;
        if (!anyAlpha) return false;
    }
    return true;
}

}  // namespace

UiGeometry UiDrawList::Build() const {
    UiGeometry out;
    std::vector<uint32_t> order(m_quads.size());
    std::iota(order.begin(), order.end(), 0u);
    // Sorts indices, leaving the quads in place. Stability matters because later quads of a layer
    // must draw over earlier ones.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return m_quads[a].layer < m_quads[b].layer; });
    out.vertices.reserve(m_quads.size() * 4);
    out.indices.reserve(m_quads.size() * 6);
    for (uint32_t i : order) {
        const UiQuad& q = m_quads[i];
        if (!Visible(q)) continue;
        // Only the latest batch may be extended, since joining an older one would change the
        // drawing order: textures A, B, A make three batches. Layer is not compared, so a batch
        // can span layers.
        bool joins = !out.batches.empty() && out.batches.back().texture == q.texture &&
                     out.batches.back().material == q.material && out.batches.back().clip == q.clip;
        if (!joins) {
            UiBatch b;
            b.texture = q.texture;
            b.material = q.material;
            b.clip = q.clip;
            b.indexStart = static_cast<uint32_t>(out.indices.size());
            out.batches.push_back(std::move(b));
        }
        auto base = static_cast<uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), q.corners.begin(), q.corners.end());
        // Indices count from the start of the whole vertex array, not from the batch: the second
        // quad gives 4, 5, 6 and 4, 6, 7.
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        out.batches.back().indexCount += 6;
    }
    return out;
}

}  // namespace platform
