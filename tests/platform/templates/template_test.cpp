/*
 * Checks the path from template JSON to live objects in a world. Text is parsed into a template,
 * which the instantiator turns into a tree of objects: fields are set, references resolved,
 * components injected, and active ones woken. The good cases inspect the resulting tree and the
 * order of those steps; the bad ones expect null, a log line that names the file and the JSON
 * path, and no objects left over. One fixture supplies the world, the container and the registry
 * with the component names used in the JSON.
 */
#include "platform/templates/template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/test_components.h"

namespace platform {
namespace {

using test::Everything;
using test::Marker;
using test::Mood;
using test::Probe;

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        // These names are what "type" in the JSON refers to; a component under another name is an
        // error, as the unknown_component case shows.
        registry.Register<Everything>("Everything");
        registry.Register<Marker>("Marker");
        registry.Register<Probe>("Probe");
        registry.Register<test::Stapler>("Stapler");
    }

    // Parsing and instantiating report into the same error list, and null can come from either
    // step. The parsed template is released on return while the objects live on in the world.
    GameObject* Make(std::string_view json, const InstantiateOptions& options = {},
                     std::vector<TemplateError>* errors = nullptr) {
        std::shared_ptr<const Template> parsed = Template::Parse(json, "test.json", errors);
        if (!parsed) return nullptr;
        return instantiator.Instantiate(*parsed, world, container, options, errors);
    }

    World world;
    Container container;
    ComponentRegistry registry;
    // Declared after the registry it is built from. It is constructed before the fixture's
    // constructor body registers the types, so it has to see names that are added later.
    TemplateInstantiator instantiator{registry};
};

// "Child" names no parent and so hangs under the first object, which is the root; "Grandchild"
// names its parent by id. References come in three forms: by id, by a path of names from the root,
// and by an id with a path that starts at that object. An empty path means the root itself.
constexpr std::string_view kEveryKind = R"({"objects": [
  {"id": "root", "name": "Root", "components": [{
    "type": "Everything",
    "m_flag": true, "m_count": -42, "m_small": 200, "m_speed": 3.5, "m_precise": 0.125,
    "m_label": "hello", "m_mood": "Angry", "m_ease": "OutBack",
    "m_offset2": [1, 2], "m_offset3": [1, 2, 3], "m_offset4": [1, 2, 3, 4],
    "m_turnEuler": [0, 90, 0], "m_turnQuat": [0, 0, 0, 2],
    "m_tintHex": "#FF000080", "m_tintArray": [0, 0.5, 1],
    "m_curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 2, "value": 1, "inTangent": 0}]},
    "m_asset": "68EAF4E5765014c6a930f0a3200ca270",
    "m_target": {"ref": "child"},
    "m_object": {"path": "Child/Grandchild"},
    "m_marker": {"ref": "child"},
    "m_markerRef": {"ref": "child", "path": "Grandchild"},
    "m_list": [1, 2.5], "m_moods": ["Calm", "Cheerful"],
    "m_path": [{"position": [1, 0, 0], "wait": 0.5, "detours": [{"position": [0, 0, 1]}]}],
    "m_points": [{"ref": "child"}, {"path": ""}]
  }]},
  {"id": "child", "name": "Child", "components": [{"type": "Marker", "m_value": 7}]},
  {"name": "Grandchild", "parent": "child", "components": [{"type": "Marker", "m_value": 9}]}
]})";

