/*
 * Builds the textured polygons of an interface element from its laid-out rectangle. Populate picks
 * the active sprite or a plain colour, shapes it as one quad or up to nine parts, cuts away what a
 * filled image hides, and passes the rest to the sink with one texture. The helpers work on convex
 * polygons whose corners carry position, uv and colour together, so a cut does not shift the
 * picture. Inject copies the template's sprite into m_sprite, which Populate reads unless an
 * override sprite is set.
 */
#include "platform/ui/image.h"

#include <array>
#include <vector>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_resources.h"

namespace platform {

namespace {

using Polygon = std::vector<UiVertex>;

UiVertex Mix(const UiVertex& a, const UiVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            Color(LerpUnclamped(a.color.r, b.color.r, t), LerpUnclamped(a.color.g, b.color.g, t),
                  LerpUnclamped(a.color.b, b.color.b, t), LerpUnclamped(a.color.a, b.color.a, t))};
}

// Keeps the part of the polygon where Dot(normal, p) >= offset.
Polygon Clip(const Polygon& in, Vec2 normal, float offset) {
    // One pass of Sutherland-Hodgman clipping: each edge gives its start corner if that lies
    // inside, then the crossing point if its ends lie on different sides. A polygon wholly outside
    // comes back empty.
    Polygon out;
    if (in.empty()) return out;
    for (size_t i = 0; i < in.size(); ++i) {
        const UiVertex& a = in[i];
        const UiVertex& b = in[(i + 1) % in.size()];
        float da = Vec2::Dot(normal, a.position) - offset;
        float db = Vec2::Dot(normal, b.position) - offset;
        if (da >= 0) out.push_back(a);
        // The sides differ here, so da - db cannot be zero: da = 3 and db = -1 cross at t = 3 / 4.
        // The normal's length cancels out, so callers need not normalise it.
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    return out;
}

Polygon Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
    return {{{x0, y0}, {u0, v0}, c}, {{x0, y1}, {u0, v1}, c}, {{x1, y1}, {u1, v1}, c}, {{x1, y0}, {u1, v0}, c}};
}

// Nine parts: corners of the given insets, edges and middle stretched.
void Slice(std::vector<Polygon>& out, const Rect& r, Vec4 insets, const Rect& uv, Vec4 uvInsets, Color c) {
    // Insets are left, bottom, right, top in x, y, z, w. Side insets of 10 on a width of 100 from
    // x = 0 give 0, 10, 90, 100.
    std::array<float, 4> xs{r.x, r.x + insets.x, r.x + r.width - insets.z, r.x + r.width};
    std::array<float, 4> ys{r.y, r.y + insets.y, r.y + r.height - insets.w, r.y + r.height};
    std::array<float, 4> us{uv.x, uv.x + uvInsets.x, uv.x + uv.width - uvInsets.z, uv.x + uv.width};
    std::array<float, 4> vs{uv.y, uv.y + uvInsets.y, uv.y + uv.height - uvInsets.w, uv.y + uv.height};
    for (size_t j = 0; j < 3; ++j) {
        for (size_t i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 1e-5f || ys[j + 1] - ys[j] <= 1e-5f) continue;
            out.push_back(Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c));
        }
    }
}

// Insets that fit the rectangle: a pair wider than the side shrinks in proportion.
Vec4 FitInsets(Vec4 insets, const Rect& r) {
    // Left and right insets of 30 on a width of 40 scale by 40 / 60 to 20 each, leaving a middle
    // too thin for Slice to emit.
    float sx = insets.x + insets.z > r.width && insets.x + insets.z > 0 ? r.width / (insets.x + insets.z) : 1.0f;
    float sy = insets.y + insets.w > r.height && insets.y + insets.w > 0 ? r.height / (insets.y + insets.w) : 1.0f;
    return {insets.x * sx, insets.y * sy, insets.z * sx, insets.w * sy};
}

