#pragma once
// The tutorial hint: a small panel with an animated hand that shows the gesture to make. Once
// enabled it slides in by itself after hiddenTimeWithoutInput seconds without a touch, and
// slides away delayBeforeHide seconds after the first touch while shown. The commands
// (enable, update, disable) are animated one after another through the TutorialCommandsQueue,
// so a command never cuts into the animation of the one before; the automatic slides start
// only while the queue is empty and are stopped by the next command.
//
// Lifecycle: Awake makes the queue, lays out the Default display, places the panel hidden
// with the per-frame update off. Enable -> hidden (waiting for no touches) <-> shown (waiting
// for a touch, then delayBeforeHide) -> Disable -> per-frame update off.

#include "meta_room/tutorial/tutorial_commands_queue.h"
#include "meta_room/tutorial/tutorial_display_data.h"
#include "meta_room/tutorial/tutorial_hand_type.h"
#include "meta_room/tutorial/tutorial_hands_container.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace skrivo {

class TutorialWidget : public platform::Component {
public:
    static void Describe(platform::FieldList<TutorialWidget>& fields);

    void EnablePanel(TutorialHandType handType);
    void EnablePanel(TutorialHandType handType, const TutorialDisplayData& displayData);
    void UpdatePanel(TutorialHandType handType);
    void UpdatePanel(TutorialHandType handType, const TutorialDisplayData& displayData);
    void DisablePanel();
    // Counts as a touch, for callers whose input the pointer check misses.
    void OnInputHappenedThisFrame();

    bool IsUpdating() const { return m_updateOn; }
    bool IsShownState() const { return currentState == &TutorialWidget::ShownStep; }
    bool IsHiddenState() const { return currentState == &TutorialWidget::HiddenStep; }
    TutorialHandType CurrentHandType() const { return currentHandType; }
    const TutorialCommandsQueue& CommandsQueue() const { return tutorialCommandsQueue; }
    platform::RectTransform* RootPanel() const { return rootPanel; }
    const TutorialHandsContainer& HandsContainer() const { return tutorialHandsContainer; }

protected:
    void Awake() override;
    void Update() override;

private:
    using Step = void (TutorialWidget::*)(float deltaTime);

    void HiddenStep(float deltaTime);
    void ShownStep(float deltaTime);

    void ResetTimers();
    void SetupHand(TutorialHandType handType);
    void SetupLayout(const TutorialDisplayData& displayData);
    void PlaceHidden();
    void EnterHiddenState();
    void KillMinorTween();
    platform::Sequence NewSequence();
    // The slide to the shown or hidden place, appended to `sequence`: the pivot and both
    // anchors move together over panelAppearanceDuration.
    void AppendShowSlide(platform::Sequence& sequence);
    void AppendHideSlide(platform::Sequence& sequence);
    void AppendSlide(platform::Sequence& sequence, bool toShown);

    // Set in the template.
    platform::RectTransform* rootPanel = nullptr;
    platform::RectTransform* childPanel = nullptr;
    float delayBeforeHide = 1.0f;
    float hiddenTimeWithoutInput = 3.0f;
    float panelAppearanceDuration = 0.35f;
    TutorialHandsContainer tutorialHandsContainer;

    // Run time.
    TutorialCommandsQueue tutorialCommandsQueue;
    float timeWithoutInput = 0.0f;
    float timeAfterFirstInput = 0.0f;
    Step currentState = nullptr;
    bool inputTrigger = false;
    platform::TweenHandle minorTween;
    TutorialHandType currentHandType = TutorialHandType::Infinity;
    platform::Vec2 shownAnchorPos;
    platform::Vec2 shownPivot;
    platform::Vec2 hiddenAnchorPos;
    platform::Vec2 hiddenPivot;
    bool m_updateOn = false;
};

}  // namespace skrivo
