/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the Transform,
 * and reads outside changes of that position back. The setters that move or resize the element at
 * once first fetch the current anchored position, then change fields, then go through Place, which
 * writes the Transform and records what it wrote. DriveLayout only stores values and leaves the
 * writing to the next ApplyLayout. Screen and canvas queries start from the rectangle recorded by
 * Place and the Transform's present matrix. Join and Leave keep the per-object list of interface
 * components.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/safe_area.h"

namespace platform {

namespace {

Vec2 Xy(Vec3 v) { return {v.x, v.y}; }

}  // namespace

Vec2 RectTransform::GetAnchoredPosition() const {
    // Until Place has run, or after DriveLayout, the Transform does not yet reflect the stored
    // position, so the stored one counts.
    if (!m_placed) return m_anchoredPosition;
    Vec2 current = Xy(GetTransform().GetLocalPosition());
    // A new parent: the Transform's position now speaks of the new parent's space.
    if (GetTransform().GetParent() != m_writtenParent) return current - AnchorReference(GetParentRect());
    // Something else moved the Transform since the last Place. With a reference of 50 and a
    // written x of 60, a tween to 75 reads back as an anchored x of 25.
    if (current != m_written) return current - m_writtenReference;
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    // Read before the anchor changes: after a change of parent the result is worked out from the
    // current anchors, and the new ones would give a different position.
    Vec2 anchored = GetAnchoredPosition();
    m_anchorMin = anchor;
    Place(GetParentRect(), anchored);
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    Vec2 anchored = GetAnchoredPosition();
    m_anchorMax = anchor;
    Place(GetParentRect(), anchored);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Vec2 anchored = GetAnchoredPosition();
    m_anchorMin = min;
    m_anchorMax = max;
    Place(GetParentRect(), anchored);
}

// Keeps the anchored position, not the visible place: with both anchors at one point, a 100 wide
// element going from pivot x 0.5 to 0 has its left edge move from 50 left of the pivot to the
// pivot itself.
void RectTransform::SetPivot(Vec2 pivot) {
    Vec2 anchored = GetAnchoredPosition();
    m_pivot = pivot;
    Place(GetParentRect(), anchored);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    Vec2 anchored = GetAnchoredPosition();
    m_sizeDelta = sizeDelta;
    Place(GetParentRect(), anchored);
}

void RectTransform::SetAnchoredPosition(Vec2 position) { Place(GetParentRect(), position); }

Vec2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - Vec2::Scale(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Vec2::Scale(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 anchored = GetAnchoredPosition();
    Vec2 change = offset - (anchored - Vec2::Scale(m_sizeDelta, m_pivot));
    m_sizeDelta -= change;
    Place(GetParentRect(), anchored + Vec2::Scale(change, Vec2{1, 1} - m_pivot));
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 anchored = GetAnchoredPosition();
    Vec2 change = offset - (anchored + Vec2::Scale(m_sizeDelta, Vec2{1, 1} - m_pivot));
    m_sizeDelta += change;
    // Growth is shared by the pivot so that the lower-left corner stays: a change of 20 at pivot
    // 0.5 moves the position by 10 while the size grows by 20.
    Place(GetParentRect(), anchored + Vec2::Scale(change, m_pivot));
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    Place(GetParentRect(), {0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vec2 anchored = GetAnchoredPosition();
    Rect parent = GetParentRect();
    if (axis == RectAxis::Horizontal) {
        // The anchors already span part of the parent, and the delta supplies the rest: for a size
        // of 300 in a parent 400 wide with anchors at 0.25 and 0.75, it is 300 - 200 = 100.
        m_sizeDelta.x = size - parent.width * (m_anchorMax.x - m_anchorMin.x);
    } else {
        m_sizeDelta.y = size - parent.height * (m_anchorMax.y - m_anchorMin.y);
    }
    Place(parent, anchored);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Vec2 anchored = GetAnchoredPosition();
    bool vertical = edge == RectEdge::Top || edge == RectEdge::Bottom;
    bool farEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = farEnd ? 1.0f : 0.0f;
    // References, so that the assignment below changes the anchors of the chosen axis and leaves
    // the other axis alone. With both anchors on the edge their span is zero, and the size delta
    // is the whole length.
    float& min = vertical ? m_anchorMin.y : m_anchorMin.x;
    float& max = vertical ? m_anchorMax.y : m_anchorMax.x;
    min = max = anchor;
    // The position is that of the pivot, measured from the edge. For the right edge with inset 10,
    // size 100 and pivot 0.5 it is -10 - 50 = -60, which puts the element's right side at -10.
    float pivot = vertical ? m_pivot.y : m_pivot.x;
    (vertical ? m_sizeDelta.y : m_sizeDelta.x) = size;
    (vertical ? anchored.y : anchored.x) = farEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Place(GetParentRect(), anchored);
}

Vec2 RectTransform::SizeIn(const Rect& parentRect) const {
    return {parentRect.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            parentRect.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

// The point, in the parent's space, from which the anchored position is measured: the pivot's
// fraction of the way between the two anchors. In a parent with x -200 and width 400, anchors at 0
// and 1 with pivot 0.25 give -200 + 0.25 * 400 = -100.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vec2 low{parentRect.x + m_anchorMin.x * parentRect.width, parentRect.y + m_anchorMin.y * parentRect.height};
    Vec2 high{parentRect.x + m_anchorMax.x * parentRect.width, parentRect.y + m_anchorMax.y * parentRect.height};
    return low + Vec2::Scale(high - low, m_pivot);
}

// Sizes are resolved recursively, since GetParentRect asks the parent for its own GetRect. A root
// canvas ends the climb because its size comes from the Canvas.
Rect RectTransform::GetRect() const { return RectWithin(m_rootCanvas != nullptr ? Rect{} : GetParentRect()); }

// A cached rectangle exists only after Place; before that, and for a root canvas, it is computed
// afresh.
Rect RectTransform::GetLaidOutRect() const { return m_placed && m_rootCanvas == nullptr ? m_laidOut : GetRect(); }

Rect RectTransform::RectWithin(const Rect& parentRect) const {
    Vec2 size = m_rootCanvas != nullptr ? m_rootCanvas->Size() : SizeIn(parentRect);
    // The pivot is the origin of the element's space, so a size of 100 with pivot 0.25 runs from
    // -25 to 75.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::DriveLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition) {
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = anchoredPosition;
    // Makes GetAnchoredPosition return the value stored here. Otherwise ApplyLayout would read the
    // old position back from the Transform and undo this call.
    m_placed = false;
}

Rect RectTransform::GetParentRect() const {
    const Transform* parent = GetTransform().GetParent();
    if (parent == nullptr) return {};
    const auto* element = parent->GetGameObject()->GetComponent<RectTransform>();
    // With an empty parent rectangle the anchors contribute nothing: the size is the size delta
    // alone, and positions count from the parent's origin.
    return element != nullptr ? element->GetRect() : Rect{};
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    if (m_rootCanvas != nullptr) return;
    // Reading the position first takes over a move made by a tween, so the layout pass does not
    // pull the element back.
    Place(parentRect, GetAnchoredPosition());
}

void RectTransform::Place(const Rect& parentRect, Vec2 anchored) {
    m_anchoredPosition = anchored;
    if (m_rootCanvas != nullptr) return;  // a root canvas is placed by its Canvas
    Vec2 reference = AnchorReference(parentRect);
    Transform& transform = GetTransform();
    Vec3 local = transform.GetLocalPosition();
    Vec2 target = reference + anchored;
    // z is not part of the layout and is passed through unchanged.
    if (local.x != target.x || local.y != target.y) transform.SetLocalPosition({target.x, target.y, local.z});
    // These records must match what the Transform now holds, because GetAnchoredPosition compares
    // against them exactly to detect a move or a new parent.
    m_written = target;
    m_writtenReference = reference;
    m_laidOut = RectWithin(parentRect);
    m_writtenParent = transform.GetParent();
    m_placed = true;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetLaidOutRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::GetScreenRect() const {
    auto corners = GetWorldCorners();
    // The bounds are aligned to the axes, so a turned element reports more than its own area: a
    // square of side 100 turned by 45 degrees gives about 141 by 141.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::GetCanvasRect() const {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr) return GetScreenRect();
    Canvas* root = canvas->GetRootCanvas();
    const Transform& space = root->GetTransform();
    // Adding half the canvas size moves the origin from the canvas's centre to its lower-left
    // corner.
    Vec2 half = root->Size() * 0.5f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const Vec3& corner : GetWorldCorners()) {
        Vec3 p = space.InverseTransformPoint(corner);
        float x = p.x + half.x, y = p.y + half.y;
        // The first corner seeds the bounds. Starting from the zeros would stretch the result to
        // include the canvas corner.
        minX = first ? x : std::min(minX, x);
        maxX = first ? x : std::max(maxX, x);
        minY = first ? y : std::min(minY, y);
        maxY = first ? y : std::max(maxY, y);
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const {
    // Screen canvases look straight down +Z: solve origin + lx * X + ly * Y = point in x and y.
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    Vec3 origin = m.MultiplyPoint3x4({0, 0, 0});
    Vec3 ax = m.MultiplyVector({1, 0, 0});
    Vec3 ay = m.MultiplyVector({0, 1, 0});
    // The determinant of the two projected axes. Near zero they fall on one line, as when the
    // element is edge-on or scaled to nothing, and no unique local point exists.
    float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-9f) return false;
    float px = screenPoint.x - origin.x, py = screenPoint.y - origin.y;
    // Cramer's rule. At scale 2 without rotation the determinant is 4, and a point (10, 6) from
    // the origin gives (20 / 4, 12 / 4) = (5, 3).
    local = {(px * ay.y - ay.x * py) / det, (ax.x * py - ax.y * px) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && GetLaidOutRect().Contains(local);
}

RectTransform* RectTransform::Join(Component& part) {
    GameObject* object = part.GetGameObject();
    auto* element = object->GetComponent<RectTransform>();
    if (element == nullptr) element = object->AddComponent<RectTransform>();
    UiParts& parts = element->m_parts;
    // The casts are independent tests, so a part is entered under each kind it matches.
    if (auto* g = dynamic_cast<Graphic*>(&part)) parts.graphics.push_back(g);
    if (auto* group = dynamic_cast<CanvasGroup*>(&part)) parts.groups.push_back(group);
    // This slot and those below hold one component each; the first to join keeps it.
    if (auto* canvas = dynamic_cast<Canvas*>(&part); canvas != nullptr && parts.canvas == nullptr) parts.canvas = canvas;
    if (auto* mask = dynamic_cast<RectMask2D*>(&part); mask != nullptr && parts.mask == nullptr) parts.mask = mask;
    if (auto* layout = dynamic_cast<LayoutGroup*>(&part); layout != nullptr && parts.layout == nullptr) parts.layout = layout;
    if (auto* safe = dynamic_cast<SafeArea*>(&part); safe != nullptr && parts.safeArea == nullptr) parts.safeArea = safe;
    return element;
}

void RectTransform::Leave(Component& part, const Ref<RectTransform>& element) {
    RectTransform* rect = element.Get();
    // The element may already be gone, and its lists with it.
    if (rect == nullptr) return;
    UiParts& parts = rect->m_parts;
    std::erase(parts.graphics, dynamic_cast<Graphic*>(&part));
    std::erase(parts.groups, dynamic_cast<CanvasGroup*>(&part));
    // A part of another type casts to null, which never equals an occupied slot, so only the
    // part's own entries are cleared.
    if (parts.canvas == dynamic_cast<Canvas*>(&part)) parts.canvas = nullptr;
    if (parts.mask == dynamic_cast<RectMask2D*>(&part)) parts.mask = nullptr;
    if (parts.layout == dynamic_cast<LayoutGroup*>(&part)) parts.layout = nullptr;
    if (parts.safeArea == dynamic_cast<SafeArea*>(&part)) parts.safeArea = nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

}  // namespace platform
