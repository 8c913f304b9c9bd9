/*
 * Checks the field descriptions that let tools and JSON reach the members of a component by name.
 * A class describes its fields once in a FieldSet, and a field found there reads or writes
 * whichever object it is given. The tests take this from both ends: single fields set from text,
 * directly or through the component registry, and whole objects written to JSON and read into
 * another object. Refused input must leave the old value and give a reason.
 */
#include "platform/templates/fields.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/field_json.h"
#include "platform/templates/test_components.h"

namespace platform {
namespace {

using test::Everything;

struct TextCase {
    const char* field;
    const char* text;
    bool accepted;
    const char* shownAfter;  // ToText after the attempt
};

class FieldText : public ::testing::TestWithParam<TextCase> {};

// The forms the debug console and the remote configuration send.
TEST_P(FieldText, SetFromTextParsesOrKeepsTheValue) {
    const TextCase& c = GetParam();
    World world;
    Everything& e = *world.CreateGameObject("E")->AddComponent<Everything>();
    // Known starting values, so that a refused text can be told from one that was applied: the
    // rows expect 5, 2.0 or [7.0] to be still there.
    e.m_count = 5;
    e.m_speed = 2.0f;
    e.m_list = {7.0f};
    const FieldInfo* field = FieldSet::Of<Everything>().Find(c.field);
    ASSERT_NE(field, nullptr);
    std::string error;
    EXPECT_EQ(field->SetFromText(&e, c.text, &error), c.accepted) << error;
    // A message must be present exactly when the text is refused.
    EXPECT_EQ(error.empty(), c.accepted) << error;
    EXPECT_EQ(field->ToText(&e), c.shownAfter);
}

// The refused numbers include ones beyond their type: 256 for a field that ends at 255,
// 99999999999 for a 32-bit int and 1e39 for a float, whose limit is about 3.4e38. Enum names are
// matched with their case, booleans without. Text output is JSON except for the plain string,
// which comes back without quotes and with its spaces. A colour without alpha gets 1.0, and a
// reference by id is refused here.
INSTANTIATE_TEST_SUITE_P(
    Forms, FieldText,
    ::testing::Values(
        TextCase{"m_count", "12", true, "12"}, TextCase{"m_count", " -3 ", true, "-3"},
        TextCase{"m_count", "+4", true, "4"}, TextCase{"m_count", "1.5", false, "5"},
        TextCase{"m_count", "abc", false, "5"}, TextCase{"m_count", "", false, "5"},
        TextCase{"m_count", "99999999999", false, "5"}, TextCase{"m_small", "256", false, "0"},
        TextCase{"m_speed", "12.5", true, "12.5"}, TextCase{"m_speed", "1e3", true, "1000.0"},
        TextCase{"m_speed", "abc", false, "2.0"}, TextCase{"m_speed", "inf", false, "2.0"},
        TextCase{"m_speed", "0x10", false, "2.0"}, TextCase{"m_speed", "1e39", false, "2.0"},
        TextCase{"m_flag", "true", true, "true"}, TextCase{"m_flag", "TRUE", true, "true"},
        TextCase{"m_flag", "False", true, "false"}, TextCase{"m_flag", "yes", false, "false"},
        TextCase{"m_mood", "Angry", true, "\"Angry\""}, TextCase{"m_mood", "angry", false, "\"Calm\""},
        TextCase{"m_label", " spaced ", true, " spaced "}, TextCase{"m_list", "[1, 2.5]", true, "[1.0,2.5]"},
        TextCase{"m_list", "  ", false, "[7.0]"}, TextCase{"m_list", "[1, \"x\"]", false, "[7.0]"},
        TextCase{"m_list", "[1,", false, "[7.0]"}, TextCase{"m_offset3", "[1, 2, 3]", true, "[1.0,2.0,3.0]"},
        TextCase{"m_tintHex", "#00FF00", true, "[0.0,1.0,0.0,1.0]"},
        TextCase{"m_asset", "68eaf4e5765014c6a930f0a3200ca270", true, "\"68eaf4e5765014c6a930f0a3200ca270\""},
        TextCase{"m_asset", "not-a-key", false, "\"\""},
        TextCase{"m_target", "{\"ref\": \"x\"}", false, "null"},
        // Remote records may carry members this build does not know.
        TextCase{"m_path", "[{\"wait\": 2, \"future\": 1}]", true,
                 "[{\"position\":[0.0,0.0,0.0],\"wait\":2.0,\"detours\":[]}]"}));

TEST(Fields, DescriptionsKeepOrderNamesTypesAndRemoteKeys) {
    const FieldSet& fields = FieldSet::Of<Everything>();
    ASSERT_GT(fields.Size(), 3u);
    EXPECT_EQ(fields.Fields()[0].Name(), "m_flag");
    EXPECT_EQ(fields.Find("m_speed")->RemoteKey(), "everything_speed");
    // A field with no remote key answers an empty string, so callers can test for that.
    EXPECT_EQ(fields.Find("m_count")->RemoteKey(), "");
    EXPECT_EQ(fields.Find("m_count")->Type().name, "int32");
    EXPECT_EQ(fields.Find("m_mood")->Type().name, "Mood");
    EXPECT_EQ(fields.Find("m_marker")->Type().name, "Marker");
    EXPECT_EQ(fields.Find("m_path")->Type().name, "list<Waypoint>");
    EXPECT_EQ(fields.Find("m_points")->Type().kind, ValueKind::List);
    EXPECT_EQ(fields.Find("nothing"), nullptr);
    EXPECT_TRUE(FieldSet::Of<test::Greeter>().Empty());  // no Describe: no fields
}

TEST(Fields, InheritedFieldsWriteTheBaseMemberAndKeepTheirMarks) {
    World world;
    auto& stapler = *world.CreateGameObject("S")->AddComponent<test::Stapler>();
    const FieldSet& fields = FieldSet::Of<test::Stapler>();
    // Two fields in total, with the inherited m_speed listed first. It keeps the remote key from
    // the base description, and writing it through the derived class's set changes the base
    // member.
    ASSERT_EQ(fields.Size(), 2u);
    EXPECT_EQ(fields.Fields()[0].Name(), "m_speed");
    EXPECT_EQ(fields.Fields()[0].RemoteKey(), "mover_speed");
    EXPECT_TRUE(fields.Find("m_speed")->SetFromText(&stapler, "6"));
    EXPECT_EQ(stapler.m_speed, 6.0f);
}

TEST(Fields, RegistryGivesToolsFieldAccessOnLiveComponents) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.Register<Everything>("Everything"));
    EXPECT_TRUE(registry.Register<test::Stapler>("Stapler"));
    // The capture starts after the two good registrations, so the two errors counted below belong
    // to the refusals: one for a name already taken, one for a class already registered under
    // another name.
    LogCapture log;
    EXPECT_FALSE(registry.Register<test::Marker>("Everything"));
    EXPECT_FALSE(registry.Register<Everything>("Other"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(registry.Count(), 2);

    World world;
    GameObject* object = world.CreateGameObject("O");
    // Held as a plain Component, so the registry has to find the class from the live object and
    // not from the static type.
    Component* stapler = object->AddComponent<test::Stapler>();
    ASSERT_NE(registry.TypeOf(*stapler), nullptr);
    EXPECT_EQ(registry.TypeOf(*stapler)->name, "Stapler");
    std::string error;
    EXPECT_TRUE(registry.SetField(*stapler, "m_moveEase", "InOutSine", &error)) << error;
    // The value is set as a bare name but read back as JSON text, hence the quotes.
    EXPECT_EQ(registry.GetFieldText(*stapler, "m_moveEase"), "\"InOutSine\"");
    EXPECT_FALSE(registry.SetField(*stapler, "m_nope", "1", &error));
    EXPECT_EQ(error, "Stapler has no field \"m_nope\"");
    // Marker's only registration was refused above, so this component belongs to a class the
    // registry does not know, and the error says so without naming a field.
    Component* marker = object->AddComponent<test::Marker>();
    EXPECT_FALSE(registry.SetField(*marker, "m_value", "1", &error));
    EXPECT_EQ(error, "the component's class is not registered");
}

TEST(Fields, WrittenValuesReadBackTheSame) {
    World world;
    auto& source = *world.CreateGameObject("A")->AddComponent<Everything>();
    source.m_count = -9;
    source.m_speed = 0.1f;
    source.m_mood = test::Mood::Cheerful;
    source.m_turnQuat = Quat::Euler(10, 20, 30);
    source.m_curve = AnimationCurve::EaseInOut(0, 1, 2, 3);
    // One waypoint with a wait of 4 and a single detour at {5, 6, 7}, so that a record nested in
    // its own type is written and read as well.
    source.m_path = {{{1, 2, 3}, 4.0f, {{{5, 6, 7}, 0.0f, {}}}}};
    source.m_asset.key = "0123456789abcdef0123456789abcdef";

    Json written = WriteFields(FieldSet::Of<Everything>(), &source);
    // 0.1f widened to double would print as 0.10000000149011612; the writer has to give the short
    // form that still reads back as the same float.
    EXPECT_EQ(written["m_speed"].dump(), "0.1");
    // References point to objects in the world and are not part of this comparison, so their
    // members are removed and the copy receives plain values.
    for (const char* reference : {"m_target", "m_object", "m_marker", "m_markerRef", "m_points"})
        written.erase(reference);

    auto& copy = *world.CreateGameObject("B")->AddComponent<Everything>();
    FieldReader reader;
    ASSERT_TRUE(reader.ReadFields(FieldSet::Of<Everything>(), &copy, written, ""));
    EXPECT_EQ(copy.m_count, -9);
    EXPECT_EQ(copy.m_speed, 0.1f);
    EXPECT_EQ(copy.m_mood, test::Mood::Cheerful);
    // Two equal unit quaternions have a dot product of 1. The tolerance allows for rounding on the
    // way through JSON.
    EXPECT_NEAR(Quat::Dot(copy.m_turnQuat, source.m_turnQuat), 1.0f, 1e-6f);
    EXPECT_EQ(copy.m_curve, source.m_curve);
    ASSERT_EQ(copy.m_path.size(), 1u);
    EXPECT_EQ(copy.m_path[0].detours[0].position, (Vec3{5, 6, 7}));
    EXPECT_EQ(copy.m_asset, source.m_asset);
}

// Describes the same member twice under one name on purpose, to provoke the duplicate check.
struct Twice {
    int a = 0;
    static void Describe(FieldList<Twice>& fields) {
        fields.Add("a", &Twice::a);
        fields.Add("a", &Twice::a);
    }
};

TEST(Fields, ADuplicateFieldNameIsLoggedAndDropped) {
    // Must be in place before the set is requested, because the duplicate is reported while the
    // description is being built.
    LogCapture log;
    EXPECT_EQ(FieldSet::Of<Twice>().Size(), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Field \"a\" is described twice; the first description is kept."));
}

}  // namespace
}  // namespace platform
