/*
 * Turns the shapes that graphics describe in local units into quads of the draw list. AddRect goes
 * through AddPolygon, which moves each corner into the target with ToTarget and stamps every quad
 * with the sink's layer and clip. Graphic supplies the element, hit test and colour shared by its
 * subclasses.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

UiMeshSink::UiMeshSink(UiDrawList& list, const Mat4& localToTarget, float alpha, int layer,
                       std::optional<Rect> clip)
    : m_list(list),
      m_ax(localToTarget.m[0][0]),
      m_bx(localToTarget.m[1][0]),
      m_cx(localToTarget.m[3][0]),
      m_ay(localToTarget.m[0][1]),
      m_by(localToTarget.m[1][1]),
      m_cy(localToTarget.m[3][1]),
      m_alpha(alpha),
      m_layer(layer),
      m_clip(clip) {
    // Length of the local y unit once transformed: a uniform scale of 2 gives 2, whatever the
    // rotation.
    m_pixelsPerUnit = std::sqrt(m_bx * m_bx + m_by * m_by);
}

UiVertex UiMeshSink::ToTarget(const UiVertex& v) const {
    Color c = v.color;
    // Inherited group alpha is applied here, per vertex, so callers pass colours without it.
    c.a *= m_alpha;
    return {{m_ax * v.position.x + m_bx * v.position.y + m_cx, m_ay * v.position.x + m_by * v.position.y + m_cy}, v.uv, c};
}

void UiMeshSink::AddPolygon(std::span<const UiVertex> corners, const std::shared_ptr<Texture2D>& texture) {
    if (corners.size() < 3) return;
    // The draw list takes quads: a fan of quads (v0, vi, vi+1, vi+2) covers the polygon, and a
    // last lone triangle becomes a quad with a repeated corner.
    size_t i = 1;
    // Five corners give (0, 1, 2, 3) and then (0, 3, 4, 4). The fan from corner 0 is only right
    // for convex outlines.
    while (i + 1 < corners.size()) {
        UiQuad q;
        size_t last = std::min(i + 2, corners.size() - 1);
        q.corners = {ToTarget(corners[0]), ToTarget(corners[i]), ToTarget(corners[i + 1]), ToTarget(corners[last])};
        q.texture = texture;
        q.layer = m_layer;
        q.clip = m_clip;
        m_list.AddQuad(std::move(q));
        i += 2;
    }
}

void UiMeshSink::AddRect(const Rect& local, const Rect& uv, Color color, const std::shared_ptr<Texture2D>& texture) {
    float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    // The corners run around the edge, not row by row, so the fan makes exactly one quad.
    UiVertex corners[4] = {{{x0, y0}, {u0, v0}, color},
                           {{x0, y1}, {u0, v1}, color},
                           {{x1, y1}, {u1, v1}, color},
                           {{x1, y0}, {u1, v0}, color}};
    AddPolygon(corners, texture);
}

void Graphic::Awake() { m_element.Reset(RectTransform::Join(*this)); }

void Graphic::OnDestroy() { RectTransform::Leave(*this, m_element); }

RectTransform* Graphic::GetRectTransform() const {
    // Falls back to a lookup while the reference is unset, as it is before Awake.
    return m_element ? m_element.Get() : GetComponent<RectTransform>();
}

bool Graphic::IsRaycastHit(Vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

Color Graphic::VertexColor() const {
    Color c = m_color * m_tint;
    c.a *= m_alphaMultiplier;
    return c;
}

}  // namespace platform
