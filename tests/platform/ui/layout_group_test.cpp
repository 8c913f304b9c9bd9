/*
 * Checks where horizontal, vertical and grid layout groups put their children, by comparing screen
 * rectangles after a layout pass. Each test adds one layout component to the shared group object,
 * creates children under it, calls Layout() and reads the results through InGroup. Settings
 * changed later in a test are checked after another Layout() call, since the rectangles are worked
 * out in that pass.
 */
#include <gtest/gtest.h>

#include "platform/ui/layout_group.h"
#include "ui_world.h"

namespace platform {
namespace {

using test::ExpectRect;

// A 600 x 400 group centred on the canvas (screen pixels equal canvas units here).
class LayoutGroupTest : public test::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        group = Element("Group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0});
    }
    RectTransform* Child(const std::string& name, Vec2 size) {
        return Element(name, &group->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
    }
    // Screen rectangle relative to the group's lower-left corner.
    Rect InGroup(RectTransform* rect) {
        // The canvas is 1080 x 1920, so the centred group starts at x = 540 - 300 = 240 and y =
        // 960 - 200 = 760. Both numbers must change along with the group's size or the screen's.
        Rect r = rect->GetScreenRect();
        return {r.x - 240, r.y - 760, r.width, r.height};
    }
    RectTransform* group = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenInARow) {
    auto* layout = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({20, 0, 30, 0});
    layout->SetSpacing(10);
    layout->SetChildForceExpand(false, false);
    layout->SetChildAlignment(TextAnchor::UpperLeft);
    RectTransform* a = Child("A", {100, 50});
    RectTransform* b = Child("B", {150, 80});
    RectTransform* hidden = Child("Hidden", {100, 100});
    // An inactive child takes neither a slot nor spacing: B ends at 130 + 150 = 280 and C starts
    // at 290, one gap of 10 further on.
    hidden->GetGameObject()->SetActive(false);
    RectTransform* c = Child("C", {100, 50});
    Layout();
    ExpectRect(InGroup(a), {20, 400 - 30 - 50, 100, 50});
    ExpectRect(InGroup(b), {130, 400 - 30 - 80, 150, 80});
    ExpectRect(InGroup(c), {290, 400 - 30 - 50, 100, 50});

    // Centred as a block, and vertically centred in the padded height.
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    Layout();
    float block = 100 + 10 + 150 + 10 + 100;
    // The block is 370 wide and the room inside the left padding is 580, so left = 20 + 210 / 2 =
    // 125.
    float left = 20 + (580 - block) * 0.5f;
    ExpectRect(InGroup(a), {left, (370 - 50) * 0.5f, 100, 50});
    ExpectRect(InGroup(c), {left + block - 100, (370 - 50) * 0.5f, 100, 50});
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheSpareRoom) {
    auto* layout = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(0);
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, true);
    RectTransform* a = Child("A", {10, 10});
    RectTransform* b = Child("B", {10, 10});
    // The width of 200 is what B asks for; -1 leaves the height without a preference, and force
    // expand then stretches it to 400.
    b->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredSize({200, -1});
    RectTransform* free = Child("Free", {50, 50});
    free->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Layout();
    // 600 wide: B prefers 200, A nothing; the 400 spare split evenly.
    ExpectRect(InGroup(a), {0, 0, 200, 400});
    ExpectRect(InGroup(b), {200, 0, 400, 400});
    // Ignored by the layout, this child keeps its own size and centre anchors: (600 - 50) / 2 =
    // 275 and (400 - 50) / 2 = 175.
    ExpectRect(InGroup(free), {275, 175, 50, 50});
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTop) {
    auto* layout = group->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildForceExpand(false, false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    RectTransform* a = Child("A", {100, 50});
    RectTransform* b = Child("B", {300, 100});
    Layout();
    ExpectRect(InGroup(a), {250, 350, 100, 50});
    // A's bottom is at 350; less the spacing of 20 and B's height of 100, that gives 230.
    ExpectRect(InGroup(b), {150, 230, 300, 100});

    layout->SetReverseArrangement(true);
    Layout();
    ExpectRect(InGroup(b), {150, 300, 300, 100});
    ExpectRect(InGroup(a), {250, 230, 100, 50});
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = group->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({180, 100});
    grid->SetSpacing({30, 10});
    std::vector<RectTransform*> cells;
    // The size of 10 x 10 does not matter, because the grid gives its children the cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Cell" + std::to_string(i), {10, 10}));
    Layout();
    // Three columns fit in 600 (3 * 180 + 2 * 30 = 600); two rows from the top.
    ExpectRect(InGroup(cells[0]), {0, 300, 180, 100});
    ExpectRect(InGroup(cells[2]), {420, 300, 180, 100});
    ExpectRect(InGroup(cells[3]), {0, 190, 180, 100});
    ExpectRect(InGroup(cells[4]), {210, 190, 180, 100});

    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    grid->SetStartCorner(GridCorner::LowerRight);
    grid->SetChildAlignment(TextAnchor::LowerRight);
    Layout();
    // Two columns, three rows, counted from the lower right.
    ExpectRect(InGroup(cells[0]), {420, 0, 180, 100});
    ExpectRect(InGroup(cells[1]), {210, 0, 180, 100});
    // The fifth cell opens the third row: two steps of 100 + 10 up gives y = 220, at the
    // right-hand column again.
    ExpectRect(InGroup(cells[4]), {420, 220, 180, 100});
}

}  // namespace
}  // namespace platform
