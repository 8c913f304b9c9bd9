#pragma once
// Layout groups place their active children: in a row, in a column or in a grid, inside
// the group's rectangle less its padding. Children with a LayoutElement may ask to be left
// alone or state the sizes they want. The canvas's layout pass arranges a group before it
// lays out the group's children, every frame.
//
// Rows and columns: each child keeps its own size along the axis unless the group controls
// it (then it gets its preferred size: the LayoutElement's, else its graphic's, else none,
// which leaves it only its share of the spare room). Force-expand shares the spare room among the children; controlled children
// grow with their share, the others are centred in it by the child alignment. Across the
// axis a child keeps its size, or with control takes its preferred size, or the whole
// height (width) with force-expand. When nothing expands, the block of children is placed
// by the child alignment.

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text_layout.h"

namespace platform {

template <typename T>
class FieldList;
class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(FieldList<RectOffset>& fields);
    bool operator==(const RectOffset&) const = default;
};

// What a child tells the layout group about itself; negative values state nothing.
class LayoutElement : public Component {
public:
    static void Describe(FieldList<LayoutElement>& fields);

    bool GetIgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }
    Vec2 GetMinSize() const { return {m_minWidth, m_minHeight}; }
    void SetMinSize(Vec2 size) { m_minWidth = size.x, m_minHeight = size.y; }
    Vec2 GetPreferredSize() const { return {m_preferredWidth, m_preferredHeight}; }
    void SetPreferredSize(Vec2 size) { m_preferredWidth = size.x, m_preferredHeight = size.y; }
    Vec2 GetFlexibleSize() const { return {m_flexibleWidth, m_flexibleHeight}; }
    void SetFlexibleSize(Vec2 size) { m_flexibleWidth = size.x, m_flexibleHeight = size.y; }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    static void Describe(FieldList<LayoutGroup>& fields);

    const RectOffset& GetPadding() const { return m_padding; }
    void SetPadding(RectOffset padding) { m_padding = padding; }
    TextAnchor GetChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    // Places the children inside `rect`, the group's own rectangle (pivot-relative).
    virtual void Arrange(const Rect& rect) = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The children the group places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Fractions 0 (left / bottom) to 1 (right / top) for the child alignment.
    float AlignmentX() const;
    float AlignmentY() const;
    // Puts a child's rectangle at `position` (lower-left corner, group space) with `size`.
    void Place(RectTransform& child, const Rect& groupRect, Vec2 position, Vec2 size) const;

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

private:
    Ref<RectTransform> m_element;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(FieldList<HorizontalOrVerticalLayoutGroup>& fields);

    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    void SetChildForceExpand(bool width, bool height) { m_childForceExpandWidth = width, m_childForceExpandHeight = height; }
    void SetChildControlSize(bool width, bool height) { m_childControlWidth = width, m_childControlHeight = height; }
    bool GetReverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool reverse) { m_reverseArrangement = reverse; }

protected:
    void ArrangeAlong(const Rect& rect, bool vertical);

    float m_spacing = 0;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_reverseArrangement = false;
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(FieldList<HorizontalLayoutGroup>& fields);
    void Arrange(const Rect& rect) override { ArrangeAlong(rect, false); }
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Describe(FieldList<VerticalLayoutGroup>& fields);
    void Arrange(const Rect& rect) override { ArrangeAlong(rect, true); }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
std::span<const std::pair<std::string_view, GridCorner>> EnumEntries(GridCorner);
enum class GridAxis { Horizontal, Vertical };
std::span<const std::pair<std::string_view, GridAxis>> EnumEntries(GridAxis);
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
std::span<const std::pair<std::string_view, GridConstraint>> EnumEntries(GridConstraint);

// Children in cells of one size, filling rows (or columns) from the start corner; the grid
// as a whole is placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(FieldList<GridLayoutGroup>& fields);

    Vec2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { m_cellSize = size; }
    Vec2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing) { m_spacing = spacing; }
    void SetStartCorner(GridCorner corner) { m_startCorner = corner; }
    void SetStartAxis(GridAxis axis) { m_startAxis = axis; }
    void SetConstraint(GridConstraint constraint, int count) { m_constraint = constraint, m_constraintCount = count; }
    GridConstraint GetConstraint() const { return m_constraint; }
    int GetConstraintCount() const { return m_constraintCount; }

    void Arrange(const Rect& rect) override;

private:
    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace platform
