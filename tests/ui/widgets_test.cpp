/*
 * Checks the smaller pieces that panels are built from: cell lists filled from a template, a
 * layout along a curve, an image pool, the animator entry with its widget, and a dictionary stored
 * as two lists. The layout and pool tests place star elements under one shared list, 1000 by 400,
 * which the set-up creates on a canvas. Copies are made by a cloner built on the world's registry
 * and container. The dictionary test needs no world and stands apart from the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/component_pool.h"
#include "ui/layout_cells_ext.h"
#include "ui/object_cloner.h"
#include "ui/panel_world.h"
#include "ui/serialized_dictionary.h"
#include "ui/ui_animated_widget.h"
#include "ui/ui_curve_layout_group.h"
#include "ui/ui_panel_animator.h"

namespace skrivo::test {
namespace {

class WidgetsTest : public PanelWorld {
protected:
    platform::RectTransform* list = nullptr;

    // The canvas and list are created in the base fixture's world, so the base set-up goes first.
    void SetUp() override {
        PanelWorld::SetUp();
        platform::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        list = Element("List", &canvas->GetTransform(), {1000, 400});
    }
    platform::RectTransform* Element(const std::string& name, platform::Transform* parent,
                                     platform::Vec2 size) {
        platform::GameObject* o = world.CreateGameObject(name, parent);
        auto* rect = o->AddComponent<platform::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
    // A star: an image with a label child whose text the copies must keep.
    platform::RectTransform* Star(const std::string& name) {
        platform::RectTransform* star = Element(name, &list->GetTransform(), {100, 100});
        star->GetGameObject()->AddComponent<platform::Image>()->SetColor(
            platform::Color::FromBytes(255, 200, 61));
        // A scale other than 1 makes a copy that lost its template's scale stand out.
        star->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        Element("Label", &star->GetTransform(), {100, 40})
            ->GetGameObject()
            ->AddComponent<platform::Text>()
            ->SetText("x2");
        return star;
    }
    ObjectCloner Cloner() { return ObjectCloner(*registry, container); }
    // Lists the children in order, hidden ones included, by their own flag, so a hidden parent
    // would not change the result.
    std::vector<bool> ActiveFlags() {
        std::vector<bool> flags;
        for (auto* child : LayoutCellsExt::GetAllChildList(*list))
            flags.push_back(child->GetGameObject()->IsActiveSelf());
        return flags;
    }
};

TEST_F(WidgetsTest, SetupCellsCountCopiesTheTemplateAndHidesTheRest) {
    Star("Template");
    Star("Cell");
    LayoutCellsExt::SetupCellsCount(*list, 3, Cloner());
    // The first child is the template and gets hidden. The existing Cell serves as the first cell,
    // and two copies bring the total to three.
    EXPECT_EQ(ActiveFlags(), (std::vector<bool>{false, true, true, true}));
    auto cells = LayoutCellsExt::GetActiveCells(*list);
    ASSERT_EQ(cells.size(), 3u);
    // Names count from zero, so the third cell is number 002.
    EXPECT_EQ(cells[2]->GetGameObject()->GetName(), "cell_002");
    // A copy keeps the template's look, scale and children.
    EXPECT_FLOAT_EQ(cells[2]->GetTransform().GetLocalScale().x, 1.5f);
    auto* label = cells[2]->GetGameObject()->GetComponentInChildren<platform::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "x2");

    LayoutCellsExt::SetupCellsCount(*list, 1, Cloner());
    // Cells beyond the requested count are hidden and kept, so the list still has four children.
    EXPECT_EQ(ActiveFlags(), (std::vector<bool>{false, true, false, false}));
    // A list without children has no template to copy; the call must cope with that without
    // logging an error.
    LayoutCellsExt::SetupCellsCount(*Element("Empty", &list->GetTransform(), {1, 1}), 2, Cloner());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST_F(WidgetsTest, CurveLayoutSpreadsCellsByArcLength) {
    auto* layout = list->GetGameObject()->AddComponent<UICurveLayoutGroup>();
    // On a flat curve, distance along the curve equals horizontal distance, so equal arc steps
    // become equal steps in x.
    layout->SetCurve(platform::AnimationCurve::Constant(0, 1, 0));
    EXPECT_NEAR(layout->CurveLength(), 0.98f, 1e-4f);
    Star("Template")->GetGameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) Star("Cell");
    // The inactive template is no cell.
    list->GetTransform().GetChild(0)->GetGameObject()->SetActive(false);
    layout->UpdateLayout();
    auto cells = LayoutCellsExt::GetActiveCells(*list);
    ASSERT_EQ(cells.size(), 3u);
    const float expected[] = {0.02f, 0.49f, 0.96f};
    for (size_t i = 0; i < 3; ++i) {
        // Positions are measured from the centre of the list, so its left edge is -500. The cells
        // are expected at -480, -10 and 460, which is 470 apart. The curve value 0 puts them on
        // the bottom edge at -200.
        EXPECT_NEAR(cells[i]->GetAnchoredPosition().x, -500 + expected[i] * 1000, 1.0f) << i;
        EXPECT_NEAR(cells[i]->GetAnchoredPosition().y, -200, 1e-3f) << i;
    }
    cells[1]->GetGameObject()->SetActive(false);
    cells[2]->GetGameObject()->SetActive(false);
    // Hidden cells take no share of the curve, so the spacing changes once the layout runs again.
    // The remaining cell is expected at -500 + 480 = -20.
    layout->UpdateLayout();
    EXPECT_NEAR(cells[0]->GetAnchoredPosition().x, -500 + 0.48f * 1000, 1.0f) << "a single cell sits at 0.5";
}

TEST_F(WidgetsTest, CurveLayoutWithoutACurveOrStepsPlacesCellsAtTheOrigin) {
    auto* layout = list->GetGameObject()->AddComponent<UICurveLayoutGroup>();
    // Starting away from the origin shows that the layout really moves the cell. The exact
    // comparison later would also fail on a NaN from dividing by the zero curve length.
    Star("Cell")->SetAnchoredPosition({50, 50});
    layout->UpdateLayout();
    EXPECT_EQ(layout->CurveLength(), 0.0f);
    EXPECT_EQ(list->GetTransform()
                  .GetChild(0)
                  ->GetGameObject()
                  ->GetComponent<platform::RectTransform>()
                  ->GetAnchoredPosition(),
              (platform::Vec2{0, 0}));
}

TEST_F(WidgetsTest, APoolReusesReturnedCopies) {
    platform::RectTransform* proto = Star("Coin");
    ImagePool pool(proto->GetGameObject()->GetComponent<platform::Image>(), Cloner());
    platform::Image* a = pool.Rent();
    platform::Image* b = pool.Rent();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform().GetParent(), &list->GetTransform()) << "made under the prototype's parent";
    // Returning hides the copy and keeps it. The next rent hands out that same object, so the
    // created count stays at 2; the prototype is not part of it.
    pool.Return(a);
    EXPECT_FALSE(a->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_EQ(pool.CreatedCount(), 2u);
}

// An entry with no animator must accept a play request and answer false to the state queries. If
// it claimed to be showing, a panel waiting for its animators would never finish.
TEST_F(WidgetsTest, AnimatorEntryWithoutAnAnimatorReportsNoState) {
    UIPanelAnimator entry;
    entry.PlayShow(true);
    EXPECT_FALSE(entry.IsShow());
    EXPECT_FALSE(entry.IsHide());
    EXPECT_FALSE(entry.IsShowing()) << "and holds no panel back";
}

TEST_F(WidgetsTest, AnimatedWidgetPlaysThePanelAnimator) {
    platform::GameObject* object = list->GetGameObject();
    object->AddComponent<platform::CanvasGroup>();
    auto* animator = object->AddComponent<platform::Animator>();
    platform::AssetHandle controller = loader->LoadByName("UI/PanelAnimator");
    // The controller loads over several frames and can only be taken from the handle once it is
    // done.
    StepUntil([&] { return controller.IsDone(); });
    animator->SetController(controller.Get()->ShareObject<const platform::AnimatorController>());
    auto* widget = object->AddComponent<UiAnimatedWidget<TestPanelData>>();
    widget->SetAnimator(animator);
    widget->ShowWidget(Data("row"), false);
    StepUntil([&] { return widget->Animator().IsShow(); }, 60);
    EXPECT_EQ(animator->GetCurrentStateName(), "ui_panel_anim_show");
    widget->HideWidget(true);
    // The show had up to 60 frames to play through. The hide, asked for with true, gets only
    // three, so it has to jump to its end state.
    StepUntil([&] { return widget->Animator().IsHide(); }, 3);
}

// Lists of unequal length are paired up to the shorter one: the fourth key, hold, has no value and
// is left out. The key tap occurs with 1 and then 3, which leaves two entries, drag with 2 and tap
// with 3.
TEST(SerializedDictionaryTest, LoadsThePairsBothListsCover) {
    SerializedDictionary<std::string, int> dictionary;
    dictionary.keyData = {"tap", "drag", "tap", "hold"};
    dictionary.valueData = {1, 2, 3};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.at("tap"), 3) << "a repeated key keeps the later value";
    EXPECT_EQ(dictionary.count("hold"), 0u);
    // Saving rebuilds both lists from the dictionary, so they come back in key order, without hold
    // and without the first value of tap.
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keyData, (std::vector<std::string>{"drag", "tap"}));
    EXPECT_EQ(dictionary.valueData, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace skrivo::test
