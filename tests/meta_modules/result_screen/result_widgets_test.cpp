// The display widgets of the result on a small template in the real game: the stars light up
// one after another, the accuracy counts up and then lets its queue go on, the countdown
// counts whole seconds down to its end; each widget without its flag takes no part.

#include <gtest/gtest.h>

#include "meta_modules/result_screen/accuracy_widget.h"
#include "meta_modules/result_screen/result_panel_data.h"
#include "meta_modules/result_screen/stars_widget.h"
#include "meta_modules/result_screen/timer_widget.h"
#include "meta_modules/result_screen/view_element.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "result_screen_world.h"

namespace skrivo {
namespace {

using testing::ResultScreenWorld;

// The template's own star is named "Star" and starts unlit, with its lit object inactive and its
// unlit one active. A "ref" names the "id" of another object here, so an id changed in one place
// must be changed in both.
constexpr const char* kWidgets = R"({"objects": [
  {"id": "root", "name": "Widgets", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
  {"id": "stars", "name": "Stars", "parent": "root", "components": [{"type": "RectTransform"},
    {"type": "StarsWidget", "m_uiCurveLayoutGroup": {"ref": "list"}}]},
  {"id": "list", "name": "List", "parent": "stars", "components": [{"type": "RectTransform"}, {"type": "UICurveLayoutGroup"}]},
  {"id": "star", "name": "Star", "parent": "list", "components": [{"type": "RectTransform"},
    {"type": "UIStarElement", "m_activeGameobjects": [{"ref": "lit"}], "m_inactiveGameobjects": [{"ref": "unlit"}]}]},
  {"id": "lit", "name": "Lit", "parent": "star", "active": false, "components": [{"type": "RectTransform"}]},
  {"id": "unlit", "name": "Unlit", "parent": "star", "components": [{"type": "RectTransform"}]},
  {"id": "accuracy", "name": "Accuracy", "parent": "root", "components": [{"type": "RectTransform"},
    {"type": "AccuracyWidget", "m_progressSlider": {"ref": "slider"}, "m_progressValueText": {"ref": "value"}}]},
  {"id": "slider", "name": "Slider", "parent": "accuracy", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
  {"id": "value", "name": "Value", "parent": "accuracy", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"id": "timer", "name": "Timer", "parent": "root", "components": [{"type": "RectTransform"},
    {"type": "TimerWidget", "m_timeText": {"ref": "seconds"}, "m_progressImage": {"ref": "ring"}}]},
  {"id": "seconds", "name": "Seconds", "parent": "timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
  {"id": "ring", "name": "Ring", "parent": "timer", "components": [{"type": "RectTransform"}, {"type": "Image", "m_type": "Filled"}]}
]})";

class ResultWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        // Stars and accuracy get their flags here, since SetupWidget refuses a widget without one.
        // The countdown has none and is started through ShowWidget instead.
        run.config->m_resultScreenWidgetMask = ResultScreenConfig::stars | ResultScreenConfig::accuracyStage;
        auto source = platform::Template::FromJson(*platform::ParseJson(kWidgets), "widgets.json");
        ASSERT_NE(source, nullptr);
        root = platform::TemplateInstantiator(*run.game.Resolve<platform::ComponentRegistry>())
                   .Instantiate(*source, run.game.World(), run.game.Container());
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // root without checking it again.
        ASSERT_NE(root, nullptr);
        data->IsWin = true;
        data->IsAnimate = true;
    }
    // Which star cells are lit, in order.
    std::vector<bool> Lit() {
        // The cells are picked by the name prefix "cell_", which keeps the template's "Star" out
        // of the result. With AllStarsCount 3 the vector has three entries.
        std::vector<bool> lit;
        for (UIStarElement* star : root->GetComponentsInChildren<UIStarElement>(false)) {
            if (star->GetGameObject()->GetName().starts_with("cell_")) lit.push_back(star->IsActive());
        }
        return lit;
    }
    template <typename T>
    T* Widget() {
        // The template holds one widget of each kind, so the type alone finds it.
        return root->GetComponentInChildren<T>(true);
    }

    // Declared first and so destroyed last: root points into this world and must not be used after
    // it.
    ResultScreenWorld run;
    platform::GameObject* root = nullptr;
    std::shared_ptr<ResultPanelData> data = std::make_shared<ResultPanelData>();
    // Counts the callbacks of whichever widget the test runs. The fixture is built anew for each
    // test, so it starts at 0.
    int finished = 0;
};

