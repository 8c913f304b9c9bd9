/*
 * Turns each panel command into a tween sequence on the command queue, so hand, layout and state
 * change when that sequence plays, not when the command is called. Between commands, Update counts
 * time in the current step function, HiddenStep or ShownStep, which starts an automatic slide and
 * keeps it in minorTween. Every slide moves rootPanel between the two placements that SetupLayout
 * stores in the shown and hidden fields. The slides themselves switch currentState and reset the
 * timers, so the steps need no transition code.
 */
#include "meta_room/tutorial/tutorial_widget.h"

#include "platform/scene/game_object.h"
#include "platform/scene/input.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

namespace skrivo {

namespace {

// True for as long as the pointer is held, not just on the frame it goes down, so a long press
// keeps restarting the wait in HiddenStep.
bool IsPointerDown(const platform::Input& input) {
    return input.TouchCount() > 0 || input.GetMouseButton(platform::MouseButton::Left);
}

}  // namespace

void TutorialWidget::Describe(platform::FieldList<TutorialWidget>& fields) {
    fields.Add("rootPanel", &TutorialWidget::rootPanel);
    fields.Add("childPanel", &TutorialWidget::childPanel);
    fields.Add("delayBeforeHide", &TutorialWidget::delayBeforeHide);
    fields.Add("hiddenTimeWithoutInput", &TutorialWidget::hiddenTimeWithoutInput);
    fields.Add("panelAppearanceDuration", &TutorialWidget::panelAppearanceDuration);
    fields.Add("tutorialHandsContainer", &TutorialWidget::tutorialHandsContainer);
}

// The hands container must finish deserializing before Show looks a hand up in it. currentState
// stays null here, so the widget reports neither the shown nor the hidden state until a queued
// command sets one.
void TutorialWidget::Awake() {
    tutorialHandsContainer.OnAfterDeserialize();
    tutorialHandsContainer.Show(currentHandType, false);
    SetupLayout(TutorialDisplayData::Default());
    PlaceHidden();
    m_updateOn = false;
}

void TutorialWidget::EnablePanel(TutorialHandType handType) {
    EnablePanel(handType, TutorialDisplayData::Default());
}

// Only the automatic slide is stopped at once; the rest waits for its turn in the queue. The
// display data is therefore captured by value, since the caller's object may be gone by then. The
// panel jumps to its new hidden place without sliding out first, unlike in UpdatePanel.
void TutorialWidget::EnablePanel(TutorialHandType handType, const TutorialDisplayData& displayData) {
    KillMinorTween();
    platform::Sequence sequence = NewSequence();
    sequence.AppendCallback([this, handType, displayData] {
        ResetTimers();
        m_updateOn = true;
        SetupHand(handType);
        SetupLayout(displayData);
        PlaceHidden();
    });
    sequence.AppendCallback([this] { EnterHiddenState(); });
    tutorialCommandsQueue.Append(sequence);
}

void TutorialWidget::UpdatePanel(TutorialHandType handType) {
    UpdatePanel(handType, TutorialDisplayData::Default());
}

// The panel first slides out with the old hand and layout, and they are replaced only once it is
// in its hidden place, so the change isn't seen. m_updateOn is left as it is: updating a disabled
// widget changes its content but does not start the timers.
void TutorialWidget::UpdatePanel(TutorialHandType handType, const TutorialDisplayData& displayData) {
    KillMinorTween();
    platform::Sequence sequence = NewSequence();
    AppendHideSlide(sequence);
    sequence.AppendCallback([this, handType, displayData] {
        SetupHand(handType);
        SetupLayout(displayData);
        PlaceHidden();
    });
    sequence.AppendCallback([this] { EnterHiddenState(); });
    tutorialCommandsQueue.Append(sequence);
}

void TutorialWidget::DisablePanel() {
    KillMinorTween();
    platform::Sequence sequence = NewSequence();
    AppendHideSlide(sequence);
    // The per-frame update stops only after the slide out. currentState remains HiddenStep, so a
    // disabled panel still reports the hidden state; IsUpdating tells the two apart.
    sequence.AppendCallback([this] {
        ResetTimers();
        m_updateOn = false;
    });
    tutorialCommandsQueue.Append(sequence);
}

// Resets the wait that HiddenStep counts and starts the countdown of ShownStep. The trigger stays
// set until ResetTimers, which each slide calls as it starts, so a touch made while hidden does
// not count against the next showing.
void TutorialWidget::OnInputHappenedThisFrame() {
    timeWithoutInput = 0.0f;
    inputTrigger = true;
}

void TutorialWidget::Update() {
    if (!m_updateOn) return;
    if (IsPointerDown(GetWorld().GetInput())) OnInputHappenedThisFrame();
    if (currentState != nullptr) (this->*currentState)(GetWorld().GetTime().DeltaTime());
}

void TutorialWidget::HiddenStep(float deltaTime) {
    timeWithoutInput += deltaTime;
    // The timer keeps running while a command or slide is playing, so a wait that is already over
    // starts the slide on the first free frame. The minorTween check also prevents a second slide
    // before the first one's callback has switched the state.
    if (timeWithoutInput < hiddenTimeWithoutInput || tutorialCommandsQueue.IsPlaying() ||
        minorTween.IsActive())
        return;
    platform::Sequence slide = NewSequence();
    AppendShowSlide(slide);
    minorTween = slide;
}

void TutorialWidget::ShownStep(float deltaTime) {
    if (!inputTrigger) return;
    // Later touches don't restart this count: with a delay of 1 second, a touch at 5.0 s and
    // another at 5.8 s still start the slide at about 6.0 s.
    timeAfterFirstInput += deltaTime;
    if (timeAfterFirstInput < delayBeforeHide || tutorialCommandsQueue.IsPlaying() || minorTween.IsActive())
        return;
    platform::Sequence slide = NewSequence();
    AppendHideSlide(slide);
    minorTween = slide;
}

void TutorialWidget::ResetTimers() {
    timeWithoutInput = 0.0f;
    timeAfterFirstInput = 0.0f;
    inputTrigger = false;
}

void TutorialWidget::SetupHand(TutorialHandType handType) {
    currentHandType = handType;
    tutorialHandsContainer.Show(handType, true);
}

void TutorialWidget::SetupLayout(const TutorialDisplayData& displayData) {
    if (rootPanel != nullptr) {
        // The root is the panel size plus its margins: a width of 400 with offsets of 20 and 10
        // gives 430.
        rootPanel->SetSizeDelta({displayData.PanelSize.x + displayData.LeftOffset + displayData.RightOffset,
                                 displayData.PanelSize.y + displayData.TopOffset + displayData.BottomOffset});
    }
    if (childPanel != nullptr) {
        childPanel->SetOffsetMin({displayData.LeftOffset, displayData.BottomOffset});
        childPanel->SetOffsetMax({displayData.RightOffset, displayData.TopOffset});
    }
    // Kept in members because a running slide reads its target from them at every tick.
    shownAnchorPos = displayData.ShownStateAnchorPosition;
    shownPivot = displayData.ShownStatePivot;
    hiddenAnchorPos = displayData.HiddenStateAnchorPosition;
    hiddenPivot = displayData.HiddenStatePivot;
}

void TutorialWidget::PlaceHidden() {
    if (rootPanel == nullptr) return;
    // With both anchors on one point and a zero anchored position, the pivot lies exactly on the
    // anchor. AppendSlide relies on this: it moves the panel by pivot and anchors alone and never
    // sets the position.
    rootPanel->SetAnchors(hiddenAnchorPos, hiddenAnchorPos);
    rootPanel->SetPivot(hiddenPivot);
    rootPanel->SetAnchoredPosition({0.0f, 0.0f});
}

void TutorialWidget::EnterHiddenState() {
    currentState = &TutorialWidget::HiddenStep;
    // SetupHand has just switched the hand on, so it is switched off again until the show slide.
    tutorialHandsContainer.Show(currentHandType, false);
    ResetTimers();
}

// A slide killed midway leaves the panel where it is, and the next queued slide takes that place
// as its start.
void TutorialWidget::KillMinorTween() {
    if (minorTween.IsActive()) minorTween.Kill();
    minorTween = {};
}

platform::Sequence TutorialWidget::NewSequence() {
    platform::Sequence sequence = platform::TweenSystem::Of(GetWorld()).NewSequence();
    sequence.SetLink(GetGameObject());
    return sequence;
}

void TutorialWidget::AppendShowSlide(platform::Sequence& sequence) {
    // State and hand change before the movement, so the hand is visible during the slide and a
    // touch in that time already starts the hide countdown.
    sequence.AppendCallback([this] {
        currentState = &TutorialWidget::ShownStep;
        tutorialHandsContainer.Show(currentHandType, true);
        ResetTimers();
    });
    AppendSlide(sequence, true);
}

// The state turns hidden as the slide starts, so the wait for the next showing includes the slide:
// with the defaults, 3.0 s from its start is about 2.65 s after its end. The hand goes off last,
// to remain visible on the way out.
void TutorialWidget::AppendHideSlide(platform::Sequence& sequence) {
    sequence.AppendCallback([this] {
        currentState = &TutorialWidget::HiddenStep;
        ResetTimers();
    });
    AppendSlide(sequence, false);
    sequence.AppendCallback([this] { tutorialHandsContainer.Show(currentHandType, false); });
}

void TutorialWidget::AppendSlide(platform::Sequence& sequence, bool toShown) {
    // Without a root panel no movement is added, but the callbacks around it still run and the
    // states still change.
    if (rootPanel == nullptr) return;
    // A queued slide starts from where the panel is when its turn comes and goes to the layout
    // set up by then (an enable just before it may have changed both).
    struct Start {
        bool taken = false;
        platform::Vec2 pivot;
        platform::Vec2 anchor;
    };
    // The lambda is not mutable, so the start place sits behind a shared pointer, through which
    // the lambda and its copies see the same values.
    auto start = std::make_shared<Start>();
    platform::RectTransform* panel = rootPanel;
    auto move = [this, panel, start, toShown](float t) {
        // Reading the minimum anchor is enough, as PlaceHidden and this slide set both anchors to
        // the same point.
        if (!start->taken) *start = {true, panel->GetPivot(), panel->GetAnchorMin()};
        const platform::Vec2 pivot = toShown ? shownPivot : hiddenPivot;
        const platform::Vec2 anchor = toShown ? shownAnchorPos : hiddenAnchorPos;
        panel->SetPivot(start->pivot + (pivot - start->pivot) * t);
        const platform::Vec2 at = start->anchor + (anchor - start->anchor) * t;
        panel->SetAnchors(at, at);
    };
    sequence.Append(platform::TweenSystem::Of(GetWorld())
                        .Value(0.0f, 1.0f, panelAppearanceDuration, std::move(move))
                        .SetEase(platform::Ease::OutQuad)
                        .SetLink(GetGameObject()));
}

}  // namespace skrivo
