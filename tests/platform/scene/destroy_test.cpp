/*
 * Checks that Destroy is a request carried out at the end of a frame, and that a Ref turns empty
 * once its target is gone. The tests ask for destruction, look at the still living object, step
 * the world and look again. After the step they go through Ref, since a raw pointer to a destroyed
 * object must not be followed. The call log of Recorder shows which hooks ran on the way out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"

namespace platform {
namespace {

using testing::CallLog;
using ::testing::ElementsAre;
using testing::Recorder;

TEST(Destroy, RefStaysValidUntilTheEndOfTheFrameThenReadsEmpty) {
    World world;
    GameObject* go = world.CreateGameObject("pencil");
    Recorder* r = go->AddComponent<Recorder>();
    Ref<GameObject> object(go);
    Ref<Recorder> component(r);
    Ref<Transform> transform(&go->GetTransform());

    // Destroys its target from inside Update and looks at it straight afterwards: the target must
    // still be reachable, yet already marked as destroyed.
    struct Killer : Component {
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            GetWorld().Destroy(target.Get());
            sawAliveAfterDestroy = target.Get() != nullptr && target->IsDestroyed();
        }
    };
    world.Step(0.01f);
    Killer* k = world.CreateGameObject("killer")->AddComponent<Killer>();
    k->target = object;
    world.Step(0.01f);  // the killer starts
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(component == nullptr);
    EXPECT_TRUE(k->sawAliveAfterDestroy);
    // The killer is what remains.
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Destroy, DestroyingAParentDestroysItsChildren) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", &root->GetTransform());
    GameObject* grandchild = world.CreateGameObject("grandchild", &child->GetTransform());
    Ref<GameObject> c(child), g(grandchild);
    world.Destroy(root);
    // Only the root was passed to Destroy; the grandchild two levels down reports it at once,
    // before a step has run.
    EXPECT_TRUE(grandchild->IsDestroyed()) << "asked for through an ancestor";
    world.Step(0.01f);
    EXPECT_FALSE(c);
    EXPECT_FALSE(g);
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.GetRootObjects().empty());
}

TEST(Destroy, ChildMovedAwayBeforeTheEndOfTheFrameSurvives) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", &root->GetTransform());
    Ref<GameObject> c(child);
    world.Destroy(root);
    // What goes with the root is settled from the hierarchy at the end of the frame, not when
    // Destroy is called, so leaving in between is enough to survive.
    child->GetTransform().SetParent(nullptr);
    world.Step(0.01f);
    // Must stop the test on failure, because the next line follows the raw pointer.
    ASSERT_TRUE(c);
    EXPECT_FALSE(child->IsDestroyed());
}

TEST(Destroy, DestroyingAChildDetachesItFromItsParent) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* a = world.CreateGameObject("a", &root->GetTransform());
    world.CreateGameObject("b", &root->GetTransform());
    world.Destroy(a);
    EXPECT_EQ(root->GetTransform().ChildCount(), 2) << "still there until the end of the frame";
    world.Step(0.01f);
    // Guards GetChild(0) below.
    ASSERT_EQ(root->GetTransform().ChildCount(), 1);
    EXPECT_EQ(root->GetTransform().GetChild(0)->GetGameObject()->GetName(), "b");
}

TEST(Destroy, ComponentAloneIsRemovedAtTheEndOfTheFrame) {
    CallLog log;
    World world;
    GameObject* go = world.CreateGameObject("a");
    Recorder* r = go->AddComponent<Recorder>(&log, "r");
    Ref<Recorder> ref(r);
    world.Step(0.01f);
    log.clear();
    world.Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    // The two steps of 0.01 s add up to one fixed step of 0.02 s, hence the FixedUpdate. The
    // component still gets its whole frame before OnDisable and OnDestroy.
    world.Step(0.01f);
    EXPECT_THAT(log, ElementsAre("r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The Transform is not counted among the components.
    EXPECT_EQ(go->ComponentCount(), 0u);
}

TEST(Destroy, DestroyAskedForInOnDestroyHappensInTheSamePhase) {
    // Asks for another object's destruction while its own is being carried out.
    struct Chain : Component {
        Ref<GameObject> next;
        void OnDestroy() override { GetWorld().Destroy(next.Get()); }
    };
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    a->AddComponent<Chain>()->next = Ref<GameObject>(b);
    Ref<GameObject> rb(b);
    world.Destroy(a);
    world.Destroy(a);  // twice is harmless
    // A single step must clear both objects: b is requested only while a is being destroyed, and
    // is still taken in the same pass.
    world.Step(0.01f);
    EXPECT_FALSE(rb);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Destroy, DelayedDestroyWaitsForGameTime) {
    World world;
    GameObject* go = world.CreateGameObject("a");
    Ref<GameObject> ref(go);
    world.Destroy(go, 0.5f);
    // 0.4 s have passed after these four frames, short of the 0.5 s delay; the fifth frame reaches
    // it.
    world.StepFrames(4, 0.1f);
    EXPECT_TRUE(ref);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Destroy, ObjectCannotBeReactivatedWhileItIsBeingDestroyed) {
    CallLog log;
    struct Revive : Component {
        // Runs after the object has been disabled for destruction; if this call took effect, a
        // second OnEnable would show up in the log.
        void OnDestroy() override { GetGameObject()->SetActive(true); }
    };
    World world;
    GameObject* go = world.CreateGameObject("a");
    go->AddComponent<Recorder>(&log, "r");
    go->AddComponent<Revive>();
    // Switched off and on before the first frame, so Start is still to come. The log is cleared
    // later, so none of this appears in it.
    go->SetActive(false);
    go->SetActive(true);
    world.Destroy(go);
    log.clear();
    world.Step(0.01f);
    // No FixedUpdate here, as 0.01 s is less than one fixed step.
    EXPECT_THAT(log, ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
}

TEST(Ref, ComparesByTheObjectItNames) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    Ref<GameObject> ra1(a), ra2(a), rb(b), empty;
    EXPECT_TRUE(ra1 == ra2);
    EXPECT_FALSE(ra1 == rb);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(ra1 == a);

    Recorder* r = a->AddComponent<Recorder>();
    // A Ref to a derived type converts to a Ref to its base and still names the same object.
    Ref<Component> base = Ref<Recorder>(r);
    EXPECT_EQ(base.Get(), r);

    Ref<GameObject> copy = ra1;
    Ref<GameObject> moved = std::move(ra2);
    world.Destroy(a);
    world.Step(0.01f);
    EXPECT_TRUE(copy == empty) << "a Ref to a destroyed object reads like an empty one";
    EXPECT_FALSE(moved);
    // The component went together with its object a.
    EXPECT_FALSE(base);
    // A Ref that has gone empty can be pointed at a new object.
    copy = rb;
    EXPECT_EQ(copy.Get(), b);
}

TEST(Ref, OutlivesItsWorld) {
    // Declared outside the block so that it is read after the World is gone; telling whether the
    // target lives must therefore not need the World.
    Ref<GameObject> survivor;
    {
        World world;
        survivor = Ref<GameObject>(world.CreateGameObject("a"));
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

}  // namespace
}  // namespace platform
