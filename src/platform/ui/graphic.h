#pragma once
// Base of the interface elements that draw (images, texts): a colour, whether the element
// catches the pointer, and the geometry it gives its canvas each frame. Geometry is made in
// the element's own rectangle space; the sink carries it to the draw list in target pixels,
// with the canvas groups' alpha and the masks' clipping applied.

#include <memory>
#include <optional>
#include <span>

#include "platform/core/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

template <typename T>
class FieldList;
class RectTransform;

class UiMeshSink {
public:
    UiMeshSink(UiDrawList& list, const Mat4& localToTarget, float alpha, int layer, std::optional<Rect> clip);

    // A convex polygon of three or more corners in order around it, in local units.
    void AddPolygon(std::span<const UiVertex> corners, const std::shared_ptr<Texture2D>& texture);
    void AddRect(const Rect& local, const Rect& uv, Color color, const std::shared_ptr<Texture2D>& texture);
    // Target pixels per local unit, vertically: what a text needs to choose its atlas.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

private:
    UiVertex ToTarget(const UiVertex& v) const;

    UiDrawList& m_list;
    // The matrix's action on the z = 0 plane, as x' = ax x + bx y + cx (and y'), which is all
    // that flat geometry needs.
    float m_ax, m_bx, m_cx, m_ay, m_by, m_cy;
    float m_alpha;
    int m_layer;
    std::optional<Rect> m_clip;
    float m_pixelsPerUnit;
};

class Graphic : public Component {
public:
    static void Describe(FieldList<Graphic>& fields);

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    // Multipliers that controls apply on top of the colour (a button's pressed tint, a
    // toggle's checkmark fading); they are not saved with the element.
    Color GetTint() const { return m_tint; }
    void SetTint(Color tint) { m_tint = tint; }
    float GetAlphaMultiplier() const { return m_alphaMultiplier; }
    void SetAlphaMultiplier(float alpha) { m_alphaMultiplier = alpha; }

    // The element's rectangle (added with the graphic when the object had none).
    RectTransform* GetRectTransform() const;

    virtual void Populate(UiMeshSink& sink) = 0;
    // Whether a pointer at the screen point hits the element: inside its rectangle by default.
    virtual bool IsRaycastHit(Vec2 screenPoint) const;
    // The size layout groups give the element when they control sizes; negative parts mean
    // "no preference". `pixelsPerUnit` is the canvas scale, for texts.
    virtual Vec2 PreferredSize(float pixelsPerUnit) const {
        (void)pixelsPerUnit;
        return {-1, -1};
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    Color VertexColor() const;

    Color m_color = Color::White();
    bool m_raycastTarget = true;

private:
    Ref<RectTransform> m_element;
    Color m_tint = Color::White();
    float m_alphaMultiplier = 1.0f;
};

}  // namespace platform