TEST_F(TemplateTest, EveryFieldKindIsSetFromItsJsonForm) {
    GameObject* root = Make(kEveryKind);
    ASSERT_NE(root, nullptr);
    Everything* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    GameObject* child = root->GetTransform().GetChild(0)->GetGameObject();
    GameObject* grandchild = child->GetTransform().GetChild(0)->GetGameObject();

    EXPECT_TRUE(e->m_flag);
    EXPECT_EQ(e->m_count, -42);
    // 200 is above the range of a signed byte, so this also shows that the small field is
    // unsigned.
    EXPECT_EQ(e->m_small, 200);
    EXPECT_EQ(e->m_speed, 3.5f);
    EXPECT_EQ(e->m_precise, 0.125);
    EXPECT_EQ(e->m_label, "hello");
    EXPECT_EQ(e->m_mood, Mood::Angry);
    EXPECT_EQ(e->m_ease, Ease::OutBack);
    EXPECT_EQ(e->m_offset2, (Vec2{1, 2}));
    EXPECT_EQ(e->m_offset3, (Vec3{1, 2, 3}));
    EXPECT_EQ(e->m_offset4, (Vec4{1, 2, 3, 4}));
    const Quat yaw = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Dot(e->m_turnEuler, yaw), 1.0f, 1e-6f);
    // The input [0, 0, 0, 2] has length 2, and dividing by it gives the identity [0, 0, 0, 1].
    EXPECT_EQ(e->m_turnQuat, Quat::Identity());  // normalised
    EXPECT_NEAR(e->m_tintHex.r, 1.0f, 1e-6f);
    // The last two digits, 80, are hexadecimal for 128, so alpha is 128/255, about 0.502.
    EXPECT_NEAR(e->m_tintHex.a, 128.0f / 255.0f, 1e-6f);
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(e->m_tintArray, (Color{0, 0.5f, 1, 1}));
    ASSERT_EQ(e->m_curve.Length(), 2);
    // Halfway between the keys at 0 and 2, the cubic gives 0.5 from the end value 1 plus 0.125 * 2
    // * 1 = 0.25 from the outgoing tangent, together 0.75.
    EXPECT_NEAR(e->m_curve.Evaluate(1.0f), 0.75f, 1e-6f);
    // The key is written in upper case in the JSON and stored in lower case.
    EXPECT_EQ(e->m_asset.key, "68eaf4e5765014c6a930f0a3200ca270");
    EXPECT_EQ(e->m_target, &child->GetTransform());
    EXPECT_EQ(e->m_object, grandchild);
    ASSERT_NE(e->m_marker, nullptr);
    // A reference to a component names an object and picks the component of the field's type on
    // it: 7 is the Marker of "Child", and 9 below is the one of "Grandchild".
    EXPECT_EQ(e->m_marker->m_value, 7);
    ASSERT_TRUE(e->m_markerRef);
    EXPECT_EQ(e->m_markerRef.Get()->m_value, 9);
    EXPECT_EQ(e->m_list, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(e->m_moods, (std::vector<Mood>{Mood::Calm, Mood::Cheerful}));
    ASSERT_EQ(e->m_path.size(), 1u);
    EXPECT_EQ(e->m_path[0].position, (Vec3{1, 0, 0}));
    EXPECT_EQ(e->m_path[0].wait, 0.5f);
    ASSERT_EQ(e->m_path[0].detours.size(), 1u);
    EXPECT_EQ(e->m_path[0].detours[0].position, (Vec3{0, 0, 1}));
    // The second entry has an empty path and therefore gives the root's own transform.
    EXPECT_EQ(e->m_points, (std::vector<Transform*>{&child->GetTransform(), &root->GetTransform()}));
}

