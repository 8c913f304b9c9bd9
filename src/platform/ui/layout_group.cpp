/*
 * Turns a layout group's rectangle into a position and size for each child it places.
 * LayoutChildren gathers the children afresh on each arrangement; ArrangeAlong or the grid then
 * works inside the padding and passes lower-left corners to Place, which drives the child's
 * rectangle. Y grows upward, so columns and grid rows are counted down from the top edge and
 * turned into lower-left corners at the end. ArrangeAlong measures its children before it moves
 * one, since the spare room depends on their total.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// A disabled element counts as absent, so neither its sizes nor its ignore flag apply.
const LayoutElement* ElementOf(const RectTransform& child) {
    auto* element = child.GetComponent<LayoutElement>();
    return element != nullptr && element->IsEnabled() ? element : nullptr;
}

// The size a controlling group gives the child: stated preference, else the graphic's,
// else none; never below a stated minimum.
Vec2 PreferredOf(const RectTransform& child, float pixelsPerUnit) {
    // Zero is the result when nothing states a size. A graphic of 80 by 20 with a stated height of
    // 40 and a minimum width of 100 gives 100 by 40.
    Vec2 preferred{0, 0};
    Vec2 fromGraphics{-1, -1};
    for (Graphic* g : child.Parts().graphics) {
        if (!g->IsEnabled()) continue;
        Vec2 p = g->PreferredSize(pixelsPerUnit);
        fromGraphics.x = std::max(fromGraphics.x, p.x);
        fromGraphics.y = std::max(fromGraphics.y, p.y);
    }
    if (fromGraphics.x >= 0) preferred.x = fromGraphics.x;
    if (fromGraphics.y >= 0) preferred.y = fromGraphics.y;
    if (const LayoutElement* e = ElementOf(child)) {
        Vec2 stated = e->GetPreferredSize(), min = e->GetMinSize();
        if (stated.x >= 0) preferred.x = stated.x;
        if (stated.y >= 0) preferred.y = stated.y;
        if (min.x >= 0) preferred.x = std::max(preferred.x, min.x);
        if (min.y >= 0) preferred.y = std::max(preferred.y, min.y);
    }
    return preferred;
}

float Component2(Vec2 v, bool y) { return y ? v.y : v.x; }

}  // namespace

void LayoutGroup::Awake() { m_element.Reset(RectTransform::Join(*this)); }
void LayoutGroup::OnDestroy() { RectTransform::Leave(*this, m_element); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject* child = t.GetChild(i)->GetGameObject();
        if (!child->IsActiveInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        if (const LayoutElement* e = ElementOf(*rect); e != nullptr && e->GetIgnoreLayout()) continue;
        out.push_back(rect);
    }
    return out;
}

// Relies on TextAnchor running left, centre, right in rows from the top: for value 5, 5 % 3 = 2
// gives 1.0 (right), and in AlignmentY 5 / 3 = 1 gives 0.5 (middle).
float LayoutGroup::AlignmentX() const { return static_cast<float>(static_cast<int>(m_childAlignment) % 3) * 0.5f; }

float LayoutGroup::AlignmentY() const { return 1.0f - static_cast<float>(static_cast<int>(m_childAlignment) / 3) * 0.5f; }

void LayoutGroup::Place(RectTransform& child, const Rect& groupRect, Vec2 position, Vec2 size) const {
    // The child is driven by the offset from the group's lower-left corner to its pivot. Group
    // corner (-100, -50), position (-90, -40), size 40 by 20 and a centre pivot give (30, 20).
    Vec2 pivotPoint = position + Vec2::Scale(size, child.GetPivot());
    child.DriveLayout({0, 0}, {0, 0}, size, pivotPoint - Vec2{groupRect.x, groupRect.y});
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(const Rect& rect, bool vertical) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    if (m_reverseArrangement) std::reverse(children.begin(), children.end());
    Rect inner{rect.x + m_padding.left, rect.y + m_padding.bottom, rect.width - m_padding.left - m_padding.right,
               rect.height - m_padding.top - m_padding.bottom};
    const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    float pixelsPerUnit = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    bool controlMain = vertical ? m_childControlHeight : m_childControlWidth;
    bool controlCross = vertical ? m_childControlWidth : m_childControlHeight;
    bool expandMain = vertical ? m_childForceExpandHeight : m_childForceExpandWidth;
    bool expandCross = vertical ? m_childForceExpandWidth : m_childForceExpandHeight;

    size_t n = children.size();
    std::vector<Vec2> sizes(n);
    std::vector<float> flexible(n);
    // The early return on no children keeps n - 1 from wrapping round as an unsigned value.
    float total = m_spacing * static_cast<float>(n - 1), flexibleSum = 0;
    for (size_t i = 0; i < n; ++i) {
        Rect current = children[i]->RectWithin(rect);
        Vec2 now{current.width, current.height};
        Vec2 preferred = PreferredOf(*children[i], pixelsPerUnit);
        float main = controlMain ? Component2(preferred, vertical) : Component2(now, vertical);
        float cross = Component2(now, !vertical);
        if (controlCross) cross = expandCross ? Component2(Vec2{inner.width, inner.height}, !vertical)
                                              : Component2(preferred, !vertical);
        sizes[i] = vertical ? Vec2{cross, main} : Vec2{main, cross};
        float stated = -1;
        if (const LayoutElement* e = ElementOf(*children[i])) stated = Component2(e->GetFlexibleSize(), vertical);
        // A negative weight counts as none, and force-expand gives at least 1, even over a stated
        // 0.
        flexible[i] = std::max(stated, expandMain ? 1.0f : 0.0f);
        flexibleSum += flexible[i];
        total += main;
    }

    float available = vertical ? inner.height : inner.width;
    float extra = available - total;
    bool spreads = extra > 0 && flexibleSum > 0;
    float alignMain = vertical ? 1.0f - AlignmentY() : AlignmentX();
    // Overflow makes extra negative: 320 of content in 300, centred, starts at -10 and sticks out
    // evenly at both ends.
    float cursor = spreads ? 0.0f : extra * alignMain;  // from the start edge (left, or top)
    for (size_t i = 0; i < n; ++i) {
        float main = Component2(sizes[i], vertical);
        // Spare room of 150 with weights 1 and 2 gives children of 50 and 100 slots of 100 and
        // 200. The sum is above zero whenever spreads holds.
        float slot = spreads ? main + extra * flexible[i] / flexibleSum : main;
        if (controlMain) main = slot;
        float inSlot = (slot - main) * alignMain;
        Vec2 size = vertical ? Vec2{sizes[i].x, main} : Vec2{main, sizes[i].y};
        Vec2 position;
        if (vertical) {
            float top = inner.y + inner.height - cursor - inSlot;
            position = {inner.x + (inner.width - size.x) * AlignmentX(), top - size.y};
        } else {
            position = {inner.x + cursor + inSlot, inner.y + (inner.height - size.y) * AlignmentY()};
        }
        Place(*children[i], rect, position, size);
        cursor += slot + m_spacing;
    }
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    Rect inner{rect.x + m_padding.left, rect.y + m_padding.bottom, rect.width - m_padding.left - m_padding.right,
               rect.height - m_padding.top - m_padding.bottom};
    int n = static_cast<int>(children.size());
    auto fitting = [](float room, float cell, float spacing) {
        float step = cell + spacing;
        // A line of c cells has c - 1 gaps, so one spacing is added to the room: (320 + 10) / 110
        // fits 3 cells of 100. The tolerance keeps an exact fit from rounding down, and one cell
        // is used even when none fits.
        return step > 0 ? std::max(1, static_cast<int>(std::floor((room + spacing + 1e-3f) / step))) : 1;
    };
    // At least 1, since the count is a divisor below.
    int count = std::max(1, m_constraintCount);
    int columns = 1, rows = 1;
    switch (m_constraint) {
        case GridConstraint::FixedColumnCount:
            columns = count;
            rows = (n + columns - 1) / columns;
            break;
        case GridConstraint::FixedRowCount:
            rows = count;
            columns = (n + rows - 1) / rows;
            break;
        case GridConstraint::Flexible:
            if (m_startAxis == GridAxis::Horizontal) {
                columns = fitting(inner.width, m_cellSize.x, m_spacing.x);
                rows = (n + columns - 1) / columns;
            } else {
                rows = fitting(inner.height, m_cellSize.y, m_spacing.y);
                columns = (n + rows - 1) / rows;
            }
            break;
    }
    // The cells actually used, as the block that the alignment places.
    bool byRows = m_startAxis == GridAxis::Horizontal;
    int perLine = byRows ? columns : rows;
    // Counted from the line length, since filling by columns may use fewer than the fixed count: 4
    // children in 3 columns make 2 rows, thus 2 lines of 2.
    int lines = (n + perLine - 1) / perLine;
    // Capped so that 2 children in 5 columns form a block 2 wide, which the alignment then places.
    int usedX = byRows ? std::min(columns, n) : lines;
    int usedY = byRows ? lines : std::min(rows, n);
    float blockW = static_cast<float>(usedX) * m_cellSize.x + static_cast<float>(usedX - 1) * m_spacing.x;
    float blockH = static_cast<float>(usedY) * m_cellSize.y + static_cast<float>(usedY - 1) * m_spacing.y;
    float left = inner.x + (inner.width - blockW) * AlignmentX();
    float top = inner.y + inner.height - (inner.height - blockH) * (1.0f - AlignmentY());
    bool fromRight = m_startCorner == GridCorner::UpperRight || m_startCorner == GridCorner::LowerRight;
    bool fromBottom = m_startCorner == GridCorner::LowerLeft || m_startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // Mirrored within the used block, so a short last line still begins at the start corner's
        // side.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        // y counts cells down from the top; the last term steps from a cell's top edge to its
        // lower edge.
        Vec2 position{left + static_cast<float>(x) * (m_cellSize.x + m_spacing.x),
                      top - static_cast<float>(y) * (m_cellSize.y + m_spacing.y) - m_cellSize.y};
        Place(*children[static_cast<size_t>(i)], rect, position, m_cellSize);
    }
}

}  // namespace platform