// Largest centred rectangle with the size's proportions: 200 by 100 in a 100 by 100 square gives
// height 50, starting 25 up. Empty sizes return r, which also avoids dividing by zero.
Rect FitAspect(const Rect& r, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = size.x / size.y;
    if (aspect > r.width / r.height) {
        float h = r.width / aspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

std::vector<Polygon> ApplyFill(std::vector<Polygon> parts, const Rect& r, FillMethod method, int origin,
                               bool clockwise, float amount) {
    if (amount >= 1.0f) return parts;
    std::vector<Polygon> out;
    if (amount <= 0.0f) return out;
    if (method != FillMethod::Radial360) {
        bool horizontal = method == FillMethod::Horizontal;
        float start = horizontal ? r.x : r.y, length = horizontal ? r.width : r.height;
        Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
        bool fromFarSide = origin == 1;
        for (Polygon& p : parts) {
            // Clip keeps the side the normal points to, so filling from the near side negates both
            // axis and offset. For x = 0, width 200 and amount 0.25, the near side keeps x up to
            // 50, the far side x from 150.
            Polygon kept = fromFarSide ? Clip(p, axis, start + length * (1.0f - amount))
                                       : Clip(p, -axis, -(start + length * amount));
            if (kept.size() >= 3) out.push_back(std::move(kept));
        }
        return out;
    }
    // Radial: the swept wedge in pieces of at most a quarter turn, each the meeting of two
    // half-planes through the centre. Angles are measured in the rectangle's own proportions
    // so that 45 degrees points at a corner.
    static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float begin = kStart[static_cast<size_t>(std::clamp(origin, 0, 3))];
    float sweep = amount * 360.0f;
    // Angles grow anticlockwise, so a clockwise sweep ends at begin instead of starting there.
    // Origin 0, clockwise, amount 0.25 gives -180 to -90: the quarter between left and bottom.
    float low = clockwise ? begin - sweep : begin;
    float high = clockwise ? begin : begin + sweep;
    Vec2 c = r.Center();
    auto direction = [&](float degrees) {
        return Vec2{std::cos(degrees * kDeg2Rad) * r.width * 0.5f, std::sin(degrees * kDeg2Rad) * r.height * 0.5f};
    };
    // Two half-planes cannot bound a wedge wider than a half turn, hence the pieces: amount 0.6 is
    // 216 degrees, cut as 90, 90 and 36. The tolerance avoids a sliver from rounding.
    for (float a0 = low; a0 < high - 1e-4f; a0 += 90.0f) {
        float a1 = std::min(a0 + 90.0f, high);
        Vec2 d0 = direction(a0), d1 = direction(a1);
        // n0 points anticlockwise from the piece's first ray and n1 clockwise from its last, so
        // the two cuts keep what lies between them.
        Vec2 n0{-d0.y, d0.x}, n1{d1.y, -d1.x};
        for (const Polygon& p : parts) {
            Polygon kept = Clip(Clip(p, n0, Vec2::Dot(n0, c)), n1, Vec2::Dot(n1, c));
            if (kept.size() >= 3) out.push_back(std::move(kept));
        }
    }
    return out;
}

}  // namespace

const std::shared_ptr<Texture2D>& RoundedCornerTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize, Color(1, 1, 1, 0));
        t->SetName("UiRoundedCorner");
        float radius = kSize * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float dx = static_cast<float>(x) + 0.5f - radius, dy = static_cast<float>(y) + 0.5f - radius;
                // Measured from pixel centres, coverage falls from 1 to 0 over one pixel at the
                // rim: distance 31.5 gives 1, 32 gives 0.5, 32.5 gives 0.
                float coverage = Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
                t->SetPixel(x, y, Color(1, 1, 1, coverage));
            }
        }
        t->Apply();
        return t;
    }();
    return texture;
}

void Image::SetNativeSize() {
    if (!ActiveSprite().IsSet()) return;
    if (auto* rect = GetRectTransform()) {
        rect->SetAnchorMax(rect->GetAnchorMin());
        rect->SetSizeDelta(ActiveSprite().Size());
    }
}

Vec2 Image::PreferredSize(float pixelsPerUnit) const {
    (void)pixelsPerUnit;
    return ActiveSprite().IsSet() ? ActiveSprite().Size() : Vec2{-1, -1};
}

void Image::Populate(UiMeshSink& sink) {
    const RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr) return;
    Rect r = rectTransform->GetLaidOutRect();
    if (r.width <= 0 || r.height <= 0) return;
    Color color = VertexColor();
    const Sprite& sprite = ActiveSprite();

    std::vector<Polygon> parts;
    std::shared_ptr<Texture2D> texture = sprite.texture;
    if (sprite.IsSet()) {
        Rect uv = sprite.Uv();
        Vec4 border = sprite.border;
        bool sliced = m_type == ImageType::Sliced && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
        if (sliced) {
            // Borders in texture pixels become uv fractions: 16 of 64 is 0.25. Only the drawn
            // insets are fitted, so a small rectangle squeezes the corner art instead of cropping
            // it.
            auto tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
            Slice(parts, r, FitInsets(border, r), uv, {border.x / tw, border.y / th, border.z / tw, border.w / th}, color);
        } else {
            Rect shown = m_preserveAspect ? FitAspect(r, sprite.Size()) : r;
            parts.push_back(Quad(shown.x, shown.y, shown.x + shown.width, shown.y + shown.height, uv.x, uv.y,
                                 uv.x + uv.width, uv.y + uv.height, color));
        }
    } else {
        // Capped at half the shorter side so that opposite corners cannot overlap: radius 16 on 80
        // by 20 becomes 10.
        float radius = std::min({m_cornerRadius, r.width * 0.5f, r.height * 0.5f});
        if (radius > 0.01f) {
            texture = RoundedCornerTexture();
            // Uv insets of one half give each corner a quarter of the disc, while the edges and
            // middle stretch its centre lines and centre point.
            Slice(parts, r, {radius, radius, radius, radius}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, color);
        } else {
            parts.push_back(Quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, color));
        }
    }
    if (m_type == ImageType::Filled)
        parts = ApplyFill(std::move(parts), r, m_fillMethod, m_fillOrigin, m_fillClockwise, m_fillAmount);
    for (const Polygon& p : parts) sink.AddPolygon(p, texture);
}

void Image::Inject(Container& container) {
    // Without a key there is nothing to look up, so a sprite set from code stays. A failed lookup
    // is logged and also leaves m_sprite as it was.
    if (!m_spriteKey.IsSet()) return;
    auto resources = container.TryResolve<UiResources>();
    const Sprite* sprite = resources ? resources->FindSprite(m_spriteKey.key) : nullptr;
    if (sprite == nullptr) {
        Log::Error("Image on {0}: sprite {1} is not among the loaded interface resources.", GetGameObject()->GetName(),
                   m_spriteKey.key);
        return;
    }
    m_sprite = *sprite;
}

}  // namespace platform