TEST_F(TemplateTest, ObjectsKeepTheirHierarchyTransformsAndFlags) {
    Transform& holder = world.CreateGameObject("Holder")->GetTransform();
    // The holder is moved away from the origin so that local and world positions differ: the root
    // keeps its local x of 1 and stands at 10 + 1 = 11 in the world.
    holder.SetLocalPosition({10, 0, 0});
    GameObject* root = Make(R"({"objects": [
        {"id": "r", "name": "Runner", "position": [1, 2, 3], "layer": 8, "tag": "Pencil"},
        {"id": "a", "name": "Arm", "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 2},
        {"name": "Hand", "parent": "a", "active": false, "scale": [1, 2, 3]},
        {"name": "Leg"}]})",
                            {.parent = &holder});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Runner");
    EXPECT_EQ(root->GetLayer(), 8);
    EXPECT_EQ(root->GetTag(), "Pencil");
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(root->GetTransform().GetParent(), &holder);
    EXPECT_EQ(root->GetTransform().GetLocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(root->GetTransform().GetPosition().x, 11.0f, 1e-5f);

    // "Arm" and "Leg" name no parent and are children of the root, in the order of the file.
    // "Hand" names "Arm" and is not counted here.
    ASSERT_EQ(root->GetTransform().ChildCount(), 2);
    Transform& arm = *root->GetTransform().GetChild(0);
    EXPECT_EQ(arm.GetGameObject()->GetName(), "Arm");
    // A single number scales all three axes, so 2 becomes (2, 2, 2); "Hand" shows the form with
    // one number per axis.
    EXPECT_EQ(arm.GetLocalScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(Quat::Dot(arm.GetLocalRotation(), Quat::Euler(0, 90, 0)), 1.0f, 1e-6f);
    EXPECT_EQ(root->GetTransform().GetChild(1)->GetGameObject()->GetName(), "Leg");

    ASSERT_EQ(arm.ChildCount(), 1);
    GameObject* hand = arm.GetChild(0)->GetGameObject();
    EXPECT_FALSE(hand->IsActiveSelf());
    EXPECT_EQ(hand->GetTransform().GetLocalScale(), (Vec3{1, 2, 3}));
}

TEST_F(TemplateTest, PlacementOptionsSetTheRootsWorldPose) {
    const Quat turn = Quat::Euler(0, 180, 0);
    GameObject* root = Make(R"({"objects": [{"name": "R", "position": [5, 5, 5]}]})",
                            {.position = Vec3{1, 0, 2}, .rotation = turn});
    ASSERT_NE(root, nullptr);
    // The position from the options replaces the template's [5, 5, 5] and is not added to it.
    EXPECT_EQ(root->GetTransform().GetPosition(), (Vec3{1, 0, 2}));
    EXPECT_NEAR(Quat::Dot(root->GetTransform().GetRotation(), turn), 1.0f, 1e-6f);
}

TEST_F(TemplateTest, FieldsAreSetThenEveryComponentIsInjectedThenAwakeRuns) {
    std::vector<std::string> journal;
    Probe::journal = &journal;
    // The probes ask the container for a Greeter, so it has to be bound before the template is
    // instantiated.
    container.Bind<test::Greeter>().FromValue(test::Greeter{"hi"});

    // A refers to B, which comes later in the file, and B refers back to A. This works only if
    // references are resolved after both objects exist.
    GameObject* root = Make(R"({"objects": [
        {"id": "a", "name": "A", "components": [{"type": "Probe", "m_speed": 5, "m_partner": {"ref": "b"}}]},
        {"id": "b", "name": "B", "components": [{"type": "Probe", "m_speed": 6, "m_partner": {"ref": "a"}}]},
        {"name": "Sleeper", "active": false, "components": [{"type": "Probe"}]}]})");
    // The pointer is static but the vector is local, and the probes live in the fixture's world
    // beyond this function. It is therefore cleared before the first assertion that can leave the
    // test.
    Probe::journal = nullptr;
    ASSERT_NE(root, nullptr);

    // Every injection comes before the first Awake, so a component can rely in Awake on its
    // partners being injected. The inactive object is injected too but does not wake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Inject", "B.Inject", "Sleeper.Inject", "A.Awake", "B.Awake"}));
    Probe* a = root->GetComponent<Probe>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speedAtInject, 5.0f);
    EXPECT_NE(a->partnerAtInject, nullptr);  // references resolved before Inject
    EXPECT_TRUE(a->awakeSawInjection);
    EXPECT_EQ(a->speedAtAwake, 5.0f);
    ASSERT_NE(a->greeter, nullptr);
    EXPECT_EQ(a->greeter->greeting, "hi");
    // Following the partner twice leads from A to B and back to the same A.
    EXPECT_EQ(a->m_partner->m_partner, a);
}

TEST_F(TemplateTest, InactiveRootStaysInactiveButIsInjected) {
    std::vector<std::string> journal;
    Probe::journal = &journal;
    GameObject* root =
        Make(R"({"objects": [{"name": "R", "active": false, "components": [{"type": "Probe"}]}]})");
    Probe::journal = nullptr;
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsActiveSelf());
    // The root gets its dependencies while it is inactive, so they are already there if it is
    // activated later. Its Awake must not have run.
    EXPECT_EQ(journal, (std::vector<std::string>{"R.Inject"}));
}

TEST_F(TemplateTest, DisabledComponentsStayDisabledAndNotesAreIgnored) {
    // Members that start with "$" are notes and are skipped in the file, in an object and in a
    // component. Without that rule they would be reported as unknown members.
    GameObject* root = Make(R"({"$comment": "notes", "objects": [{"name": "R", "$why": "x",
        "components": [{"type": "Marker", "enabled": false, "$note": "off until the tutorial"}]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->GetComponent<Marker>()->IsEnabled());
}

TEST_F(TemplateTest, EachInstanceReferencesItsOwnObjects) {
    std::shared_ptr<const Template> source = Template::Parse(
        R"({"objects": [{"name": "R", "components": [{"type": "Everything", "m_target": {"ref": "c"}}]},
                        {"id": "c", "name": "C"}]})",
        "pair.json");
    ASSERT_NE(source, nullptr);
    // Both instances come from the same parsed template. If resolved pointers were kept in it, the
    // second root's m_target would lead to the first one's child.
    GameObject* first = instantiator.Instantiate(*source, world, container);
    GameObject* second = instantiator.Instantiate(*source, world, container);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetComponent<Everything>()->m_target, first->GetTransform().GetChild(0));
    EXPECT_EQ(second->GetComponent<Everything>()->m_target, second->GetTransform().GetChild(0));
}

