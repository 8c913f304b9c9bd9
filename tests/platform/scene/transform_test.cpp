/*
 * Tests the Transform hierarchy: composing and inverting placements, reparenting, name lookup,
 * sibling order and change tracking. Make creates a named object, optionally under a parent, and
 * returns its Transform by reference, valid while that object lives. Apart from the activity and
 * lookup checks, the tests set local or world values and compare the derived ones at once, without
 * stepping the World.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1; the
// absolute value accepts both.
void ExpectSameRotation(Quat a, Quat b) {
    EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent)->GetTransform();
    }
};

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchy) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // Parent scale, rotation and position apply in that order: (0,0,1) doubles to (0,0,2), turns
    // into (2,0,0), and moves by 10 to (12,0,0).
    child.SetLocalPosition({0, 0, 1});

    // Y up, Z forward, left-handed: 90 degrees about Y turns forward (+Z) into right (+X).
    ExpectNear(child.GetPosition(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.GetPosition()), {0, 0, 0});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length. A vector is also scaled, hence 2 on the
    // next line, but neither takes the parent's position.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

    // Moving the parent moves the cached child.
    parent.SetPosition({0, 5, 0});
    // The child's offset from its parent is still (2,0,0), now added to (0,5,0). A world position
    // kept from the earlier reads would give the wrong answer here.
    ExpectNear(child.GetPosition(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPlacement) {
    Transform& parent = Make("parent");
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale({2, 1, 1});

    Transform& keep = Make("keep");
    keep.SetPosition({1, 2, 3});
    keep.SetRotation(Quat::Euler(10, 20, 30));
    // Keeping the world placement means rewriting the local values. The parent's scale is uneven,
    // and only position and rotation are compared.
    keep.SetParent(&parent, true);
    ExpectNear(keep.GetPosition(), {1, 2, 3});
    ExpectSameRotation(keep.GetRotation(), Quat::Euler(10, 20, 30));

    Transform& reset = Make("reset");
    reset.SetPosition({1, 2, 3});
    // With false the local values stay and the world ones change: (1,2,3) scales to (2,2,3), turns
    // into (3,2,-2), and lands at (8,2,-2).
    reset.SetParent(&parent, false);
    ExpectNear(reset.GetLocalPosition(), {1, 2, 3});
    ExpectNear(reset.GetPosition(), parent.TransformPoint({1, 2, 3}));

    keep.SetParent(nullptr, true);
    ExpectNear(keep.GetPosition(), {1, 2, 3});
    ExpectSameRotation(keep.GetLocalRotation(), Quat::Euler(10, 20, 30));
    // An object that leaves its parent joins the end of the root list.
    EXPECT_EQ(world.GetRootObjects().back(), keep.GetGameObject());
}

TEST_F(TransformTest, SetPositionAndRotationUnderAParentWriteLocalValues) {
    Transform& parent = Make("parent");
    parent.SetPosition({0, 0, 10});
    parent.SetRotation(Quat::Euler(0, 180, 0));
    Transform& child = Make("child", &parent);
    child.SetPosition({0, 0, 11});
    // The world offset from the parent is (0,0,1), and undoing the half turn flips it to (0,0,-1).
    ExpectNear(child.GetLocalPosition(), {0, 0, -1});
    child.SetRotation(Quat::Identity());
    // To face along world identity, the child has to cancel the parent's half turn, and the
    // inverse of 180 degrees about Y is again 180 degrees.
    ExpectSameRotation(child.GetLocalRotation(), Quat::Euler(0, 180, 0));
    child.SetLocalEulerAngles({0, 45, 0});
    ExpectNear(child.GetLocalEulerAngles(), {0, 45, 0});
}

TEST_F(TransformTest, RefusesCyclesAndKeepsTheHierarchy) {
    LogCapture capture;
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // b is already a child of a, so this would close a loop, as would a being its own parent. Both
    // calls are refused with one error each and leave the links as they were.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(TransformTest, FindsChildrenByNameAndPath) {
    Transform& root = Make("root");
    Transform& body = Make("Body", &root);
    Transform& hand = Make("Hand", &body);
    EXPECT_EQ(root.Find("Body"), &body);
    EXPECT_EQ(root.Find("Body/Hand"), &hand);
    // A bare name is not searched for in depth here, whereas World::Find below finds "Hand" two
    // levels down.
    EXPECT_EQ(root.Find("Hand"), nullptr) << "direct children only";
    EXPECT_EQ(root.Find("Body/Foot"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_EQ(world.Find("root/Body/Hand"), hand.GetGameObject());
    EXPECT_EQ(world.Find("Hand"), hand.GetGameObject());
    hand.GetGameObject()->SetActive(false);
    EXPECT_EQ(world.Find("Hand"), nullptr) << "world lookups see active objects only";
}

TEST_F(TransformTest, SiblingIndexReordersChildren) {
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    Transform& c = Make("c", &root);
    // The order goes from a, b, c to c, a, b, and after SetAsLastSibling to c, b, a.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(root.GetChild(1), &a);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, 2 of three children. GetChild does not
    // clamp: it returns null on both sides of the range.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(root.GetChild(3), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    Transform& t = Make("t");
    t.SetPosition({0, 0, 0});
    t.LookAt(Vec3{0, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    t.LookAt(Vec3{0, 0, 0});  // looking at itself changes nothing
    ExpectNear(t.Forward(), {0, 0, -1});

    t.SetPosition({1, 0, 0});
    t.SetRotation(Quat::Identity());
    // A quarter turn about Y takes +X to -Z, so the object moves to (0,0,-1). It also turns by the
    // same angle, which the forward check confirms.
    t.RotateAround({0, 0, 0}, Vec3::Up(), 90);
    ExpectNear(t.GetPosition(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});

    // With no rotation, local and world axes agree, so the result does not depend on which of them
    // Translate uses: z goes from -1 to 1.
    t.SetRotation(Quat::Identity());
    t.Translate({0, 0, 2});
    ExpectNear(t.GetPosition(), {0, 0, 1});
}

TEST_F(TransformTest, MatricesInvertEachOther) {
    Transform& parent = Make("p");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quat::Euler(30, 40, 50));
    // Uneven scale combined with rotation makes a wrong order of steps in the inverse show up,
    // which a uniform scale could hide.
    parent.SetLocalScale({1, 2, 3});
    Transform& child = Make("c", &parent);
    child.SetLocalPosition({-2, 0.5f, 4});
    const Vec3 p{3, -1, 7};
    ExpectNear(child.WorldToLocalMatrix().MultiplyPoint3x4(child.LocalToWorldMatrix().MultiplyPoint3x4(p)),
               p);
    // Vectors take a separate path that ignores position, so they get their own round trip.
    ExpectNear(child.InverseTransformVector(child.TransformVector(p)), p);
}

TEST_F(TransformTest, VersionCountsChangesSeenFromAbove) {
    Transform& parent = Make("p");
    Transform& child = Make("c", &parent);
    const uint32_t v0 = child.Version();
    // Only the parent is written to, yet the child's version must differ, because its world
    // placement has changed. Reading the version twice with no change between must give the same
    // number.
    parent.SetLocalPosition({1, 0, 0});
    const uint32_t v1 = child.Version();
    EXPECT_NE(v0, v1);
    EXPECT_EQ(child.Version(), v1);
    parent.SetLocalPosition({2, 0, 0});
    EXPECT_NE(child.Version(), v1);
}

TEST_F(TransformTest, ReparentingChangesActivity) {
    // Counts real changes of activity: one enable when added to an active object, one disable
    // under the inactive parent, and a second enable on return to the root.
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Transform& inactive = Make("inactive");
    inactive.GetGameObject()->SetActive(false);
    Transform& t = Make("t");
    Counter* c = t.GetGameObject()->AddComponent<Counter>();
    t.SetParent(&inactive);
    EXPECT_FALSE(t.GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(c->disables, 1);
    t.SetParent(nullptr);
    EXPECT_TRUE(t.GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(c->enables, 2);
}

}  // namespace
}  // namespace platform
