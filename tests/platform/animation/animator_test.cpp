/*
 * Checks that animation reaches real objects, through an Animator driven by a state machine and
 * through a ClipPlayer that plays a single clip. Clips write built-in properties such as
 * localScale directly, while others go through setters in a property registry. Time comes either
 * from stepping the world, which also starts the components, or from calling Evaluate or Step by
 * hand. Most expected values follow from the number of frames times the frame length, so changing
 * a step count changes the numbers below it.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

// Stands in for an interface element that clips fade through a registered property.
class FakeCanvasGroup : public Component {
public:
    float alpha = 1.0f;
};

// Each call makes a separate registry, so nothing registered here leaks into the built-in one.
std::shared_ptr<AnimationPropertyRegistry> RegistryWithCanvasAlpha() {
    auto registry = std::make_shared<AnimationPropertyRegistry>();
    // The 1 is the number of values the property takes. The setter returns false when the target
    // lacks the component, which tells the caller that nothing was written.
    registry->Register("CanvasGroup.alpha", 1, [](GameObject& target, const float* values, int) {
        auto* group = target.GetComponent<FakeCanvasGroup>();
        if (group == nullptr) return false;
        group->alpha = values[0];
        return true;
    });
    return registry;
}

// The panel convention: "play_show" runs a 0.5 s clip, then rests in "ui_panel_anim_show".
constexpr const char* kPanelAnimator = R"({
  "parameters": [{"name": "play_show", "type": "Trigger"}, {"name": "play_hide", "type": "Trigger"}],
  "clips": [
    {"name": "show", "length": 0.5, "tracks": [
      {"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
      {"path": "Content", "property": "localScale", "keys": [{"time": 0, "value": [0.5, 0.5, 1]}, {"time": 0.5, "value": [1, 1, 1]}]}]},
    {"name": "hidden", "tracks": [{"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 0}]}]},
    {"name": "shown", "tracks": [{"property": "CanvasGroup.alpha", "keys": [{"time": 0, "value": 1}]}]}
  ],
  "layers": [{"defaultState": "ui_panel_anim_hide", "states": [
    {"name": "ui_panel_anim_hide", "clip": "hidden",
     "transitions": [{"to": "show", "conditions": [{"parameter": "play_show", "mode": "If"}]}]},
    {"name": "show", "clip": "show", "transitions": [{"to": "ui_panel_anim_show", "hasExitTime": true, "exitTime": 1}]},
    {"name": "ui_panel_anim_show", "clip": "shown",
     "transitions": [{"to": "ui_panel_anim_hide", "duration": 0.2, "conditions": [{"parameter": "play_hide", "mode": "If"}]}]}
  ]}]
})";

// One panel with a child named Content, the path that the show clip's scale track looks for.
class AnimatorInWorld : public ::testing::Test {
protected:
    void SetUp() override {
        panel = world.CreateGameObject("Panel");
        content = world.CreateGameObject("Content", &panel->GetTransform());
        group = panel->AddComponent<FakeCanvasGroup>();
        animator = panel->AddComponent<Animator>();
        // The registry goes in before the controller, so no track is ever looked up without
        // CanvasGroup.alpha being known.
        animator->SetPropertyRegistry(RegistryWithCanvasAlpha());
        animator->SetController(ParseAnimatorController(kPanelAnimator, "panel.json"));
        // The tests use the animator without checking it again; a controller that failed to parse
        // would stop them here.
        ASSERT_NE(animator->GetStateMachine(), nullptr);
    }

    World world;
    GameObject* panel = nullptr;
    GameObject* content = nullptr;
    FakeCanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorRegistry, TheProjectContainersRegistryIsUsedElseTheBuiltInOne) {
    World world;
    GameObject* panel = world.CreateGameObject("Panel");
    FakeCanvasGroup* group = panel->AddComponent<FakeCanvasGroup>();
    Container container;
    container.Bind<AnimationPropertyRegistry>().FromInstance(RegistryWithCanvasAlpha());
    Animator* injected = panel->AddComponent<Animator>();
    injected->Inject(container);
    injected->SetController(ParseAnimatorController(kPanelAnimator, "panel.json"));
    // 0.5 is neither the component's default nor a value the hidden clip writes, so it shows
    // clearly whether the alpha was written.
    group->alpha = 0.5f;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the hidden state's clip reached the canvas alpha";

    GameObject* other = world.CreateGameObject("Other");
    FakeCanvasGroup* otherGroup = other->AddComponent<FakeCanvasGroup>();
    Animator* plain = other->AddComponent<Animator>();
    otherGroup->alpha = 0.5f;
    // Started before the controller is set, so a warning given then or in the following step is
    // caught.
    LogCapture log;
    plain->SetController(ParseAnimatorController(kPanelAnimator, "panel.json"));
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(otherGroup->alpha, 0.5f) << "the built-in registry knows no canvas alpha";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "unknown property 'CanvasGroup.alpha'"));
    // Registering in the container's registry must not change the shared built-in one.
    EXPECT_EQ(AnimationPropertyRegistry::BuiltIn()->Find("CanvasGroup.alpha"), nullptr);
}

TEST_F(AnimatorInWorld, StatesPlayTheirClipsOnTheObjectAndItsChildren) {
    world.Step(0.02f);  // components start; the animator runs from this frame on
    world.Step(0.02f);
    EXPECT_TRUE(animator->IsInState(0, "ui_panel_anim_hide"));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    animator->SetTrigger("play_show");
    // This frame takes the trigger and enters the state at time 0; the clip advances from the next
    // frame on.
    world.Step(0.02f);
    EXPECT_EQ(animator->GetCurrentStateName(), "show");
    world.StepFrames(12, 0.02f);  // 0.24 s into the clip
    // 0.24 of 0.5 seconds is 0.48 of the way. The scale runs from 0.5 to 1, so it reaches 0.5 +
    // 0.5 x 0.48 = 0.74.
    EXPECT_NEAR(group->alpha, 0.48f, 1e-4f);
    EXPECT_NEAR(content->GetTransform().GetLocalScale().x, 0.74f, 1e-4f);
    EXPECT_FALSE(animator->IsInState(0, "ui_panel_anim_show"));

    // 14 more frames bring the clip to 0.52 seconds, past the exit time of one full length at 0.5.
    world.StepFrames(14, 0.02f);
    EXPECT_TRUE(animator->IsInState(0, "ui_panel_anim_show"));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The show clip ended within the frame that left it: its last frame was still written.
    EXPECT_FLOAT_EQ(content->GetTransform().GetLocalScale().x, 1.0f);

    // The hide transition cross-fades the two held values over 0.2 s.
    animator->SetTrigger("play_hide");
    world.Step(0.02f);
    EXPECT_TRUE(animator->IsInTransition());
    // The previous frame only began the transition. Five frames make 0.1 of its 0.2 seconds,
    // halfway from alpha 1 to 0.
    world.StepFrames(5, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    // 0.3 seconds in total, well past the end of the fade.
    world.StepFrames(10, 0.02f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(AnimatorInWorld, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    // With a time scale of 0, frames still run but carry no scaled time.
    world.GetTime().SetTimeScale(0);
    world.StepFrames(2, 0.02f);
    animator->SetTrigger("play_show");
    world.StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // scaled: frozen at the clip's start

    // The trigger is not set again: the one given while paused is enough. 30 frames make 0.6 real
    // seconds, longer than the 0.5 second clip.
    animator->SetTimeMode(Animator::TimeMode::Unscaled);
    world.StepFrames(30, 0.02f);
    EXPECT_TRUE(animator->IsInState(0, "ui_panel_anim_show"));
}

TEST_F(AnimatorInWorld, TracksWithoutTargetOrPropertyAreReportedOnce) {
    LogCapture log;
    // The first track has no target, the second no known property, and the third is valid.
    auto controller = ParseAnimatorController(R"({
      "clips": [{"name": "c", "length": 1, "tracks": [
         {"path": "Nope", "property": "localPosition", "keys": [{"time": 0, "value": [1, 2, 3]}]},
         {"property": "Image.color", "keys": [{"time": 0, "value": "#FFFFFF"}]},
         {"path": "Content", "property": "localPosition", "keys": [{"time": 0, "value": [0, 4, 0]}]}]}],
      "layers": [{"states": [{"name": "only", "clip": "c", "loop": true}]}]})",
                                              "c.json");
    animator->SetController(controller);
    // Evaluated by hand, with no world frames. Two warnings after five evaluations show that each
    // bad track is reported once and not on each pass.
    for (int i = 0; i < 5; ++i) animator->Evaluate(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "nothing at path 'Nope'"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "unknown property 'Image.color'"));
    // The two bad tracks must not keep the third from being applied.
    EXPECT_EQ(content->GetTransform().GetLocalPosition(), (Vec3{0, 4, 0}));

    // A controller-less animator answers neutrally.
    animator->SetController(nullptr);
    animator->SetTrigger("anything");
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    EXPECT_FALSE(animator->IsInState(0, "only"));
}

TEST(ClipPlayer, PlaysOnceLoopsAndPingPongs) {
    World world;
    GameObject* object = world.CreateGameObject("Effect");
    GameObject* badge = world.CreateGameObject("Badge", &object->GetTransform());
    auto* player = object->AddComponent<ClipPlayer>();
    auto clip = ParseAnimationClip(R"({"name": "bob", "length": 1.0, "tracks": [
        {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
        {"path": "Badge", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}]})",
                                   "bob.json");
    ASSERT_TRUE(clip);

    int finished = 0;
    // Counts across all the runs below, so an extra call from looping or stopping would show up
    // later.
    player->SetOnFinished([&] { ++finished; });
    player->Play(clip);
    EXPECT_FALSE(badge->IsActiveSelf());  // the first frame is written at once
    player->Step(0.25f);
    // The clip rises 2 units in 1 second, so a quarter of it gives 0.5.
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(player->GetNormalizedTime(), 0.25f, 1e-5f);
    // The total of 1.25 passes the end. The player stops there with the last values written
    // instead of running over.
    player->Step(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(object->GetTransform().GetLocalPosition().y, 2.0f);
    EXPECT_TRUE(badge->IsActiveSelf());

    // The mode given here overrides the clip's own. 1.25 wraps to 0.25, so the height is 0.5 again
    // and playback goes on.
    player->Play(clip, ClipWrapMode::Loop);
    player->Step(1.25f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 0.5f, 1e-5f);

    // 1.25 runs back to 0.75 of the clip, which gives 1.5.
    player->Play(clip, ClipWrapMode::PingPong);
    player->Step(1.25f);
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 1.5f, 1e-5f);
    player->Stop();
    // After Stop a step changes nothing, and the object keeps the pose it had.
    player->Step(0.5f);
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 1.5f, 1e-5f);
    player->SetNormalizedTime(0.5f);
    // Writes the pose for the chosen time even though the player is stopped: halfway up is 1.
    player->Sample();
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 1.0f, 1e-5f);
    // Neither the looping runs nor Stop count as finishing.
    EXPECT_EQ(finished, 1);

    // Through the frame loop, at the game's pace.
    player->Play(clip);
    world.StepFrames(3, 0.1f);  // the first frame starts the component, then two updates
    EXPECT_NEAR(object->GetTransform().GetLocalPosition().y, 0.6f, 1e-4f);
}

namespace {

// Swaps its animator's controller from inside the machine's own evaluation.
class SwapOnEnter : public StateMachineBehaviour {
public:
    // The animator is held by reference and must outlive the behaviour; the next controller is
    // shared, so it stays alive until the swap.
    SwapOnEnter(Animator& animator, std::shared_ptr<const AnimatorController> next)
        : m_animator(animator), m_next(std::move(next)) {}
    void OnStateEnter(StateMachine&, const AnimatorStateInfo&, int) override {
        // The machine being replaced owns this behaviour and is still in the middle of its
        // evaluation, so it has to survive until that call returns.
        m_animator.SetController(m_next);
    }

private:
    Animator& m_animator;
    std::shared_ptr<const AnimatorController> m_next;
};

}  // namespace

TEST(Animator, ABehaviourMaySwapTheControllerItRunsIn) {
    World world;
    auto* animator = world.CreateGameObject("Flow")->AddComponent<Animator>();
    auto first = ParseAnimatorController(R"({"layers": [{"states": [{"name": "a"}]}]})", "first.json");
    auto second = ParseAnimatorController(R"({"layers": [{"states": [{"name": "b"}]}]})", "second.json");
    animator->SetController(first);
    // Added before the first evaluation, because that is when the default state is entered.
    // Ownership passes to the machine.
    animator->GetStateMachine()->AddBehaviour(0, "a", std::make_unique<SwapOnEnter>(*animator, second));
    animator->Evaluate(0.02f);  // enters "a", whose behaviour replaces the machine
    // The controller is already the new one when the evaluation that swapped it returns.
    EXPECT_EQ(animator->GetController(), second);
    // The new machine enters its own default state in its own evaluation, so a second call is
    // needed before "b" is current.
    animator->Evaluate(0.02f);
    EXPECT_EQ(animator->GetCurrentStateName(), "b");
}