TEST_F(TemplateTest, InstantiateAsAnswersTheRootComponent) {
    std::shared_ptr<const Template> source = Template::Parse(
        R"({"objects": [{"name": "R", "components": [{"type": "Marker", "m_value": 3}]}]})", "m.json");
    ASSERT_NE(source, nullptr);
    Marker* marker = instantiator.InstantiateAs<Marker>(*source, world, container);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->m_value, 3);

    LogCapture log;
    // The same template is valid but its root carries a Marker, so asking for a Probe gives null
    // and an error at the root path "/".
    EXPECT_EQ(instantiator.InstantiateAs<Probe>(*source, world, container), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "m.json: /: the root object has no Probe"));
}

TEST_F(TemplateTest, InheritedFieldsComeFromTheBaseDescription) {
    GameObject* root = Make(R"({"objects": [{"name": "S", "components": [
        {"type": "Stapler", "m_speed": 4, "m_moveEase": "InCubic"}]}]})");
    ASSERT_NE(root, nullptr);
    auto* stapler = root->GetComponent<test::Stapler>();
    // Stapler takes m_speed from its base and adds m_moveEase; the JSON lists both side by side
    // with no sign of where they were declared.
    EXPECT_EQ(stapler->m_speed, 4.0f);
    EXPECT_EQ(stapler->m_moveEase, Ease::InCubic);
}

// One faulty template with the exact log line it must cause. The name becomes the test's suffix,
// so it may contain only letters, digits and underscores.
struct BadTemplate {
    const char* name;
    const char* json;
    const char* line;  // the error line expected in the log
};

// TemplateTest already derives from the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class TemplateErrors : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(TemplateErrors, AreReportedWithFileJsonPathAndReasonAndGiveNothing) {
    const BadTemplate& bad = GetParam();
    LogCapture log;
    std::vector<TemplateError> errors;
    EXPECT_EQ(Make(bad.json, {}, &errors), nullptr);
    // The whole line is compared: file, JSON path and reason. If it is missing, the first
    // collected error is shown.
    EXPECT_TRUE(log.Contains(LogLevel::Error, bad.line))
        << "got: " << (errors.empty() ? "" : errors.front().ToString());
    // Stops the test here if the list is empty, because front() below needs an element.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().file, "test.json");
}

