/*
 * Drives parsed animator controllers Update by Update and checks which state they stand in, which
 * triggers are still set, and what gets logged. The flow tests share a fixture that parses one
 * graph, registers a recording behaviour for each of its states and binds them to a machine. Those
 * recorders write into the fixture's journal, and a few set the next trigger from inside their
 * enter call, so part of the flow runs without the test's help. The other tests build small graphs
 * of their own for any-state transitions, exit times and fades, parameter access and parser
 * errors. A machine stands in no state until its first Update, so state names are empty before
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/state_machine.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

// The shape of the game's flow graph, with a behaviour named after each state.
constexpr const char* kFlowGraph = R"({
  "name": "flow",
  "parameters": [
    {"name": "OnNext", "type": "Trigger"}, {"name": "OnMenu", "type": "Trigger"},
    {"name": "OnLevelFail", "type": "Trigger"}, {"name": "OnLevelRestart", "type": "Trigger"},
    {"name": "OnLevelComplete", "type": "Trigger"},
    {"name": "restarts", "type": "Int"}, {"name": "sublevels", "type": "Int", "default": 1}
  ],
  "layers": [{
    "name": "Base", "defaultState": "Loading",
    "states": [
      {"name": "Loading", "behaviours": ["Loading"],
       "transitions": [{"to": "Menu", "conditions": [{"parameter": "OnNext", "mode": "If"}]}]},
      {"name": "Menu", "behaviours": ["Menu"],
       "transitions": [{"to": "LevelStart", "conditions": [{"parameter": "OnNext", "mode": "If"}]}]},
      {"name": "LevelStart", "behaviours": ["LevelStart"],
       "transitions": [{"to": "SubLevelStart", "conditions": [{"parameter": "OnNext", "mode": "If"}]}]},
      {"name": "SubLevelStart", "behaviours": ["SubLevelStart"],
       "transitions": [
         {"to": "SubLevelComplete", "conditions": [{"parameter": "OnLevelComplete", "mode": "If"},
                                                   {"parameter": "sublevels", "mode": "Greater", "threshold": 0}]},
         {"to": "LevelComplete", "conditions": [{"parameter": "OnLevelComplete", "mode": "If"},
                                                {"parameter": "sublevels", "mode": "Equals", "threshold": 0}]},
         {"to": "LevelFail", "conditions": [{"parameter": "OnLevelFail", "mode": "If"}]}]},
      {"name": "SubLevelComplete", "behaviours": ["SubLevelComplete"],
       "transitions": [{"to": "SubLevelStart", "conditions": [{"parameter": "OnNext", "mode": "If"}]}]},
      {"name": "LevelComplete", "behaviours": ["LevelComplete"],
       "transitions": [{"to": "LevelStart", "conditions": [{"parameter": "OnNext", "mode": "If"}]},
                       {"to": "Menu", "conditions": [{"parameter": "OnMenu", "mode": "If"}]}]},
      {"name": "LevelFail", "behaviours": ["LevelFail"],
       "transitions": [{"to": "LevelStart", "conditions": [{"parameter": "OnLevelRestart", "mode": "If"}]},
                       {"to": "Menu", "conditions": [{"parameter": "OnMenu", "mode": "If"}]}]}
    ]
  }]
})";

// Shared by the recorders of one machine, so that the order of calls across different states can
// be compared in a single list. Update calls are only counted, summed over the states.
struct Journal {
    std::vector<std::string> lines;
    int updates = 0;
};

// Writes every call into the journal; a few states act like the game's: the loading and
// level-start states move on at once, the sub-level complete state passes straight on.
class Recorder : public StateMachineBehaviour {
public:
    // Keeps a reference, not a copy: the journal has to stay alive for as long as the machine may
    // call this recorder.
    Recorder(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void OnStateEnter(StateMachine& m, const AnimatorStateInfo& info, int layer) override {
        // Each recorder is made for one state, so a different name here means that a behaviour was
        // bound to the wrong state.
        EXPECT_EQ(info.name, m_name);
        EXPECT_EQ(layer, 0);
        m_journal.lines.push_back("enter " + m_name);
        // The trigger set here is left for the next Update: entering Loading in the first Update
        // leads to Menu only in the second. The any-state test reuses this class with state names
        // outside this list, so there nothing is fired.
        if (m_name == "Loading" || m_name == "LevelStart" || m_name == "SubLevelComplete")
            m.SetTrigger("OnNext");
    }
    void OnStateUpdate(StateMachine&, const AnimatorStateInfo&, int) override { ++m_journal.updates; }
    void OnStateExit(StateMachine&, const AnimatorStateInfo& info, int) override {
        // On exit the info must still describe the state being left, not the one about to be
        // entered.
        EXPECT_EQ(info.name, m_name);
        m_journal.lines.push_back("exit " + m_name);
    }

private:
    Journal& m_journal;
    std::string m_name;
};

// Each test gets a new fixture object, so triggers, integers and journal lines do not carry over
// from one test to the next.
class FlowGraph : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = ParseAnimatorController(kFlowGraph, "flow.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null machine.
        ASSERT_TRUE(controller);
        machine = std::make_unique<StateMachine>(controller);
        StateBehaviourRegistry registry;
        // These names have to match the "behaviours" entries in kFlowGraph. A state added to the
        // graph with a behaviour needs its name here as well, or its calls will not reach the
        // journal.
        for (const char* name : {"Loading", "Menu", "LevelStart", "SubLevelStart", "SubLevelComplete",
                                 "LevelComplete", "LevelFail"}) {
            // The name is captured by value; it points to a string literal, so it stays valid
            // after the loop. Capturing this gives each recorder the fixture's journal.
            registry.Register(name, [this, name] { return std::make_unique<Recorder>(journal, name); });
        }
        machine->BindBehaviours(registry);
    }
    // Runs frames until the graph stands in `state` (at most 10).
    void RunTo(std::string_view state) {
        // The state is tested before each Update, so a call made while the machine already stands
        // in the wanted state runs no frame and leaves pending triggers untouched.
        for (int i = 0; i < 10 && !machine->IsInState(0, state); ++i) machine->Update(0.02f);
        // An ASSERT in a helper returns from the helper only. The calling test carries on after a
        // failure here, with the failure recorded.
        ASSERT_EQ(machine->GetCurrentStateName(0), state);
    }

    // Declared before the machine because members are destroyed in reverse order: the machine goes
    // first, and the journal its recorders refer to goes after it.
    Journal journal;
    std::unique_ptr<StateMachine> machine;
};

}  // namespace

TEST_F(FlowGraph, StartsInTheDefaultStateAndMovesOnTriggersOneStepPerUpdate) {
    EXPECT_EQ(machine->GetCurrentStateName(0), "");
    // The first Update does nothing but enter the default state. Loading's recorder fires OnNext
    // during that entry, yet the machine must still report Loading afterwards.
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "Loading");
    EXPECT_TRUE(machine->IsTriggerSet("OnNext"));  // fired by the loading state on entry
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "Menu");
    EXPECT_FALSE(machine->IsTriggerSet("OnNext"));  // consumed by the transition
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "Menu");  // the menu waits

    // One trigger from outside is enough for two steps: it takes Menu to LevelStart, whose
    // recorder fires OnNext again for the step to SubLevelStart.
    machine->SetTrigger("OnNext");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelStart");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "SubLevelStart");
}

TEST_F(FlowGraph, IntegerConditionsChooseBetweenSubLevelAndLevelComplete) {
    RunTo("Menu");
    machine->SetTrigger("OnNext");
    RunTo("SubLevelStart");

    // 2 satisfies Greater 0 and fails Equals 0, so of the two transitions that name
    // OnLevelComplete only the one to SubLevelComplete can be taken.
    machine->SetInteger("sublevels", 2);
    machine->SetTrigger("OnLevelComplete");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "SubLevelComplete");
    // No trigger is set by the test here; SubLevelComplete's recorder fired OnNext on entry, which
    // leads back to SubLevelStart.
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "SubLevelStart");

    // Now Greater 0 fails and Equals 0 holds, so the same trigger leads to LevelComplete.
    machine->SetInteger("sublevels", 0);
    machine->SetTrigger("OnLevelComplete");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelComplete");
    // Taking a transition uses up its trigger but only reads an integer, so the value is still
    // there for later decisions.
    EXPECT_EQ(machine->GetInteger("sublevels"), 0);
}

TEST_F(FlowGraph, ExitOfTheOldStateComesBeforeEnterOfTheNewWithinOneUpdate) {
    RunTo("Menu");
    // Getting to Menu has already written lines and counted updates. Both are cleared so that the
    // comparisons below cover only what follows.
    journal.lines.clear();
    journal.updates = 0;
    machine->SetTrigger("OnNext");
    machine->Update(0.02f);
    // LevelStart fired OnNext on entry; nothing else happened in this Update.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Menu", "enter LevelStart"}));
    EXPECT_EQ(journal.updates, 0);  // no update call on the entering Update
    machine->Update(0.02f);
    // The second Update again holds one exit and one enter. LevelStart is left in the Update right
    // after its entry.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit Menu", "enter LevelStart", "exit LevelStart",
                                                       "enter SubLevelStart"}));
    // No trigger is pending in SubLevelStart, so both Updates stay in the state and add one call
    // each. The total of 2 covers all four Updates since the reset, which means the two with a
    // transition added none.
    machine->Update(0.02f);
    machine->Update(0.02f);
    EXPECT_EQ(journal.updates, 2);  // SubLevelStart updated while it stays
}

TEST_F(FlowGraph, TriggersNobodyCanTakeAreDroppedSoTheyNeverMoveALaterState) {
    RunTo("Menu");
    machine->SetTrigger("OnNext");
    RunTo("SubLevelStart");
    // The default of 1 would lead to SubLevelComplete; 0 is needed to reach LevelComplete with the
    // trigger below.
    machine->SetInteger("sublevels", 0);
    machine->SetTrigger("OnLevelComplete");
    RunTo("LevelComplete");

    // Replay after a win while an older fail left its handler on the result record: the
    // fail state's handler fires "OnLevelRestart", then the complete state's fires "OnNext".
    machine->SetTrigger("OnLevelRestart");
    // LevelComplete's transitions name OnNext and OnMenu but not OnLevelRestart. Of the two
    // triggers set, one Update takes the first and drops the other.
    machine->SetTrigger("OnNext");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelStart");
    EXPECT_FALSE(machine->IsTriggerSet("OnLevelRestart"));  // nobody here could take it
    RunTo("SubLevelStart");

    // A later fail waits in the fail state instead of restarting at once.
    machine->SetTrigger("OnLevelFail");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelFail");
    // LevelFail does listen for OnLevelRestart, so a trigger left over from the replay would move
    // the machine on in this second Update. Staying shows that it is gone, and the fresh trigger
    // below then works as usual.
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelFail");
    machine->SetTrigger("OnLevelRestart");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelStart");
}

TEST_F(FlowGraph, TriggersACurrentStateCanTakeWaitUntilTakenOrReset) {
    RunTo("Menu");
    machine->SetTrigger("OnNext");
    RunTo("SubLevelStart");

    // OnLevelComplete is named by this state's transitions, but with "sublevels" at -1 no
    // condition holds: the trigger stays set.
    machine->SetInteger("sublevels", -1);
    machine->SetTrigger("OnLevelComplete");
    for (int i = 0; i < 5; ++i) machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "SubLevelStart");
    EXPECT_TRUE(machine->IsTriggerSet("OnLevelComplete"));
    // The trigger is not set again: the one still waiting is taken as soon as Equals 0 holds, and
    // only then is it used up.
    machine->SetInteger("sublevels", 0);
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelComplete");
    EXPECT_FALSE(machine->IsTriggerSet("OnLevelComplete"));

    machine->SetTrigger("OnMenu");
    // LevelComplete has a transition to Menu on OnMenu, so without the reset the next Update would
    // leave the state.
    machine->ResetTrigger("OnMenu");
    machine->Update(0.02f);
    EXPECT_EQ(machine->GetCurrentStateName(0), "LevelComplete");
}

// The states here have no transitions of their own; every move comes from the layer's any-state
// list. No default state is named either, and the machine starts in the first one listed.
TEST(StateMachine, AnyStateTransitionsAndSelfTransitions) {
    auto controller = ParseAnimatorController(R"({
      "parameters": [{"name": "Walk", "type": "Trigger"}, {"name": "Idle", "type": "Trigger"},
                     {"name": "NewPicture", "type": "Trigger"}, {"name": "WalkType", "type": "Int"}],
      "layers": [{
        "states": [{"name": "idle"}, {"name": "walk"}, {"name": "surprised"}],
        "anyState": [
          {"to": "walk", "conditions": [{"parameter": "Walk", "mode": "If"}]},
          {"to": "idle", "conditions": [{"parameter": "Idle", "mode": "If"}]},
          {"to": "surprised", "conditions": [{"parameter": "NewPicture", "mode": "If"}], "canTransitionToSelf": true}
        ]
      }]})",
                                              "visitor.json");
    ASSERT_TRUE(controller);
    StateMachine machine(controller);
    Journal journal;
    for (const char* state : {"idle", "walk", "surprised"}) {
        // Attaches the recorders directly by layer and state name, without a registry, since this
        // graph lists no behaviours.
        machine.AddBehaviour(0, state, std::make_unique<Recorder>(journal, state));
    }
    machine.Update(0.1f);
    EXPECT_EQ(machine.GetCurrentStateName(), "idle");

    machine.SetTrigger("Walk");
    machine.Update(0.1f);
    EXPECT_EQ(machine.GetCurrentStateName(), "walk");
    machine.SetTrigger("NewPicture");
    machine.Update(0.1f);
    EXPECT_EQ(machine.GetCurrentStateName(), "surprised");

    // Into the current state: only where the transition allows it.
    journal.lines.clear();
    // Only the transition to surprised sets canTransitionToSelf, so the state is left and entered
    // again, with both calls made as for a change between two states.
    machine.SetTrigger("NewPicture");
    machine.Update(0.1f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit surprised", "enter surprised"}));
    machine.SetTrigger("Idle");
    machine.Update(0.1f);
    // The first Idle trigger really moves the machine from surprised to idle. Its lines are
    // cleared so that an empty journal below speaks for the second trigger alone.
    journal.lines.clear();
    machine.SetTrigger("Idle");
    machine.Update(0.1f);
    EXPECT_TRUE(journal.lines.empty());
    // Any-state transitions always listen, so their triggers wait rather than drop.
    EXPECT_TRUE(machine.IsTriggerSet("Idle"));
}

TEST(StateMachine, ExitTimesCrossFadesAndSpeed) {
    // A splash: "show" plays a one-second state that returns to "default" at its end; the
    // speed stretches it to the screen time.
    auto controller = ParseAnimatorController(R"({
      "parameters": [{"name": "show", "type": "Trigger"}, {"name": "hide", "type": "Trigger"}],
      "layers": [{
        "defaultState": "default",
        "states": [
          {"name": "default", "transitions": [{"to": "show", "conditions": [{"parameter": "show", "mode": "If"}]}]},
          {"name": "show", "length": 1.0,
           "transitions": [{"to": "default", "hasExitTime": true, "exitTime": 1.0, "duration": 0.5}]},
          {"name": "pulse", "length": 1.0, "loop": true,
           "transitions": [{"to": "default", "hasExitTime": true, "exitTime": 0.5,
                            "conditions": [{"parameter": "hide", "mode": "If"}]}]}
        ]
      }]})",
                                              "splash.json");
    ASSERT_TRUE(controller);
    StateMachine machine(controller);
    // 1 / 2.5 is a speed of 0.4, so the one-second state lasts 1 / 0.4 = 2.5 seconds of frame
    // time.
    machine.SetSpeed(1.0f / 2.5f);
    machine.Update(0.1f);
    machine.SetTrigger("show");
    machine.Update(0.1f);
    ASSERT_EQ(machine.GetCurrentStateName(), "show");

    float elapsed = 0;
    // The limit of 10 seconds ends the loop if the exit time is never reached; the check on
    // elapsed then fails instead of the test hanging.
    while (machine.IsInState(0, "show") && elapsed < 10) {
        machine.Update(0.1f);
        elapsed += 0.1f;
    }
    // The state change shows only at the end of a 0.1 s frame, so the measured time can be off by
    // about one frame. The tolerance is just above that.
    EXPECT_NEAR(elapsed, 2.5f, 0.11f);
    EXPECT_EQ(machine.GetCurrentStateName(), "default");
    // Half a second of cross-fade at speed 0.4 takes 1.25 s of frames.
    EXPECT_TRUE(machine.IsInTransition());
    EXPECT_EQ(machine.GetPreviousStateName(), "show");
    // 0.625 s at speed 0.4 is 0.25 s of fade, half of the 0.5 s duration, hence a weight near 0.5.
    // The fade may have begun inside the previous frame, and a frame is worth 0.1 * 0.4 / 0.5 =
    // 0.08 of weight, which the tolerance of 0.1 covers.
    machine.Update(0.625f);
    StateMachine::LayerPose pose = machine.GetLayerPose(0);
    EXPECT_NEAR(pose.currentWeight, 0.5f, 0.1f);
    // Together with the step before this makes 1.625 s, past the 1.25 s that the fade needs.
    machine.Update(1.0f);
    EXPECT_FALSE(machine.IsInTransition());

    // With an exit time below 1 on a looping state the trigger is taken at the next pass
    // through that point, not at once; it waits meanwhile.
    machine.SetSpeed(1.0f);
    // No transition leads to pulse, so Play is the only way in. The request is carried out by the
    // following Update, and the running times noted below are counted from after that one.
    machine.Play("pulse");
    machine.Update(0.1f);
    ASSERT_EQ(machine.GetCurrentStateName(), "pulse");
    machine.Update(0.6f);  // 0.6: past 0.5 without the trigger
    machine.SetTrigger("hide");
    // Going from 0.6 to 0.9 crosses neither 0.5 nor 1.5. The trigger is set and the exit time lies
    // behind, but that does not count as passing it.
    machine.Update(0.3f);  // 0.9
    EXPECT_EQ(machine.GetCurrentStateName(), "pulse");
    EXPECT_TRUE(machine.IsTriggerSet("hide"));
    machine.Update(0.7f);  // 1.6: through 1.5
    EXPECT_EQ(machine.GetCurrentStateName(), "default");
}

TEST(StateMachine, ParametersAndPlayWarnAboutWrongNames) {
    auto controller = ParseAnimatorController(R"({
      "parameters": [{"name": "use_scale", "type": "Bool", "default": true},
                     {"name": "horizontal_align", "type": "Int", "default": 2},
                     {"name": "blend", "type": "Float", "default": 0.25},
                     {"name": "play_show", "type": "Trigger"}],
      "layers": [{"states": [{"name": "ui_panel_anim_hide"}, {"name": "ui_panel_anim_show"}]}]})",
                                              "panel.json");
    ASSERT_TRUE(controller);
    StateMachine machine(controller);
    EXPECT_TRUE(machine.GetBool("use_scale"));
    EXPECT_EQ(machine.GetInteger("horizontal_align"), 2);
    EXPECT_FLOAT_EQ(machine.GetFloat("blend"), 0.25f);

    LogCapture log;
    // A write through the setter of another type is refused with a warning. The Bool keeps its
    // value of true; the 3 is not converted.
    machine.SetInteger("use_scale", 3);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'use_scale': it is a Bool, not a Int"));
    EXPECT_TRUE(machine.GetBool("use_scale"));
    // Reading an unknown parameter warns as well and returns 0, so a caller cannot tell it from a
    // parameter that is really 0 by the value alone.
    EXPECT_EQ(machine.GetInteger("missing"), 0);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "parameter 'missing': it does not exist"));

    EXPECT_FALSE(machine.IsInState(0, "ui_panel_anim_hide"));  // not started yet
    machine.Play("ui_panel_anim_show");
    EXPECT_EQ(machine.GetCurrentStateName(), "");  // deferred to the next Update
    // One Update is enough to stand in the requested state, although ui_panel_anim_hide comes
    // first in the list and would otherwise be the start.
    machine.Update(0.02f);
    EXPECT_TRUE(machine.IsInState(0, "ui_panel_anim_show"));
    machine.Play("nowhere");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "cannot play 'nowhere'"));
    // The controller has one layer, so index 5 is out of range; the answer is an empty name, the
    // same as for a machine that has not started.
    EXPECT_EQ(machine.GetCurrentStateName(5), "");
}

// Each mistake in the text costs only the part it sits in, and all of them are reported in one
// parse. The good parts around them must remain usable.
TEST(AnimatorController, BadPartsAreReportedAndLeftOut) {
    LogCapture log;
    auto controller = ParseAnimatorController(R"({
      "parameters": [{"name": "go", "type": "Trigger"}, {"name": "count", "type": "Int"},
                     {"name": "go", "type": "Bool"}, {"name": "odd", "type": "Vector"}],
      "layers": [{
        "defaultState": "b",
        "states": [
          {"name": "a", "behaviours": ["Missing"], "clip": "nope",
           "transitions": [
             {"to": "b", "conditions": [{"parameter": "go", "mode": "If"}]},
             {"to": "zzz", "conditions": [{"parameter": "go", "mode": "If"}]},
             {"to": "b", "conditions": [{"parameter": "ghost", "mode": "If"}]},
             {"to": "b", "conditions": [{"parameter": "count", "mode": "If"}]},
             {"to": "b", "conditions": [{"parameter": "count", "mode": "Greater"}]},
             {"to": "b"}
           ]},
          {"name": "b"},
          {"name": "a"}
        ]
      }]})",
                                              "bad.json");
    ASSERT_TRUE(controller);
    const AnimatorLayer& layer = controller->layers[0];
    ASSERT_EQ(layer.states.size(), 2u);
    // The layer stores its default as an index into the kept states: "b" is the second one, so 1.
    EXPECT_EQ(layer.defaultState, 1);
    // Of the six transitions only the first is valid. The others fail on the target, an unknown
    // parameter, a mode that does not fit an Int, a missing threshold, and having neither
    // conditions nor an exit time.
    EXPECT_EQ(layer.states[0].transitions.size(), 1u);
    // The second "go" and the parameter of unknown type fall away, which leaves "go" and "count".
    EXPECT_EQ(controller->parameters.size(), 2u);
    for (const char* message :
         {"parameter 'go' is declared twice", "unknown parameter type 'Vector'", "unknown state 'zzz'",
          "unknown parameter 'ghost'", "mode If does not apply to parameter 'count'", "numeric \"threshold\"",
          "needs conditions or an exit time", "state 'a' is declared twice", "unknown clip 'nope'"}) {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, message)) << message;
    }
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "bad.json"));
    // The path counts positions in the source text, not among the kept parts: transitions[1] is
    // the one to 'zzz', which is not in the result.
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "$.layers[0].states[0].transitions[1]"));

    StateMachine machine(controller);
    StateBehaviourRegistry none;
    // A behaviour name can be checked only against a registry, so 'Missing' is reported when
    // binding and not while parsing.
    machine.BindBehaviours(none);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no behaviour is registered as 'Missing'"));

    EXPECT_FALSE(ParseAnimatorController("{ not json", "broken.json"));
    // Well-formed JSON is not enough: with no layers there is nothing to run, so the result is
    // empty, just as for text that cannot be parsed.
    EXPECT_FALSE(ParseAnimatorController(R"({"layers": []})", "empty.json"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "broken.json"));
}
