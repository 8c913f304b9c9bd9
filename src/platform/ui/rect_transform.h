#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle: anchors
// (fractions of the parent rectangle that the corners follow), a pivot (the point of the
// element that its position, rotation and scale refer to), the size beyond the anchors and
// the pivot's position from the anchors' reference point.
//
// The element's Transform stays the authority on placement: the rectangle writes the
// Transform's local x and y (the pivot relative to the parent's pivot), and a position set on
// the Transform by a tween or by code is read back as a new anchored position. Rotation and
// scale are the Transform's own. Under a screen canvas, world units are screen pixels.
//
// Changes show in the element itself at once; children follow at the next layout pass (every
// frame, or Canvas::ForceUpdateCanvases).

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

template <typename T>
class FieldList;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask2D;
class SafeArea;

// The interface components on an element's object. They join when they wake and leave when
// destroyed, so that layout, drawing and hit-testing never search the object's components.
struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layout = nullptr;
    SafeArea* safeArea = nullptr;
};

enum class RectEdge { Left, Right, Bottom, Top };
enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    static void Describe(FieldList<RectTransform>& fields);

    Vec2 GetAnchorMin() const { return m_anchorMin; }
    Vec2 GetAnchorMax() const { return m_anchorMax; }
    Vec2 GetPivot() const { return m_pivot; }
    Vec2 GetSizeDelta() const { return m_sizeDelta; }
    Vec2 GetAnchoredPosition() const;
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    // Distances of the lower-left and upper-right corners from their anchors.
    Vec2 GetOffsetMin() const;
    Vec2 GetOffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Anchors at the parent's corners, no offsets: the element covers its parent.
    void Stretch();
    // Keeps the anchors and makes the rectangle `size` long on the axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the element to one parent edge, `inset` away from it, `size` long across it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in the element's own space: x, y of the lower-left corner relative to
    // the pivot, and the size; computed from the parents as they are now.
    Rect GetRect() const;
    // The rectangle as the last layout pass (or the last change to this element) left it:
    // what is drawn and hit-tested. The screen-space queries below use it.
    Rect GetLaidOutRect() const;
    Vec2 GetSize() const { return Vec2{GetRect().width, GetRect().height}; }
    // The parent's rectangle in the parent's space; empty when the parent is no element.
    Rect GetParentRect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The screen pixels the element covers (the bounds of its corners), origin bottom-left.
    Rect GetScreenRect() const;
    // The same in units of its root canvas, from the canvas's lower-left corner.
    Rect GetCanvasRect() const;
    // Whether the screen point falls inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // The screen point in the rectangle's space (relative to the pivot); false when the
    // element is turned edge-on.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;

    // The canvas this element draws on (the nearest one among itself and its parents).
    Canvas* GetCanvas() const;

    // Places the element inside `parentRect` (the parent's GetRect()), keeping its anchored
    // position. The layout pass calls it top-down; code rarely needs to.
    void ApplyLayout(const Rect& parentRect);
    // The rectangle the element has inside a parent rectangle (GetRect() uses the parent's).
    Rect RectWithin(const Rect& parentRect) const;
    // For layout controllers (layout groups, safe areas): sets the whole placement, which the
    // next layout pass applies. A position a tween gave the Transform is overridden.
    void DriveLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);

    const UiParts& Parts() const { return m_parts; }
    // For the interface components: the element of `part`'s object (made when missing), which
    // the part joins; and leaving it again.
    static RectTransform* Join(Component& part);
    static void Leave(Component& part, const Ref<RectTransform>& element);

private:
    friend class Canvas;

    Vec2 AnchorReference(const Rect& parentRect) const;
    Vec2 SizeIn(const Rect& parentRect) const;
    // Writes the Transform for the anchored position `anchored` inside `parentRect`.
    void Place(const Rect& parentRect, Vec2 anchored);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_anchoredPosition;

    // What this component last wrote to the Transform, to tell its own writes from others'.
    bool m_placed = false;
    Vec2 m_written;
    Vec2 m_writtenReference;
    const Transform* m_writtenParent = nullptr;
    Rect m_laidOut;
    UiParts m_parts;
    // Set while the object is a root canvas: the rectangle is the canvas's, not laid out.
    const Canvas* m_rootCanvas = nullptr;
};

}  // namespace platform
