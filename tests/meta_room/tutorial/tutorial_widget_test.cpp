// The tutorial hint: commands animated one after another through its queue, the hint sliding
// in only after a while without touches and away a moment after the first touch, and the
// display layouts its factories give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta_room/tutorial/tutorial_commands_queue.h"
#include "meta_room/tutorial/tutorial_hand_motion.h"
#include "meta_room/tutorial/tutorial_registration.h"
#include "meta_room/tutorial/tutorial_widget.h"
#include "platform/core/container.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_registration.h"

namespace skrivo {
namespace {

// Time moves only through world steps of this length, so every delay below is really a count of
// frames: two seconds are 120 steps.
constexpr float kFrame = 1.0f / 60.0f;

// The smallest hierarchy the widget needs. The tests lean on its three times: two seconds without
// touches before the hint shows, one second from a touch to the hiding, and 0.3 seconds for a
// slide. In m_hands, keys and values pair up by position, so "Tap" belongs to the object with id
// "tap".
const char* const kHint = R"({"objects": [
  {"id": "root", "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
    {"type": "RectTransform"}]},
  {"id": "hint", "name": "Hint", "parent": "root", "components": [
    {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
    {"type": "TutorialWidget", "rootPanel": {"ref": "panel"}, "childPanel": {"ref": "content"},
     "delayBeforeHide": 1.0, "hiddenTimeWithoutInput": 2.0, "panelAppearanceDuration": 0.3,
     "tutorialHandsContainer": {"m_hands": {"keyData": ["Tap", "Infinity"],
                                            "valueData": [{"ref": "tap"}, {"ref": "infinity"}]}}}]},
  {"id": "panel", "name": "Panel", "parent": "hint", "components": [{"type": "RectTransform"}]},
  {"id": "content", "name": "Content", "parent": "panel", "components": [
    {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}]},
  {"id": "tap", "name": "TapHand", "parent": "content", "components": [{"type": "RectTransform"},
    {"type": "TutorialHandMotion", "m_gesture": "Tap"}]},
  {"id": "infinity", "name": "InfinityHand", "parent": "content", "components": [{"type": "RectTransform"},
    {"type": "TutorialHandMotion", "m_gesture": "Infinity"}]}
]})";

class TutorialWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before the instantiation, which looks up the template's
        // component types in this registry.
        platform::RegisterUiComponents(registry);
        RegisterTutorialComponents(registry);
        auto source = platform::Template::Parse(kHint, "tutorial_hint.json");
        ASSERT_TRUE(source);
        platform::TemplateInstantiator instantiator(registry);
        auto* root = instantiator.Instantiate(*source, world, container);
        ASSERT_NE(root, nullptr);
        widget = root->GetComponentInChildren<TutorialWidget>();
        ASSERT_NE(widget, nullptr);
        world.GetInput().SetScreenSize(540, 960);
        Step();
    }

    void Step() { world.Step(kFrame); }
    void Seconds(float seconds) {
        // The half rounds to the nearest frame. Without it, a quotient such as 23.99 for 0.4
        // seconds would be cut to 23 and lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Step();
    }
    void Press() { world.GetInput().FeedTouch(0, platform::TouchPhase::Began, {270, 480}); }
    // A held finger has to be fed again before each step, as the long-press test does. All three
    // helpers use touch 0 in the middle of the 540 by 960 screen.
    void Hold() { world.GetInput().FeedTouch(0, platform::TouchPhase::Stationary, {270, 480}); }
    void Lift() { world.GetInput().FeedTouch(0, platform::TouchPhase::Ended, {270, 480}); }

    // The pivot shows how far a slide has come: for a hint from the bottom the anchor stays put
    // and only the pivot moves.
    platform::Vec2 Pivot() const { return widget->RootPanel()->GetPivot(); }
    // Reads the hand's own active flag, whatever its parents' state; a hand missing from the
    // container counts as off.
    bool HandOn(TutorialHandType type) const {
        platform::GameObject* hand = widget->HandsContainer().Hand(type);
        return hand != nullptr && hand->IsActiveSelf();
    }

    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    TutorialWidget* widget = nullptr;
};

