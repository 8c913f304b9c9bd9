/*
 * Converts the screen's safe area into anchor fractions of the parent and hands them to the
 * element through DriveLayout, which leaves the placing to the layout step that follows. Sides
 * that do not follow stay at the parent's edge.
 */
#include "platform/ui/safe_area.h"

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void SafeArea::Awake() { m_element.Reset(RectTransform::Join(*this)); }
void SafeArea::OnDestroy() { RectTransform::Leave(*this, m_element); }

void SafeArea::SetSides(bool left, bool right, bool top, bool bottom) {
    m_leftSide = left;
    m_rightSide = right;
    m_upSide = top;
    m_bottomSide = bottom;
}

void SafeArea::Fit(const Rect& parentRect) {
    auto* rect = GetComponent<RectTransform>();
    const Transform* parent = GetTransform().GetParent();
    // The fractions below divide by the parent's width and height, so an empty parent leaves the
    // anchors as they were.
    if (rect == nullptr || parent == nullptr || parentRect.width <= 0 || parentRect.height <= 0) return;
    Rect safe = GetWorld().GetInput().SafeArea();
    // Under a screen canvas world units are screen pixels: the safe corners in the parent's space.
    Vec3 low = parent->InverseTransformPoint({safe.x, safe.y, 0});
    Vec3 high = parent->InverseTransformPoint({safe.x + safe.width, safe.y + safe.height, 0});
    auto fractionX = [&](float x) { return Clamp01((x - parentRect.x) / parentRect.width); };
    auto fractionY = [&](float y) { return Clamp01((y - parentRect.y) / parentRect.height); };
    // Smaller and larger are picked after the conversion, since a turned or mirrored parent can
    // swap the corners. For a parent with y -500 and height 1000, a safe top at 450 gives 950 /
    // 1000 = 0.95.
    Vec2 min{m_leftSide ? fractionX(std::min(low.x, high.x)) : 0.0f,
             m_bottomSide ? fractionY(std::min(low.y, high.y)) : 0.0f};
    Vec2 max{m_rightSide ? fractionX(std::max(low.x, high.x)) : 1.0f,
             m_upSide ? fractionY(std::max(low.y, high.y)) : 1.0f};
    rect->DriveLayout(min, max, {0, 0}, {0, 0});
}

}  // namespace platform
