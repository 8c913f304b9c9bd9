/*
 * Checks component lookup down and up the object tree, world-wide searches, and how active state
 * passes from parent to child. The tests share one small tree: root holds active and hidden, and
 * hidden, which is switched off, holds deep. Searches skip inactive objects unless the extra
 * argument is true, so many checks ask the same question both ways.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace platform {
namespace {

struct Marker : Component {};
// Derives from Marker so that searches by base type can be shown to find it.
struct SpecialMarker : Marker {};
struct Other : Component {};

class HierarchyTest : public ::testing::Test {
protected:
    // Must come first, since the pointers below are initialised by calling into it.
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* active = world.CreateGameObject("active", &root->GetTransform());
    GameObject* hidden = world.CreateGameObject("hidden", &root->GetTransform());
    GameObject* deep = world.CreateGameObject("deep", &hidden->GetTransform());
    // deep stays active in itself and is inactive only through hidden.
    void SetUp() override { hidden->SetActive(false); }
};

TEST_F(HierarchyTest, FindsComponentsInInactiveChildrenOnlyWhenAsked) {
    Marker* inDeep = deep->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inDeep);
    EXPECT_TRUE(root->GetComponentsInChildren<Marker>().empty());
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);

    Marker* inActive = active->AddComponent<SpecialMarker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inActive);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true), inActive);
    std::vector<Marker*> all = root->GetComponentsInChildren<Marker>(true);
    ASSERT_EQ(all.size(), 2u);
    // active was created before hidden, so its marker comes first although it was added second.
    EXPECT_EQ(all[0], inActive) << "depth first in child order";
    EXPECT_EQ(all[1], inDeep);
}

TEST_F(HierarchyTest, SearchStartsWithTheObjectItself) {
    Marker* own = root->AddComponent<Marker>();
    active->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), own);
    // Other sits on none of the objects, so even a search that includes inactive ones finds
    // nothing.
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(HierarchyTest, GetComponentInParentWalksUp) {
    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(active->GetComponentInParent<Marker>(), onRoot);
    Marker* onHidden = hidden->AddComponent<Marker>();
    // The walk starts at deep and passes hidden, both inactive, before it reaches root.
    EXPECT_EQ(deep->GetComponentInParent<Marker>(), onRoot) << "inactive objects are skipped";
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), onHidden);
    Marker* onDeep = deep->AddComponent<Marker>();
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), onDeep);
    // The object itself counts: deep, hidden and root make three. Without inactive objects only
    // root is left.
    EXPECT_EQ(deep->GetComponentsInParent<Marker>(true).size(), 3u);
    EXPECT_EQ(deep->GetComponentsInParent<Marker>().size(), 1u);
}

TEST_F(HierarchyTest, GetComponentsListsEveryMatchInOrder) {
    Marker* a = root->AddComponent<Marker>();
    root->AddComponent<Other>();
    Marker* b = root->AddComponent<SpecialMarker>();
    std::vector<Marker*> found = root->GetComponents<Marker>();
    // SpecialMarker matches as a Marker, while Other, added between the two, is left out.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], a);
    EXPECT_EQ(found[1], b);
    // Asking a component searches the object it sits on.
    EXPECT_EQ(a->GetComponent<Other>(), root->GetComponent<Other>());
}

TEST_F(HierarchyTest, WorldQueries) {
    deep->SetTag("Pencil");
    active->SetTag("Pencil");
    // deep was tagged first and has the same tag, but is inactive.
    EXPECT_EQ(world.FindWithTag("Pencil"), active);
    EXPECT_EQ(world.FindGameObjectsWithTag("Pencil").size(), 1u);
    EXPECT_TRUE(active->CompareTag("Pencil"));
    Marker* m = deep->AddComponent<Marker>();
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true), m);
    // The marker is the sole match in four objects, so a Transform is not found as a Component.
    EXPECT_EQ(world.FindObjectsOfType<Component>(true).size(), 1u);
    EXPECT_EQ(world.GetRootObjects().size(), 1u);
}

TEST_F(HierarchyTest, LayerIsCheckedAndActiveStateFollowsParents) {
    active->SetLayer(8);
    // Out of range: the call is refused and the layer set before it stays.
    active->SetLayer(40);
    EXPECT_EQ(active->GetLayer(), 8);
    GameObject* late = world.CreateGameObject("late", &deep->GetTransform());
    EXPECT_TRUE(late->IsActiveSelf());
    EXPECT_FALSE(late->IsActiveInHierarchy());
    // Switching on the one inactive ancestor is enough; late itself is not touched.
    hidden->SetActive(true);
    EXPECT_TRUE(late->IsActiveInHierarchy());
}

}  // namespace
}  // namespace platform