TEST_F(TutorialWidgetTest, EnablingAndDisablingAtOncePlaysEveryStepInOrder) {
    const TutorialDisplayData layout = TutorialDisplayData::FromBottomToTop(0.5f, 420.0f);
    widget->EnablePanel(TutorialHandType::Tap, layout);
    widget->DisablePanel();
    // The count includes the command being played, not just those waiting behind it.
    EXPECT_EQ(widget->CommandsQueue().Count(), 2u) << "the disable waits for the enable";
    Step();
    // The enable's callbacks ran: hand and layout set up, the panel placed hidden below the
    // bottom edge, the hidden state entered with its hand off; the hide slide has begun.
    EXPECT_EQ(widget->CurrentHandType(), TutorialHandType::Tap);
    // The default 100 by 100 panel with the 420 bottom offset added to its height: 100 by 520.
    EXPECT_EQ(widget->RootPanel()->GetSizeDelta(), (platform::Vec2{100.0f, 520.0f}));
    EXPECT_EQ(widget->RootPanel()->GetAnchorMin(), (platform::Vec2{0.5f, 0.0f}));
    // With the anchor on the screen's bottom edge, a pivot of 1 puts the panel's top there, so all
    // of it hangs below the screen.
    EXPECT_EQ(Pivot(), (platform::Vec2{0.5f, 1.0f}));
    EXPECT_TRUE(widget->IsHiddenState());
    EXPECT_FALSE(HandOn(TutorialHandType::Tap));
    EXPECT_TRUE(widget->IsUpdating());
    EXPECT_EQ(widget->CommandsQueue().Count(), 1u);
    // Longer than the 0.3 second slide, so the disable has finished and the queue is empty.
    Seconds(0.4f);
    EXPECT_FALSE(widget->CommandsQueue().IsPlaying());
    EXPECT_FALSE(widget->IsUpdating()) << "disabled: no more automatic slides";
    // Well past the two idle seconds that would bring an enabled hint back.
    Seconds(5.0f);
    EXPECT_FALSE(widget->IsShownState());
}

TEST_F(TutorialWidgetTest, AHiddenHintNeverAppearsWhileTheFingerStaysDownAndAppearsAfterAWhileWithout) {
    widget->EnablePanel(TutorialHandType::Infinity, TutorialDisplayData::FromBottomToTop(0.5f, 420.0f));
    Step();
    Press();
    Step();
    // 300 frames are five seconds, more than twice the idle time, so only the finger can be
    // holding the hint back.
    for (int i = 0; i < 300; ++i) {
        Hold();
        Step();
    }
    EXPECT_TRUE(widget->IsHiddenState()) << "five seconds with the finger down";
    EXPECT_FALSE(HandOn(TutorialHandType::Infinity));
    Lift();
    // The idle time starts over at the lift: 1.5 seconds are too few, and the 0.8 that follow make
    // 2.3.
    Seconds(1.5f);
    EXPECT_TRUE(widget->IsHiddenState()) << "not yet two seconds without a touch";
    Seconds(0.8f);
    EXPECT_TRUE(widget->IsShownState());
    EXPECT_TRUE(HandOn(TutorialHandType::Infinity));
    EXPECT_FALSE(HandOn(TutorialHandType::Tap));
    // The shown state is entered when the slide starts, not when it ends, so the pivot is checked
    // only after the slide has had time to finish.
    Seconds(0.4f);
    EXPECT_EQ(Pivot(), (platform::Vec2{0.5f, 0.0f})) << "standing on the bottom edge";
}

TEST_F(TutorialWidgetTest, AShownHintStaysUntilATouchAndLeavesAMomentAfterItEvenWithTheFingerUp) {
    widget->EnablePanel(TutorialHandType::Tap);
    Seconds(2.5f);
    ASSERT_TRUE(widget->IsShownState());
    Seconds(10.0f);
    EXPECT_TRUE(widget->IsShownState()) << "nobody touched";
    Press();
    // A step between press and lift gives the widget a frame in which the finger is down.
    Step();
    Lift();
    Seconds(0.8f);
    EXPECT_TRUE(widget->IsShownState()) << "the hint waits delayBeforeHide after the touch";
    EXPECT_TRUE(HandOn(TutorialHandType::Tap));
    // Now 1.4 seconds after the touch, past the one second delay plus the 0.3 second slide.
    Seconds(0.6f);
    EXPECT_TRUE(widget->IsHiddenState());
    EXPECT_FALSE(HandOn(TutorialHandType::Tap)) << "the hand goes when the slide ends";
    EXPECT_EQ(Pivot(), TutorialDisplayData::Default().HiddenStatePivot);
    Seconds(2.5f);
    EXPECT_TRUE(widget->IsShownState()) << "idle again: it comes back";
}

TEST_F(TutorialWidgetTest, ACommandStopsTheAutomaticSlideAndUpdateSwitchesTheHand) {
    widget->EnablePanel(TutorialHandType::Tap);
    // Between 2.0, when the slide starts, and 2.3, when it would end, so the command below arrives
    // in the middle of it.
    Seconds(2.1f);  // the show slide is under way
    ASSERT_TRUE(widget->IsShownState());
    widget->UpdatePanel(TutorialHandType::Infinity);
    // Enough for the update to play out, but short of two idle seconds, so the hint is still
    // hidden when checked.
    Seconds(0.5f);
    EXPECT_EQ(widget->CurrentHandType(), TutorialHandType::Infinity);
    EXPECT_TRUE(widget->IsHiddenState());
    EXPECT_FALSE(widget->CommandsQueue().IsPlaying());
    Seconds(2.2f);
    EXPECT_TRUE(widget->IsShownState());
    EXPECT_TRUE(HandOn(TutorialHandType::Infinity));
    EXPECT_FALSE(HandOn(TutorialHandType::Tap));
}

