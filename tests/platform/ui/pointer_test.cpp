/*
 * Drives simulated touches through the interface and checks which objects receive presses, clicks
 * and drags. The tests build buttons, toggles, sliders or lists on a 1080 x 1920 canvas, send
 * touches with Tap, Down, MoveTo and Up or feed them to the input by hand, and then read counters
 * or the names collected in clicked. Positions passed to elements are offsets from the canvas
 * centre, while touches use screen pixels, so an element at {0, 0} is touched at {540, 960}.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_world.h"

namespace platform {
namespace {

// Counts what reaches an object.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class DragRecorder : public Component, public IDragHandler {
public:
    // One drag gives a single begin and a single end, with a drag call for each move from the one
    // that starts it.
    int begins = 0, drags = 0, ends = 0;
    Vec2 last;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

// A game component that reads the frame's touches as the runner or the room would.
class GameTapReader : public Component {
public:
    int tapsOverUi = 0, tapsOnGame = 0;

protected:
    void Update() override {
        for (const Touch& t : GetWorld().GetInput().Touches()) {
            // A tap is counted on the frame its finger lifts, so the interface must still be able
            // to answer for that finger on that frame.
            if (t.phase != TouchPhase::Ended) continue;
            if (UiSystem::Of(GetWorld()).IsPointerOverUI(t.fingerId)) {
                ++tapsOverUi;
            } else {
                ++tapsOnGame;
            }
        }
    }
};

class PointerTest : public test::UiWorld {
protected:
    Button* MakeButton(const std::string& name, Vec2 position, Vec2 size = {200, 100}, Transform* parent = nullptr) {
        Image* image = Box(name, position, size, parent);
        auto* button = image->GetGameObject()->AddComponent<Button>();
        // The name is captured by copy because the handler outlives this call; clicked belongs to
        // the fixture and collects names in click order.
        button->OnClick += [this, name] { clicked.push_back(name); };
        return button;
    }
    std::vector<std::string> clicked;
};

TEST_F(PointerTest, ButtonClicksOnceWhenReleasedInside) {
    MakeButton("Play", {0, 0});
    Tap({540, 960});
    EXPECT_EQ(clicked, std::vector<std::string>{"Play"});

    // Down inside, up outside: no click. Down outside, up inside: none either.
    Down({540, 960});
    // The button spans y from 910 to 1010, so 1300 is well outside it.
    Up({540, 1300});
    Down({100, 100});
    Up({540, 960});
    EXPECT_EQ(clicked.size(), 1u);

    // Sliding out and back in before letting go still clicks.
    Down({540, 960});
    // Leaving the button does not end the press for good: what counts is that the finger went down
    // on it and is over it when it lifts.
    MoveTo({540, 1300});
    MoveTo({560, 970});
    Up({560, 970});
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(PointerTest, HandlersWiredByRemovingThenAddingAreCalledOnce) {
    struct Panel {
        int plays = 0;
        void OnPlay() { ++plays; }
    } panel;
    Button* button = MakeButton("Play", {0, 0});
    for (int wiring = 0; wiring < 3; ++wiring) {
        // Two delegates bound to the same object and method compare equal, which lets a freshly
        // made one remove the one added earlier. In the first round there is nothing to remove,
        // and that must be harmless. After three rounds one handler is left, so a tap counts once.
        button->OnClick -= Delegate<void()>::Bind(&panel, &Panel::OnPlay);
        button->OnClick += Delegate<void()>::Bind(&panel, &Panel::OnPlay);
    }
    Tap({540, 960});
    EXPECT_EQ(panel.plays, 1);
    button->OnClick -= Delegate<void()>::Bind(&panel, &Panel::OnPlay);
    Tap({540, 960});
    EXPECT_EQ(panel.plays, 1);
}

TEST_F(PointerTest, TopmostElementTakesThePointer) {
    MakeButton("Under", {0, 0}, {400, 400});
    MakeButton("Over", {100, 0}, {200, 200});  // a later sibling draws on top
    GameObject* popupRoot = world.CreateGameObject("Popup");
    // Sorting order outranks creation order between canvases: at -1 this one lies below the main
    // canvas although it was made after it.
    popupRoot->AddComponent<Canvas>()->SetSortingOrder(-1);  // created later, drawn below
    auto* popupRect = popupRoot->GetComponent<RectTransform>();
    MakeButton("Behind", {0, 0}, {1080, 1920}, &popupRect->GetTransform());

    // Under spans x from 340 to 740 and Over from 540 to 740, so x = 640 is inside both and x =
    // 440 is inside Under alone of the two.
    Tap({640, 960});  // where all three overlap
    Tap({440, 960});  // only Under and Behind
    Tap({540, 1700});  // only Behind
    EXPECT_EQ(clicked, (std::vector<std::string>{"Over", "Under", "Behind"}));

    // The hits come back topmost first, and the list includes covered elements from both canvases.
    std::vector<UiHit> hits = Ui().RaycastAll({640, 960});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->GetName(), "Over");
    EXPECT_EQ(hits[2].object->GetName(), "Behind");
}

TEST_F(PointerTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    MakeButton("Under", {0, 0}, {400, 400});
    // The hint stretches over the whole canvas and is created after the button, so its image lies
    // in front.
    RectTransform* hint = Element("Hint", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = hint->GetGameObject()->AddComponent<CanvasGroup>();
    Box("HintImage", {0, 0}, {1080, 1920}, &hint->GetTransform());

    Tap({540, 960});
    EXPECT_TRUE(clicked.empty());  // the hint covers the button

    // The setting on the group applies to the image below it in the hierarchy, which stays visible
    // but no longer takes the pointer.
    group->SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(clicked, std::vector<std::string>{"Under"});
}

TEST_F(PointerTest, NonInteractableControlsIgnoreThePointerButStillCatchIt) {
    MakeButton("Under", {0, 0}, {400, 400});
    Button* over = MakeButton("Over", {0, 0});
    // A disabled control still covers what is behind it. If it let the tap through, Under would be
    // clicked here.
    over->SetInteractable(false);
    Tap({540, 960});
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(over->CurrentState(), Selectable::State::Disabled);

    over->SetInteractable(true);
    // A group on the canvas object reaches the controls beneath it, so both buttons stop
    // responding although Over itself is interactable again.
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({540, 960});
    // A press made from code obeys the same check as a tap.
    over->Press();
    EXPECT_TRUE(clicked.empty());

    group->SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(clicked, std::vector<std::string>{"Over"});
}

TEST_F(PointerTest, PressedLookShowsWhileTheFingerIsDownOverTheButton) {
    Button* button = MakeButton("Play", {0, 0});
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    // Without a fade the tint reaches its target at once, so the exact colour can be compared
    // right after each touch.
    colors.fadeDuration = 0;
    button->SetColors(colors);
    Graphic* graphic = button->GetTargetGraphic();
    ASSERT_NE(graphic, nullptr);

    Down({540, 960});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(graphic->GetTint(), colors.pressedColor);
    // Sliding off the button brings the normal colour back while the finger is still down.
    MoveTo({540, 1500});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(graphic->GetTint(), colors.normalColor);
    Up({540, 1500});
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(graphic->GetTint(), colors.disabledColor);
}

TEST_F(PointerTest, DraggingAListTakesThePressAwayFromTheButtonUnderTheFinger) {
    RectTransform* list = Element("List", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* drag = list->GetGameObject()->AddComponent<DragRecorder>();
    Button* item = MakeButton("Item", {0, 0}, {400, 200}, &list->GetTransform());
    // The recorder shares the button's object, so it sees the down and up calls that the button
    // gets.
    auto* record = item->GetGameObject()->AddComponent<Recorder>();

    Down({540, 960});
    // A move of 5 pixels leaves the press with the button; the next one, 40 pixels from the start,
    // begins the drag and delivers the first drag call too.
    MoveTo({540, 965});  // below the drag threshold
    EXPECT_EQ(drag->begins, 0);
    MoveTo({540, 1000});
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->drags, 1);
    EXPECT_EQ(record->ups, 1);  // the press was given up when the drag began
    // Once begun, the drag goes on even though the finger returns to 20 pixels from its start. It
    // lifts over the item, which spans y from 860 to 1060, yet no click follows because the drag
    // has already taken the press.
    MoveTo({540, 980});
    Up({540, 980});
    EXPECT_EQ(drag->drags, 2);
    EXPECT_EQ(drag->ends, 1);
    EXPECT_EQ(record->downs, 1);
    EXPECT_EQ(record->ups, 1);
    EXPECT_EQ(record->clicks, 0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PointerTest, GameInputLeavesTapsOnTheInterfaceAlone) {
    auto* reader = world.CreateGameObject("Room")->AddComponent<GameTapReader>();
    Button* close = MakeButton("Close", {0, 0});
    // The button hides its panel at once, as many close buttons do.
    close->OnClick += [close] { close->GetGameObject()->SetActive(false); };
    Frame();

    Tap({540, 960});
    EXPECT_EQ(reader->tapsOverUi, 1);
    EXPECT_EQ(reader->tapsOnGame, 0);
    EXPECT_FALSE(close->GetGameObject()->IsActiveSelf());

    Tap({540, 960});  // the button is gone: the room gets this one
    EXPECT_EQ(reader->tapsOnGame, 1);
    // Asked by position rather than by finger, the answer follows what is there now, and the
    // hidden button no longer counts.
    EXPECT_FALSE(Ui().IsPointerOverUI({540, 960}));
}

TEST_F(PointerTest, FingersAreTrackedSeparately) {
    MakeButton("Left", {-300, 0});
    MakeButton("Right", {300, 0});
    // The buttons' centres are at 540 - 300 = 240 and 540 + 300 = 840, one finger on each.
    input.FeedTouch(0, TouchPhase::Began, {240, 960});
    input.FeedTouch(1, TouchPhase::Began, {840, 960});
    Frame();
    EXPECT_TRUE(Ui().IsPointerOverUI(0));
    EXPECT_TRUE(Ui().IsPointerOverUI());
    input.FeedTouch(1, TouchPhase::Ended, {840, 960});
    Frame();
    // A canceled touch releases the press without a click, even though the finger is still over
    // the Left button.
    input.FeedTouch(0, TouchPhase::Canceled, {240, 960});
    Frame();
    EXPECT_EQ(clicked, std::vector<std::string>{"Right"});
    // The state is checked one frame later, when neither finger is left.
    Frame();
    EXPECT_FALSE(Ui().IsPointerOverUI());
}

class FixedOverlay : public IUiPointerOverlay {
public:
    Rect area;
    bool ContainsPointer(Vec2 p) const override { return area.Contains(p); }
};

TEST_F(PointerTest, OverlayHoldsTheFingersThatPressOnIt) {
    MakeButton("Under", {0, 0}, {1080, 1920});
    FixedOverlay overlay;
    // This covers y from 1500 to 1920, the top strip of the screen. The tap at 1700 falls in it
    // and the one at 960 does not.
    overlay.area = {0, 1500, 1080, 420};
    Ui().AddOverlay(&overlay);
    Tap({540, 1700});
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(Ui().IsPointerOverUI({540, 1700}));
    Tap({540, 960});
    EXPECT_EQ(clicked.size(), 1u);
    // The overlay is a local object registered by its address, so it is taken out before it goes
    // out of scope.
    Ui().RemoveOverlay(&overlay);
    Tap({540, 1700});
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(PointerTest, ToggleFlipsAndGroupKeepsOneOn) {
    auto* groupObject = world.CreateGameObject("Group", &canvas->GetTransform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        Image* background = Box("Toggle" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 0});
        auto* toggle = background->GetGameObject()->AddComponent<Toggle>();
        Image* check = Box("Check", {0, 0}, {50, 50}, &background->GetTransform());
        toggle->SetGraphic(check);
        // The starting state is set before the handler is added and without notifying, so the
        // change counts begin at zero.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->OnValueChanged += [&changes, i](bool) { ++changes[static_cast<size_t>(i)]; };
        toggles.push_back(toggle);
    }
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[0]});
    EXPECT_FLOAT_EQ(toggles[1]->GetGraphic()->GetAlphaMultiplier(), 0.0f);

    Tap({840, 960});  // the third
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // One tap gives two notifications: the third toggle turns on, and the group turns the first
    // one off.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    EXPECT_FLOAT_EQ(toggles[2]->GetGraphic()->GetAlphaMultiplier(), 1.0f);

    Tap({840, 960});  // clicking the one that is on keeps it on
    EXPECT_TRUE(toggles[2]->IsOn());
    group->SetAllowSwitchOff(true);
    Tap({840, 960});
    EXPECT_FALSE(group->AnyTogglesOn());
    // The tap that left the third toggle on added no notification; turning it off after switching
    // off was allowed raises its count to 2.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 2}));
}

TEST_F(PointerTest, SliderFollowsTheFinger) {
    RectTransform* track = Element("Slider", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 60}, {0, 0});
    track->GetGameObject()->AddComponent<Image>();
    RectTransform* fillArea = Element("FillArea", &track->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* fill = Element("Fill", &fillArea->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    std::vector<float> values;
    slider->OnValueChanged += [&values](float v) { values.push_back(v); };

    // The track is 800 wide and runs from x = 140 to 940. Pressing at 340 is 200 / 800 = 0.25
    // along it, which is 2.5 in the range 0 to 10.
    Down({540 - 200, 960});  // a quarter along
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.5f);
    MoveTo({540 + 400, 960});
    MoveTo({540 + 600, 960});  // beyond the end: clamped
    Up({540 + 600, 960});
    // The move past the end clamps to 10 again, and an unchanged value is not reported a second
    // time.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(fill->GetAnchorMax(), (Vec2{1, 1}));

    slider->SetWholeNumbers(true);
    // 3.4 rounds to 3, which is 0.3 of the range, so the fill is 240 wide.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    Layout();
    EXPECT_NEAR(fill->GetScreenRect().width, 800 * 0.3f, 0.01f);
    slider->SetDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right, so its left anchor sits at 1 - 0.3 = 0.7.
    EXPECT_NEAR(fill->GetAnchorMin().x, 0.7f, 1e-6f);
}

}  // namespace
}  // namespace platform
