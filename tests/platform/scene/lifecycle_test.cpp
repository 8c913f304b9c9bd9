/*
 * Pins down when component hooks and world systems run: within a frame, across enabling and
 * disabling, and during destruction. Most tests attach Recorders that write their calls to a
 * shared CallLog, step the world and compare the log line by line. The exact sequences are the
 * contract here, so a change to the phase order shows up as a failure. Fixed steps last 0.02 s and
 * leftover time carries over, which is why some expected logs contain FixedUpdate and others do
 * not. The last tests cover system registration and the clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/log.h"
#include "recorder.h"

namespace platform {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;
using testing::PhaseSystem;
using testing::Recorder;

TEST(Lifecycle, FirstFrameRunsEveryPhaseInOrder) {
    CallLog log;
    World world;
    PhaseSystem system(&log);
    world.AddSystem(&system);
    GameObject* go = world.CreateGameObject("a");
    // Awake and OnEnable run right here, which is why they stand before FrameBegin in the log.
    go->AddComponent<Recorder>(&log, "a");
    world.GetScheduler().EndOfFrame([&log] { log.push_back("endOfFrame"); }).Detach();
    // Asked for before the frame, yet the object still goes through all of it; OnDisable and
    // OnDestroy come after the systems' EndOfFrame and before Draw.
    world.Destroy(go);

    // 0.05 s at a fixed 0.02 s: two physics steps now, 0.01 s carried over.
    world.Step(0.05f);

    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "sys.FrameBegin", "a.Start", "a.FixedUpdate",
                                 "sys.FixedStep", "a.FixedUpdate", "sys.FixedStep", "a.Update", "sys.Update",
                                 "sys.Tweens", "a.LateUpdate", "sys.LateUpdate", "endOfFrame",
                                 "sys.EndOfFrame", "a.OnDisable", "a.OnDestroy", "sys.Draw"));
}

TEST(Lifecycle, FixedStepsFollowTheAccumulator) {
    World world;
    Recorder* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        const int before = r->fixedUpdates;
        world.Step(0.05f);
        perFrame.push_back(r->fixedUpdates - before);
    }
    // 0.05, 0.10, 0.15, 0.20 s of game time: 2, 5, 7, 10 steps in all.
    EXPECT_THAT(perFrame, ElementsAre(2, 3, 2, 3));
    EXPECT_NEAR(world.GetTime().FixedTime(), 0.2f, 1e-5f);

    // A scale of zero adds nothing to the accumulator, so the count stays at 2 + 3 + 2 + 3 = 10.
    world.GetTime().SetTimeScale(0.0f);
    world.Step(0.05f);
    EXPECT_EQ(r->fixedUpdates, 10) << "no physics while time stands still";
}

TEST(Lifecycle, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    struct Probe : Component {
        // Start at -1 so that a hook that never ran cannot pass for a measured time.
        float fixedDelta = -1, frameDelta = -1;
        void FixedUpdate() override { fixedDelta = GetWorld().GetTime().DeltaTime(); }
        void Update() override { frameDelta = GetWorld().GetTime().DeltaTime(); }
    };
    World world;
    Probe* p = world.CreateGameObject("p")->AddComponent<Probe>();
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    // The same call returns the whole frame's time here, because it is made from Update.
    EXPECT_FLOAT_EQ(p->frameDelta, 0.05f);
}

TEST(Lifecycle, ComponentAddedDuringAFrameStartsOnTheNextFrame) {
    CallLog log;
    struct Spawner : Component {
        CallLog* log = nullptr;
        Recorder* spawned = nullptr;
        void Update() override {
            // The check keeps it to one spawn, as Update runs again in the second frame.
            if (spawned == nullptr) spawned = GetGameObject()->AddComponent<Recorder>(log, "late");
        }
    };
    World world;
    Spawner* s = world.CreateGameObject("s")->AddComponent<Spawner>();
    // Set before the first step, since Update hands this pointer to the new Recorder.
    s->log = &log;
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("late.Awake", "late.OnEnable")) << "no LateUpdate in the frame it was added";
    log.clear();
    world.Step(0.01f);
    // Start waited for this frame. The FixedUpdate comes from the two steps of 0.01 s together.
    EXPECT_THAT(log, ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST(Lifecycle, UpdatesRunInCreationOrderAcrossObjects) {
    CallLog log;
    World world;
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", &parent->GetTransform());
    // The components are added child, parent, child, so the expected order matches neither the
    // hierarchy nor a grouping by object.
    child->AddComponent<Recorder>(&log, "first");
    parent->AddComponent<Recorder>(&log, "second");
    child->AddComponent<Recorder>(&log, "third");
    world.Step(0.01f);
    std::vector<std::string> updates;
    for (const auto& line : log) {
        // The leading dot keeps FixedUpdate and LateUpdate out.
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    EXPECT_THAT(updates, ElementsAre("first.Update", "second.Update", "third.Update"));
}

// Components without per-frame hooks are left out of the frame loops; the ones that have
// them keep their calls and their creation order through disabling, re-enabling and the
// removal of components created before them.
TEST(Lifecycle, HookedComponentsKeepTheirUpdatesAmongSilentOnes) {
    struct Silent : Component {};
    CallLog log;
    World world;
    // Runs one frame and returns its update calls. The step equals the fixed step, so each frame
    // has exactly one FixedUpdate per component; matching on "Update" without a dot takes in all
    // three kinds of update and leaves out Start, OnEnable and the rest.
    auto updatesOfThisFrame = [&log, &world] {
        log.clear();
        world.Step(0.02f);
        std::vector<std::string> frame;
        for (const auto& line : log) {
            if (line.ends_with("Update")) frame.push_back(line);
        }
        return frame;
    };
    GameObject* silent = world.CreateGameObject("silent");
    silent->AddComponent<Silent>();
    Recorder* a = world.CreateGameObject("a")->AddComponent<Recorder>(&log, "a");
    world.CreateGameObject("quiet")->AddComponent<Silent>();
    world.CreateGameObject("b")->AddComponent<Recorder>(&log, "b");
    EXPECT_THAT(updatesOfThisFrame(), ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                                  "a.LateUpdate", "b.LateUpdate"));

    a->SetEnabled(false);
    EXPECT_THAT(updatesOfThisFrame(), ElementsAre("b.FixedUpdate", "b.Update", "b.LateUpdate"));
    // Back in its old place ahead of b, not at the end of the loop.
    a->SetEnabled(true);
    world.Destroy(silent);  // everything after it moves down one place in the World's lists
    EXPECT_THAT(updatesOfThisFrame(), ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                                  "a.LateUpdate", "b.LateUpdate"));
    // The silent object left at the end of the step just checked, so from here on the frames run
    // over the shortened lists. One plain step gives c its first frame before the one that is
    // compared.
    world.CreateGameObject("c")->AddComponent<Recorder>(&log, "c");
    world.Step(0.02f);
    EXPECT_THAT(updatesOfThisFrame(),
                ElementsAre("a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "b.Update", "c.Update",
                            "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

TEST(Lifecycle, InactiveObjectWaitsForItsFirstActivation) {
    CallLog log;
    World world;
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>(&log, "a");
    // The component does nothing in this frame, but the world's time still counts towards the
    // fixed step seen below.
    world.Step(0.01f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(r->IsActiveAndEnabled());

    go->SetActive(true);
    // Activation calls both hooks at once, without waiting for a step.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    log.clear();
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Lifecycle, DisabledComponentIsAwakenedButNotEnabled) {
    CallLog log;
    World world;
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>(&log, "a");
    r->SetEnabled(false);
    go->SetActive(true);
    world.Step(0.01f);
    // Awake depends on the object being active, while OnEnable and Start also need the component
    // to be enabled.
    EXPECT_THAT(log, ElementsAre("a.Awake"));

    log.clear();
    r->SetEnabled(true);
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Lifecycle, StartRunsOnceAcrossDisableAndEnable) {
    CallLog log;
    World world;
    Recorder* r = world.CreateGameObject("a")->AddComponent<Recorder>(&log, "a");
    world.Step(0.01f);
    r->SetEnabled(false);
    r->SetEnabled(true);
    log.clear();
    world.Step(0.01f);
    // No second Start: it belongs to the first frame after Awake, not to each time the component
    // is enabled.
    EXPECT_THAT(log, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheWholeSubtreeOnce) {
    CallLog log;
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", &root->GetTransform());
    GameObject* grandchild = world.CreateGameObject("grandchild", &child->GetTransform());
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    grandchild->AddComponent<Recorder>(&log, "grandchild");
    // Disables child and grandchild now, so that only root has anything left to disable below.
    child->SetActive(false);
    log.clear();

    root->SetActive(false);
    EXPECT_THAT(log, ElementsAre("root.OnDisable")) << "an already inactive branch hears nothing";
    log.clear();
    // Changes the child's own flag; its hooks wait until root is active too.
    child->SetActive(true);
    EXPECT_TRUE(log.empty()) << "still inactive in the hierarchy";
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInHierarchy());
    root->SetActive(true);
    // Parents are enabled before their children, and the flag set on child above now takes effect.
    EXPECT_THAT(log, ElementsAre("root.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
}

TEST(Lifecycle, DestroyRunsOnDisableForAllBeforeAnyOnDestroy) {
    CallLog log;
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", &root->GetTransform());
    root->AddComponent<Recorder>(&log, "root");
    child->AddComponent<Recorder>(&log, "child");
    world.Step(0.01f);
    log.clear();
    world.Destroy(root);
    world.Step(0.01f);
    // Two passes over the subtree: the first disables, the second destroys. An OnDestroy can thus
    // count on its whole subtree being disabled already.
    EXPECT_THAT(log, ElementsAre("root.FixedUpdate", "child.FixedUpdate", "root.Update", "child.Update",
                                 "root.LateUpdate", "child.LateUpdate", "root.OnDisable", "child.OnDisable",
                                 "root.OnDestroy", "child.OnDestroy"))
        << "the object keeps working until the end of the frame";
}

TEST(Lifecycle, NeverActivatedObjectIsDestroyedSilently) {
    CallLog log;
    World world;
    GameObject* go = world.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&log, "a");
    world.Destroy(go);
    world.Step(0.01f);
    // Awake never ran, so neither do OnDisable and OnDestroy; the hooks come in pairs.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, WorldTeardownDisablesAndDestroysEverything) {
    // Declared outside the block because the World's destructor still writes to it.
    CallLog log;
    {
        World world;
        world.CreateGameObject("a")->AddComponent<Recorder>(&log, "a");
        world.Step(0.01f);
        log.clear();
    }
    EXPECT_THAT(log, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST(Lifecycle, SystemsRunByOrderThenByRegistration) {
    CallLog log;
    // Writes its name at each draw, so the log shows the order in which the systems run.
    struct Named : IWorldSystem {
        CallLog* log;
        std::string name;
        Named(CallLog* l, std::string n) : log(l), name(std::move(n)) {}
        void OnDraw(World&) override { log->push_back(name); }
    };
    World world;
    Named late(&log, "late"), first(&log, "first"), second(&log, "second");
    // A higher number runs later. first and second share the default order, so their registration
    // decides between them.
    world.AddSystem(&late, 10);
    world.AddSystem(&first);
    world.AddSystem(&second);
    // Passing a unique_ptr hands the system to the World, whereas the systems added by pointer
    // stay with the test. The call returns a reference to the stored system.
    auto& owned = world.AddSystem(std::make_unique<Named>(&log, "early"), -5);
    // Several systems match the type; the answer is the one that runs first, although it was added
    // last.
    EXPECT_EQ(world.GetSystem<Named>(), &owned);
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("early", "first", "second", "late"));

    log.clear();
    world.RemoveSystem(&first);
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("early", "second", "late"));
}

TEST(Lifecycle, SystemDestroyedBeforeItsWorldLeavesIt) {
    CallLog log;
    World world;
    {
        // Taken out of the world by its own destructor at the end of this block; otherwise the
        // next step would call a dead object.
        PhaseSystem shortLived(&log);
        world.AddSystem(&shortLived);
        EXPECT_EQ(shortLived.GetRegisteredWorld(), &world);
    }
    world.Step(0.01f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.GetSystem<PhaseSystem>(), nullptr);

    LogCapture capture;
    PhaseSystem shared(&log);
    World other;
    world.AddSystem(&shared);
    // A system can belong to one world at a time: the second registration is refused with an error
    // and the first stays in force.
    other.AddSystem(&shared);
    EXPECT_EQ(shared.GetRegisteredWorld(), &world);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Lifecycle, TimeAdvancesWithScaleAndRealTimeDoesNot) {
    World world;
    world.GetTime().SetTimeScale(0.5f);
    // Ten frames of 0.1 s are 1 s of real time and, at half speed, 0.5 s of game time.
    world.StepFrames(10, 0.1f);
    const Time& t = world.GetTime();
    EXPECT_EQ(t.FrameCount(), 10);
    EXPECT_NEAR(t.GameTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(t.RealTimeSinceStartup(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.1f);

    world.GetTime().SetTimeScale(-3.0f);
    // Negative scales are clamped to zero, so game time cannot run backwards.
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
}

TEST(Lifecycle, BadFrameTimesAreTreatedAsZero) {
    LogCapture capture;
    World world;
    world.Step(-1.0f);
    // A NaN added to the clock would stay in every later sum, so it has to be caught before it
    // gets there.
    world.Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.GetTime().GameTime(), 0.0f);
    // Both frames still count, each with a length of zero and a warning of its own.
    EXPECT_EQ(world.GetTime().FrameCount(), 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

TEST(Lifecycle, MaximumDeltaTimeBoundsALongFrame) {
    World world;
    Recorder* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    world.GetTime().SetMaximumDeltaTime(0.1f);
    world.Step(2.0f);
    // The 2 s frame is cut to 0.1 s, which makes 5 fixed steps instead of 100. Real time below
    // still takes in the full 2 s.
    EXPECT_EQ(r->fixedUpdates, 5);
    EXPECT_NEAR(world.GetTime().GameTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(world.GetTime().RealTimeSinceStartup(), 2.0f, 1e-6f);
}

}  // namespace
}  // namespace platform
