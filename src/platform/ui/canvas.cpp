/*
 * Lays out, draws and hit-tests canvases. CollectUi first lays out the root's whole tree, then
 * VisitTree walks this canvas's own part, starting from the state InheritedAt gathers above it.
 * Raycast makes the same walk with another visitor but does no layout, so it tests against the
 * transforms as they stand. Layout runs from the top down: PlaceRoot fits the root to the screen,
 * then LayoutNode hands each child its parent's rectangle.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace {

// Shared by the canvases of every world; atomic, so canvases built on different threads still get
// different numbers. The first one gets 1.
std::atomic<uint64_t> g_canvasSequence{0};

const GameObject* ParentOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().GetParent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

const UiParts* PartsOf(const GameObject& object) {
    const auto* element = object.GetComponent<RectTransform>();
    return element != nullptr ? &element->Parts() : nullptr;
}

// A disabled canvas counts as absent, so the root searches below look straight past it.
Canvas* EnabledCanvasOn(const GameObject& object) {
    const UiParts* parts = PartsOf(object);
    return parts != nullptr && parts->canvas != nullptr && parts->canvas->IsEnabled() ? parts->canvas : nullptr;
}

// No clip in `a` means unlimited, so `b` is the result. Rectangles that don't meet give a zero
// size, not an empty optional, which would mean no clipping: x spans 0 to 10 and 20 to 30 give x
// 20 and width max(0, 10 - 20) = 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Canvas::Canvas() : m_sequence(++g_canvasSequence) {}

void Canvas::Awake() {
    m_element.Reset(RectTransform::Join(*this));
    UiSystem::Of(GetWorld());
}

void Canvas::OnDestroy() { RectTransform::Leave(*this, m_element); }

void Canvas::OnEnable() {
    UiSystem::Of(GetWorld()).RegisterCanvas(this);
    // Placed at once, so that elements asked for their rectangles before the first layout
    // pass already measure against the screen.
    if (IsRootCanvas()) PlaceRoot();
}

void Canvas::OnDisable() {
    if (auto* system = GetWorld().GetSystem<UiSystem>()) system->UnregisterCanvas(this);
    // Cleared only while it still names this canvas, so a mark set by another one survives.
    if (RectTransform* rect = m_element.Get(); rect != nullptr && rect->m_rootCanvas == this) rect->m_rootCanvas = nullptr;
}

// Depends on which canvases above are enabled at this moment: disabling the outer canvas turns a
// nested one into a root.
bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = ParentOf(*GetGameObject()); o != nullptr; o = ParentOf(*o))
        if (EnabledCanvasOn(*o) != nullptr) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the topmost enabled canvas wins, not the nearest.
// With none above, the canvas is its own root, even when disabled itself.
Canvas* Canvas::GetRootCanvas() {
    Canvas* root = this;
    for (const GameObject* o = ParentOf(*GetGameObject()); o != nullptr; o = ParentOf(*o))
        if (Canvas* c = EnabledCanvasOn(*o)) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (m_overrideSorting) return m_sortingOrder;
    // Goes straight to the root, passing over overriding canvases in between: under a root of
    // order 1 and an overriding canvas of order 5, a plain nested canvas reports 1. The cast is
    // needed only because GetRootCanvas is not const.
    return const_cast<Canvas*>(this)->GetRootCanvas()->m_sortingOrder;
}

Vec2 Canvas::ScreenSize() const { return GetWorld().GetInput().ScreenSize(); }

float Canvas::ScaleFactor() const {
    Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    float factor = scaler != nullptr && scaler->IsEnabled() ? scaler->ComputeScaleFactor(ScreenSize()) : 1.0f;
    // The floor also catches zero and negative factors, which would break the division in Size and
    // flatten or mirror the root.
    return factor > 1e-4f ? factor : 1e-4f;
}

Vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

// Puts the root's centre at the middle of the screen and scales it to pixels. With the default
// scaler, a 540 x 1200 screen gives min(0.5, 0.625) = 0.5, so the position is (270, 600) and Size
// is 1080 x 2400.
void Canvas::PlaceRoot() {
    RectTransform* rect = m_element.Get();
    if (rect == nullptr) return;
    Vec2 screen = ScreenSize();
    float scale = ScaleFactor();
    rect->m_rootCanvas = this;
    rect->m_pivot = {0.5f, 0.5f};

    Transform& t = GetTransform();
    Vec3 position{screen.x * 0.5f, screen.y * 0.5f, 0};
    Vec3 localScale{scale, scale, scale};
    if (t.GetParent() == nullptr) {
        // Each transform value is written only when it differs, so repeated layout passes on an
        // unchanged screen leave the transform untouched.
        if (t.GetLocalPosition() != position) t.SetLocalPosition(position);
        if (!(t.GetLocalRotation() == Quat::Identity())) t.SetLocalRotation(Quat::Identity());
    } else {
        // A canvas covers the screen wherever it hangs: undo what the parents do to it.
        if (Vec3::Distance(t.GetPosition(), position) > 1e-3f) t.SetPosition(position);
        if (!(t.GetRotation() == Quat::Identity())) t.SetRotation(Quat::Identity());
        Vec3 parentScale = t.GetParent()->GetLossyScale();
        // A parent scale near zero is treated as 1 to avoid dividing by it. Otherwise the parent
        // is cancelled out: a factor of 0.5 under a parent scaled by 2 gives a local scale of
        // 0.25.
        auto safe = [](float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; };
        localScale = {scale / safe(parentScale.x), scale / safe(parentScale.y), scale / safe(parentScale.z)};
    }
    if (t.GetLocalScale() != localScale) t.SetLocalScale(localScale);
}

void Canvas::UpdateLayout() {
    Canvas* root = GetRootCanvas();
    if (root != this) {
        // Recurses only once, since the topmost enabled canvas is its own root.
        root->UpdateLayout();
        return;
    }
    GameObject& object = *GetGameObject();
    if (!object.IsActiveInHierarchy()) return;
    // Must come before GetRect, so that the rectangle handed to the children belongs to the
    // current screen.
    PlaceRoot();
    RectTransform* rect = m_element.Get();
    if (rect == nullptr) return;
    Rect own = rect->GetRect();
    if (LayoutGroup* group = rect->Parts().layout; group != nullptr && group->IsEnabled()) group->Arrange(own);
    Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) LayoutNode(*t.GetChild(i)->GetGameObject(), own);
}

void Canvas::LayoutNode(GameObject& object, const Rect& parentRect) {
    if (!object.IsActiveInHierarchy()) return;
    Transform& t = object.GetTransform();
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        // An object without a rectangle breaks the chain: its children are laid out against an
        // empty rectangle at the origin, not against the grandparent's.
        for (int i = 0; i < t.ChildCount(); ++i) LayoutNode(*t.GetChild(i)->GetGameObject(), Rect{});
        return;
    }
    rect->m_rootCanvas = nullptr;  // a canvas down here is nested, laid out like any element
    const UiParts& parts = rect->Parts();
    // The order matters from here on: the safe area adjusts the element before its layout is
    // applied, and the layout group arranges the children before they are visited, so both take
    // effect in this same pass.
    if (parts.safeArea != nullptr && parts.safeArea->IsEnabled()) parts.safeArea->Fit(parentRect);
    rect->ApplyLayout(parentRect);
    Rect own = rect->RectWithin(parentRect);
    if (parts.layout != nullptr && parts.layout->IsEnabled()) parts.layout->Arrange(own);
    for (int i = 0; i < t.ChildCount(); ++i) LayoutNode(*t.GetChild(i)->GetGameObject(), own);
}

void Canvas::ForceUpdateCanvases(World& world) {
    for (Canvas* c : UiSystem::Of(world).DrawingCanvases())
        if (c->IsRootCanvas()) c->UpdateLayout();
}

namespace {

// Alpha multiplies, so 0.5 inside 0.5 gives 0.25, and one refusing group is enough to turn a flag
// off. A group that ignores its parents replaces all three values but leaves the clip alone, so
// masks above it still apply.
void Combine(UiInherited& state, const CanvasGroup& g) {
    if (g.GetIgnoreParentGroups()) {
        state.alpha = g.GetAlpha();
        state.interactable = g.IsInteractable();
        state.blocksRaycasts = g.GetBlocksRaycasts();
    } else {
        state.alpha *= g.GetAlpha();
        state.interactable = state.interactable && g.IsInteractable();
        state.blocksRaycasts = state.blocksRaycasts && g.GetBlocksRaycasts();
    }
}

void ApplyParts(UiInherited& state, const RectTransform& rect) {
    const UiParts& parts = rect.Parts();
    for (const CanvasGroup* g : parts.groups)
        if (g->IsEnabled()) Combine(state, *g);
    if (parts.mask != nullptr && parts.mask->IsEnabled()) state.clip = Intersect(state.clip, rect.GetScreenRect());
}

// Visits the graphics of `canvas`'s own part of the tree in drawing order: parents first,
// siblings in order, leaving out nested canvases that draw themselves.
template <typename Visit>
void VisitTree(const Canvas& canvas, const GameObject& object, UiInherited state, Visit& visit) {
    if (!object.IsActiveInHierarchy()) return;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const UiParts& parts = rect->Parts();
        Canvas* nested = parts.canvas;
        // Skips the nested canvas with everything below it. The test against `canvas` lets an
        // overriding canvas start the walk at its own object.
        if (nested != nullptr && nested != &canvas && nested->IsEnabled() && nested->GetOverrideSorting()) return;
        // `state` is this call's own copy, so changes reach the object's graphics and descendants
        // but not its siblings.
        ApplyParts(state, *rect);
        for (Graphic* g : parts.graphics)
            if (g->IsEnabled()) visit(*g, state);
    }
    const Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) VisitTree(canvas, *t.GetChild(i)->GetGameObject(), state, visit);
}

}  // namespace

UiInherited Canvas::Apply(const GameObject& object, UiInherited state) {
    if (const auto* rect = object.GetComponent<RectTransform>()) ApplyParts(state, *rect);
    return state;
}

UiInherited Canvas::InheritedAt(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = ParentOf(object); o != nullptr; o = ParentOf(*o)) chain.push_back(o);
    UiInherited state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(**it, state);
    return state;
}

void Canvas::CollectUi(UiDrawList& list, Vec2 targetSize) {
    if (!DrawsItself()) return;
    UpdateLayout();
    Vec2 screen = ScreenSize();
    // Layout works in screen pixels while the target may differ in size: a 1080 wide screen drawn
    // to a 540 wide target gives 0.5. Clips need the same scaling as the vertices.
    float kx = screen.x > 0 ? targetSize.x / screen.x : 1.0f;
    float ky = screen.y > 0 ? targetSize.y / screen.y : 1.0f;
    Mat4 toTarget = Mat4::TRS({0, 0, 0}, Quat::Identity(), {kx, ky, 1});
    int layer = EffectiveSortingOrder();
    auto draw = [&](Graphic& g, const UiInherited& state) {
        // Only drawing skips fully transparent graphics; Raycast has no such test, so an invisible
        // graphic can still take hits.
        if (state.alpha <= 0.0f) return;
        std::optional<Rect> clip;
        if (state.clip)
            clip = Rect{state.clip->x * kx, state.clip->y * ky, state.clip->width * kx, state.clip->height * ky};
        UiMeshSink sink(list, toTarget * g.GetTransform().LocalToWorldMatrix(), state.alpha, layer, clip);
        g.Populate(sink);
    };
    VisitTree(*this, *GetGameObject(), InheritedAt(*GetGameObject()), draw);
}

// Appends without clearing `hits`, so a caller can gather several canvases in one list. Clips are
// already in screen pixels and need no conversion here.
void Canvas::Raycast(Vec2 screenPoint, std::vector<UiHit>& hits) const {
    if (!DrawsItself() || !m_raycastEnabled) return;
    auto hit = [&](Graphic& g, const UiInherited& state) {
        if (!g.IsRaycastTarget() || !state.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(screenPoint)) return;
        if (g.IsRaycastHit(screenPoint)) hits.push_back({&g, g.GetGameObject()});
    };
    VisitTree(*this, *GetGameObject(), InheritedAt(*GetGameObject()), hit);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    if (m_uiScaleMode == CanvasScaleMode::ConstantPixelSize) return m_scaleFactor;
    // Keeps zero sizes out of the divisions and the logarithms below.
    if (m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    float rx = screenSize.x / m_referenceResolution.x;
    float ry = screenSize.y / m_referenceResolution.y;
    // For the default reference, a 1080 x 2400 screen has ratios 1 and 1.25: Expand takes 1,
    // Shrink 1.25.
    switch (m_screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 2^0 = 1,
    // where a plain average would give 1.25.
    float log = LerpUnclamped(std::log2(rx), std::log2(ry), Clamp01(m_matchWidthOrHeight));
    return std::exp2(log);
}

}  // namespace platform