// Paths count objects by their place in the flat "objects" array, not by their depth in the tree:
// the third object's field is under /objects/2. Errors in lists and records extend the path, as in
// m_list/1 or m_path/0/wait, while a faulty curve key is named in the message after the field's
// path. A parent must come earlier in the array than its child, and an id may be used once.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadTemplate{"no_objects", R"({"things": []})", "test.json: /things: unknown member"},
        BadTemplate{"empty_objects", R"({"objects": []})",
                    "test.json: /objects: expected a non-empty array of objects"},
        BadTemplate{"unknown_component", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                    "test.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        BadTemplate{"unknown_field", R"({"objects": [{"components": [{"type": "Marker", "m_valeu": 1}]}]})",
                    "test.json: /objects/0/components/0/m_valeu: no such field"},
        BadTemplate{"wrong_type", R"({"objects": [{"id": "r"}, {"name": "A"},
                                     {"components": [{"type": "Everything", "m_speed": "fast"}]}]})",
                    "test.json: /objects/2/components/0/m_speed: expected a number, got a string"},
        BadTemplate{"int_out_of_range",
                    R"({"objects": [{"components": [{"type": "Everything", "m_small": 300}]}]})",
                    "test.json: /objects/0/components/0/m_small: expected a whole number from 0 to 255"},
        BadTemplate{"int_with_fraction",
                    R"({"objects": [{"components": [{"type": "Marker", "m_value": 1.5}]}]})",
                    "test.json: /objects/0/components/0/m_value: expected a whole number from -2147483648 to "
                    "2147483647"},
        BadTemplate{"bad_enum",
                    R"({"objects": [{"components": [{"type": "Everything", "m_mood": "Furious"}]}]})",
                    "test.json: /objects/0/components/0/m_mood: \"Furious\" is not a Mood (one of: Calm, "
                    "Cheerful, Angry)"},
        BadTemplate{
            "bad_asset", R"({"objects": [{"components": [{"type": "Everything", "m_asset": "A1"}]}]})",
            "test.json: /objects/0/components/0/m_asset: \"A1\" is not an asset key (32 hexadecimal digits)"},
        BadTemplate{"bad_vector",
                    R"({"objects": [{"components": [{"type": "Everything", "m_offset3": [1, 2]}]}]})",
                    "test.json: /objects/0/components/0/m_offset3: expected [x, y, z]"},
        BadTemplate{"bad_colour",
                    R"({"objects": [{"components": [{"type": "Everything", "m_tintHex": "#GG0000"}]}]})",
                    "test.json: /objects/0/components/0/m_tintHex: \"#GG0000\" is not a colour (\"#RRGGBB\" "
                    "or \"#RRGGBBAA\")"},
        BadTemplate{
            "bad_curve",
            R"({"objects": [{"components": [{"type": "Everything", "m_curve": {"keys": [{"time": 0}]}}]}]})",
            "test.json: /objects/0/components/0/m_curve: keys/0: \"value\" is missing"},
        BadTemplate{"bad_list_element",
                    R"({"objects": [{"components": [{"type": "Everything", "m_list": [1, "x"]}]}]})",
                    "test.json: /objects/0/components/0/m_list/1: expected a number, got a string"},
        BadTemplate{"bad_record_member",
                    R"({"objects": [{"components": [{"type": "Everything", "m_path": [{"wait": true}]}]}]})",
                    "test.json: /objects/0/components/0/m_path/0/wait: expected a number, got a bool"},
        BadTemplate{
            "dangling_id",
            R"({"objects": [{"components": [{"type": "Everything", "m_target": {"ref": "ghost"}}]}]})",
            "test.json: /objects/0/components/0/m_target: dangling reference: no object has the id "
            "\"ghost\""},
        BadTemplate{
            "dangling_path",
            R"({"objects": [{"components": [{"type": "Everything", "m_target": {"path": "Nobody"}}]}]})",
            "test.json: /objects/0/components/0/m_target: dangling reference: no object at the path "
            "\"Nobody\""},
        BadTemplate{
            "reference_without_component",
            R"({"objects": [{"name": "Root", "components": [{"type": "Everything", "m_marker": {"path": ""}}]}]})",
            "test.json: /objects/0/components/0/m_marker: the object \"Root\" (/objects/0) has no Marker"},
        BadTemplate{"bad_reference_form",
                    R"({"objects": [{"components": [{"type": "Everything", "m_target": "Child"}]}]})",
                    "test.json: /objects/0/components/0/m_target: expected a reference {\"ref\": id} or "
                    "{\"path\": \"Child/Name\"} or null, got a string"},
        BadTemplate{"unknown_parent", R"({"objects": [{"name": "R"}, {"parent": "ghost"}]})",
                    "test.json: /objects/1/parent: no earlier object has the id \"ghost\""},
        BadTemplate{"duplicate_id", R"({"objects": [{"id": "x"}, {"id": "x"}]})",
                    "test.json: /objects/1/id: the id \"x\" is used twice"},
        BadTemplate{"misspelt_object_member", R"({"objects": [{"positon": [0, 0, 0]}]})",
                    "test.json: /objects/0/positon: unknown member"},
        BadTemplate{"bad_rotation", R"({"objects": [{"rotation": [0, 0, 0, 0]}]})",
                    "test.json: /objects/0/rotation: expected Euler angles [x, y, z] in degrees or a "
                    "quaternion [x, y, z, w]"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TemplateTest, BadJsonNamesTheFile) {
    LogCapture log;
    // No error list is passed; the problem must still reach the log. The array is left unclosed,
    // so the text fails as JSON before any template rule is looked at.
    EXPECT_EQ(Template::Parse("{\"objects\": [", "levels/level_3.json"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "levels/level_3.json: /: the file is not valid JSON"));
}

TEST_F(TemplateTest, EveryProblemOfOneInstanceIsReportedInOnePass) {
    LogCapture log;
    std::vector<TemplateError> errors;
    EXPECT_EQ(Make(R"({"objects": [{"components": [
        {"type": "Everything", "m_speed": "x", "m_count": "y", "m_target": {"ref": "ghost"}}]}]})",
                   {}, &errors),
              nullptr);
    // Two fields with the wrong type and one dangling reference. The reference is reported as
    // well, so the earlier errors must not stop the pass before references are resolved.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

TEST_F(TemplateTest, AFailedInstanceLeavesNothingBehind) {
    std::vector<std::string> journal;
    Probe::journal = &journal;
    LogCapture log;
    // The first object is valid and the second has a dangling reference, so the failure comes when
    // a good Probe already exists. That one must not be injected or woken either.
    EXPECT_EQ(Make(R"({"objects": [{"name": "R", "components": [{"type": "Probe"}]},
                                   {"name": "C", "components": [{"type": "Probe", "m_partner": {"ref": "ghost"}}]}]})"),
              nullptr);
    Probe::journal = nullptr;
    // Nothing was injected or woken, and the objects are gone at the end of the frame.
    EXPECT_TRUE(journal.empty());
    // Removal is deferred, so one frame has to pass before the world is counted.
    world.Step(0.016f);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace platform