TEST_F(ResultWidgets, TheEarnedStarsLightUpOneAfterAnother) {
    data->AllStarsCount = 3;
    data->StarsCount = 2;
    EXPECT_TRUE(Widget<StarsWidget>()->SetupWidget(data, [this] { ++finished; }));
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    // The checks fall just before and after each threshold: 0.45 s and 0.55 s around the first
    // star at 0.5 s, then 0.75 s for the second at 0.7 s.
    run.game.Seconds(0.45f);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    run.game.Seconds(0.1f);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false})) << "the first after 0.5 s";
    run.game.Seconds(0.2f);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false})) << "the second after 0.7 s";
    // At 1.75 s in all, a third star at the same 0.2 s pace would long be lit, so its staying dark
    // shows that StarsCount 2 is the limit.
    run.game.Seconds(1.0f);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false})) << "the third stays unlit";
    EXPECT_EQ(finished, 0) << "the stars end their queue";

    // The same data object is set up again as a failure. The widget returns false and calls its
    // callback at once, so finished goes from 0 to 1 without any time passing.
    data->IsWin = false;
    EXPECT_FALSE(Widget<StarsWidget>()->SetupWidget(data, [this] { ++finished; }))
        << "no stars after a failure";
    EXPECT_EQ(finished, 1);
}

TEST_F(ResultWidgets, TheAccuracyCountsUpThenLetsItsQueueGoOn) {
    // With a range of 0 to 100 the shown percentage is the accuracy itself, and 73.4 ends as
    // "73%".
    data->MinAccuracy = 0;
    data->MaxAccuracy = 100;
    data->CurrentAccuracy = 73.4f;
    EXPECT_TRUE(Widget<AccuracyWidget>()->SetupWidget(data, [this] { ++finished; }));
    const platform::Text* value = Widget<AccuracyWidget>()->ValueText();
    run.game.Seconds(0.4f);
    EXPECT_EQ(value->GetText(), "0%") << "half a second's wait first";
    run.game.Seconds(0.6f);
    // stoi reads the leading digits and stops at the percent sign. At 1.0 s the count is under
    // way, and the wide bounds leave its exact curve and the frame steps open.
    const int midway = std::stoi(value->GetText());
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 60);
    run.game.Seconds(0.6f);
    EXPECT_EQ(value->GetText(), "73%");
    EXPECT_EQ(finished, 0);
    // This brings the total to 2.1 s. At 1.6 s the final number already stood there, but the
    // callback had not come yet.
    run.game.Seconds(0.5f);
    EXPECT_EQ(finished, 1) << "the next widget starts half a second after the count";

    // The mask is changed after the first setup and takes effect at the next SetupWidget, whose
    // immediate callback raises finished from 1 to 2.
    run.config->m_resultScreenWidgetMask = 0;
    EXPECT_FALSE(Widget<AccuracyWidget>()->SetupWidget(data, [this] { ++finished; }));
    EXPECT_EQ(finished, 2) << "without its flag it lets the queue go on at once";
}

TEST_F(ResultWidgets, TheCountdownShowsWholeSecondsAndEndsOnce) {
    auto* timer = Widget<TimerWidget>();
    auto countdown = std::make_shared<TimerWidgetData>();
    countdown->Seconds = 3;
    countdown->EventTimerFinished = [this](TimerWidget&) { ++finished; };
    timer->ShowWidget(countdown, false);
    EXPECT_EQ(timer->TimeText()->GetText(), "3");
    // After 1.1 s, 1.9 s are left and the text reads "2". After 3.2 s the text stays at "0" rather
    // than going below it, and the event has come once.
    run.game.Seconds(1.1f);
    EXPECT_EQ(timer->TimeText()->GetText(), "2");
    run.game.Seconds(2.1f);
    EXPECT_EQ(timer->TimeText()->GetText(), "0");
    EXPECT_EQ(finished, 1);
    // The ring is the one Image the template declares, so the lookup by type reaches it.
    EXPECT_FLOAT_EQ(root->GetComponentInChildren<platform::Image>(true)->GetFillAmount(), 0.0f);

    // The same data starts a second countdown of 3 s. It is hidden with about 2 s left, and the 3
    // s that follow would be enough for it to finish and raise finished to 2.
    timer->ShowWidget(countdown, false);
    run.game.Seconds(1.0f);
    timer->HideWidget(false);
    run.game.Seconds(3.0f);
    EXPECT_EQ(finished, 1) << "hiding stops the countdown";
}

}  // namespace
}  // namespace skrivo