TEST(TutorialCommandsQueue, PlaysSequencesOneAfterAnotherAndSkipsOneKilledWhileWaiting) {
    platform::World world;
    platform::TweenEngine& tweens = platform::TweenSystem::Of(world);
    TutorialCommandsQueue queue;
    std::vector<std::string> log;
    // Each command logs its start and its end around a pause. The name is captured by value
    // because the callbacks run after this lambda has returned; log is captured by reference and
    // must outlive the sequences.
    auto command = [&](std::string name, float length) {
        platform::Sequence sequence = tweens.NewSequence();
        sequence.AppendCallback([&log, name] { log.push_back(name + " starts"); });
        sequence.AppendInterval(length);
        sequence.AppendCallback([&log, name] { log.push_back(name + " ends"); });
        return sequence;
    };
    queue.Append(command("a", 0.5f));
    // Kept in a variable so that it can be killed later: the handle and the queued copy stand for
    // the same sequence.
    platform::Sequence b = command("b", 0.5f);
    queue.Append(b);
    queue.Append(command("c", 0.2f));
    EXPECT_TRUE(queue.IsPlaying());
    EXPECT_EQ(queue.Count(), 3u);
    world.Step(0.1f);
    // Only 0.1 of a's 0.5 seconds have passed, so b is still waiting and neither of its callbacks
    // has run.
    b.Kill();
    // Two more seconds, ample for the 0.4 left of a and the 0.2 of c. A queue stuck on the killed
    // b would never log c.
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts", "a ends", "c starts", "c ends"}));
    EXPECT_FALSE(queue.IsPlaying());
}

TEST(TutorialDisplayData, FactoriesPlaceTheHintOnTheEdgeItSlidesFrom) {
    struct Case {
        TutorialDisplayData data;
        platform::Vec2 shownAnchor, shownPivot, hiddenAnchor, hiddenPivot;
        float left, right, top, bottom;
    };
    // From an edge, both states share one anchor and only the pivot flips between 0 and 1. In the
    // first two layouts the anchor also travels, from x = 0 to 0.5: hidden, a panel 100 wide with
    // pivot x = 1 spans -100 to 0, just off the left side.
    const Case cases[] = {
        {TutorialDisplayData::Default(),
         {0.5f, 0.35f},
         {0.5f, 0.5f},
         {0.0f, 0.35f},
         {1.0f, 0.5f},
         0,
         0,
         0,
         0},
        {TutorialDisplayData::FromLeftToCenter(0.6f),
         {0.5f, 0.6f},
         {0.5f, 0.5f},
         {0.0f, 0.6f},
         {1.0f, 0.5f},
         0,
         0,
         0,
         0},
        {TutorialDisplayData::FromBottomToTop(0.3f, 50),
         {0.3f, 0},
         {0.5f, 0},
         {0.3f, 0},
         {0.5f, 1},
         0,
         0,
         0,
         50},
        {TutorialDisplayData::FromTopToBottom(0.7f, 40),
         {0.7f, 1},
         {0.5f, 1},
         {0.7f, 1},
         {0.5f, 0},
         0,
         0,
         40,
         0},
        {TutorialDisplayData::FromLeftToRight(0.4f, 30),
         {0, 0.4f},
         {0, 0.5f},
         {0, 0.4f},
         {1, 0.5f},
         30,
         0,
         0,
         0},
        {TutorialDisplayData::FromRightToLeft(0.2f, 20),
         {1, 0.2f},
         {1, 0.5f},
         {1, 0.2f},
         {0, 0.5f},
         0,
         20,
         0,
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.data.PanelSize, (platform::Vec2{100, 100}));
        EXPECT_EQ(c.data.ShownStateAnchorPosition, c.shownAnchor);
        EXPECT_EQ(c.data.ShownStatePivot, c.shownPivot);
        EXPECT_EQ(c.data.HiddenStateAnchorPosition, c.hiddenAnchor);
        EXPECT_EQ(c.data.HiddenStatePivot, c.hiddenPivot);
        // The offset belongs to the edge the hint comes from and the other three stay zero:
        // FromTopToBottom(0.7f, 40) sets only the top one.
        EXPECT_EQ(c.data.LeftOffset, c.left);
        EXPECT_EQ(c.data.RightOffset, c.right);
        EXPECT_EQ(c.data.TopOffset, c.top);
        EXPECT_EQ(c.data.BottomOffset, c.bottom);
    }
}

}  // namespace
}  // namespace skrivo
