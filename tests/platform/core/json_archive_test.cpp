/*
 * Checks that records which name their members in Describe can be written as JSON and read back
 * through the same calls. The types in saves cover polymorphic list items, reactive values, nested
 * lists, optionals, a date and a write-only member. MakeTypes ties the item classes to their
 * "$type" names, and MakeRecord builds the record whose text must equal kGolden. The golden text
 * is then read into a fresh record and written once more, so both directions are held to one
 * format. The remaining tests cover defaults, error paths and values that are not records.
 */
#include "platform/core/json_archive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::DateTime;
using platform::DateTimeKind;
using platform::IJsonRecord;
using platform::JsonArchive;
using platform::JsonTypeRegistry;
using platform::ReactiveProperty;
using platform::ReadJsonText;
using platform::WriteJson;
using testing::HasSubstr;

namespace saves {

class Item : public IJsonRecord {
public:
    std::optional<std::string> Id;
    bool IsEquipable = false;
    ReactiveProperty<double> ReactiveValue{0.0};
    double Value = 0;

    // Abstract, as item bases are: a list element must say which class it is.
    virtual const char* Kind() const = 0;
    // Value and ReactiveValue are saved as separate members, so both are set together here;
    // assigning one directly would let them drift apart in the text.
    void SetValue(double v) {
        Value = v;
        ReactiveValue.SetValue(v);
    }
    // One function serves both reading and writing. The order of the calls is the order of the
    // members in the written text, so moving a line breaks the golden comparison.
    void Describe(JsonArchive& a) override {
        a.Member("Id", Id);
        a.Member("IsEquipable", IsEquipable);
        a.Member("ReactiveValue", ReactiveValue);
        a.Member("Value", Value);
    }
};

class CoinsCurrency : public Item {
public:
    CoinsCurrency() { Id = "Coins"; }
    const char* Kind() const override { return "coins"; }
};

// Stored as its number: Red appears as 1 in the golden text. Reordering the enumerators would
// change what saved numbers mean.
enum class ColorType { None, Red, Green, Blue };

class PencilItem : public Item {
public:
    PencilItem() { IsEquipable = true; }
    const char* Kind() const override { return "pencil"; }
    ColorType Color = ColorType::None;
    void Describe(JsonArchive& a) override {
        // The base goes first, which puts ColorType after Value in the text. Without this call the
        // id and values of a pencil would be neither saved nor restored.
        Item::Describe(a);
        a.Member("ColorType", Color);
    }
};

// Needs no IJsonRecord base: the field that holds it fixes its type, so a plain Describe is enough
// and no "$type" is written.
struct Progress {
    int Id = 0;
    std::vector<std::vector<int>> Parts;
    void Describe(JsonArchive& a) {
        a.Member("Id", Id);
        a.Member("Parts", Parts);
    }
};

struct SaveRecord {
    // Elements are held by their abstract base, so reading one depends on "$type" and a registry
    // to create the right class.
    std::vector<std::shared_ptr<Item>> Items;
    ReactiveProperty<int> Level{0};
    double Price = 0;
    // The default differs from zero so that a test can tell a kept default from a cleared field.
    float Chance = 0.5f;
    DateTime Updated;
    std::optional<std::string> Name;  // unset: left out
    std::optional<Progress> Current;
    std::vector<std::string> Unlocked;
    int LastPicture = -1;
    int FailsCount = 0;  // written, never read back

    void Describe(JsonArchive& a) {
        a.Member("Items", Items);
        a.Member("Level", Level);
        a.Member("Price", Price);
        a.Member("Chance", Chance);
        a.Member("Updated", Updated);
        a.Member("Name", Name);
        a.Member("Current", Current);
        a.Member("Unlocked", Unlocked);
        a.Member("LastPicture", LastPicture);
        a.WriteOnly("FailsCount", FailsCount);
    }
};

JsonTypeRegistry MakeTypes() {
    JsonTypeRegistry types;
    // These strings are matched against "$type" on reading and are written out unchanged. Text
    // that holds a name not registered here fails to load.
    types.Register<CoinsCurrency>("Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Tarsel.Core.Modules");
    types.Register<PencilItem>("PencilItem, game-main");
    return types;
}

}  // namespace saves

namespace {

using namespace saves;

// Compared character by character, so indentation and number forms count. The unset Name is left
// out, while the empty Unlocked list is still written.
const char* const kGolden = R"({
  "Items": [
    {
      "$type": "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Tarsel.Core.Modules",
      "Id": "Coins",
      "IsEquipable": false,
      "ReactiveValue": {
        "Value": 150.0,
        "HasValue": true
      },
      "Value": 150.0
    },
    {
      "$type": "PencilItem, game-main",
      "Id": "pencil_red",
      "IsEquipable": true,
      "ReactiveValue": {
        "Value": 1.0,
        "HasValue": true
      },
      "Value": 1.0,
      "ColorType": 1
    }
  ],
  "Level": {
    "Value": 4,
    "HasValue": true
  },
  "Price": 150.0,
  "Chance": 0.1,
  "Updated": "2024-03-05T07:08:09.5Z",
  "Current": {
    "Id": 2,
    "Parts": [
      [
        -1,
        1
      ],
      []
    ]
  },
  "Unlocked": [],
  "LastPicture": -1,
  "FailsCount": 3
})";

SaveRecord MakeRecord() {
    SaveRecord record;
    auto coins = std::make_shared<CoinsCurrency>();
    coins->SetValue(150.0);
    auto pencil = std::make_shared<PencilItem>();
    pencil->Id = "pencil_red";
    pencil->SetValue(1.0);
    pencil->Color = ColorType::Red;
    record.Items = {coins, pencil};
    record.Level.SetValue(4);
    record.Price = 150.0;
    // Has to be written from the float itself; widened to double first, it would come out as
    // 0.10000000149011612.
    record.Chance = 0.1f;
    // The seventh argument counts ten-millionths of a second: 5'000'000 is half a second, hence
    // "09.5Z" in the golden text.
    record.Updated = *DateTime::FromParts(2024, 3, 5, 7, 8, 9, 5'000'000, DateTimeKind::Utc);
    record.Current = Progress{2, {{-1, 1}, {}}};
    record.FailsCount = 3;
    return record;
}

TEST(JsonArchiveTest, WritesTheGoldenSaveText) {
    const auto types = MakeTypes();
    std::string error;
    auto text = WriteJson(MakeRecord(), &types, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, kGolden);
}

TEST(JsonArchiveTest, ReadsTheGoldenSaveTextBack) {
    const auto types = MakeTypes();
    SaveRecord record;
    int heardLevel = -1;
    // The handle is kept in a variable because a subscription ends when its handle is destroyed.
    // Skipping the current value leaves heardLevel at -1 until the read sets the level.
    auto subscription = record.Level.SubscribeSkipCurrent([&](const int& v) { heardLevel = v; });

    auto result = ReadJsonText(kGolden, record, &types);
    ASSERT_TRUE(result) << result.error;

    ASSERT_EQ(record.Items.size(), 2u);
    // The casts show that the registry created the concrete classes and not merely something with
    // the right base members.
    auto* coins = dynamic_cast<CoinsCurrency*>(record.Items[0].get());
    auto* pencil = dynamic_cast<PencilItem*>(record.Items[1].get());
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(pencil, nullptr);
    EXPECT_EQ(coins->Value, 150.0);
    EXPECT_EQ(coins->ReactiveValue.Value(), 150.0);
    EXPECT_EQ(pencil->Id, "pencil_red");
    EXPECT_EQ(pencil->Color, ColorType::Red);
    EXPECT_EQ(heardLevel, 4);  // restored through the property's setter
    EXPECT_EQ(record.Price, 150.0);
    EXPECT_EQ(record.Chance, 0.1f);
    EXPECT_EQ(record.Updated.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(record.Updated.ToIso8601(), "2024-03-05T07:08:09.5Z");
    ASSERT_TRUE(record.Current);
    EXPECT_EQ(record.Current->Parts, (std::vector<std::vector<int>>{{-1, 1}, {}}));
    EXPECT_FALSE(record.Name);
    EXPECT_EQ(record.FailsCount, 0);  // write-only

    // And the read record writes the same text again.
    record.FailsCount = 3;
    // FailsCount came back as 0, so it is put back to 3 first; otherwise the last member would
    // differ from the golden text.
    auto again = WriteJson(record, &types);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, kGolden);
}

TEST(JsonArchiveTest, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    SaveRecord record;
    // An old entry is planted so that appending would give three elements instead of the expected
    // two.
    record.Unlocked = {"stale"};
    // The whole number 2 is accepted for a double, and null leaves an optional unset. No registry
    // is passed, since the text holds no polymorphic items.
    auto result = ReadJsonText(R"({"Price": 2, "Surprise": {"a": 1}, "Unlocked": ["a", "b"], "Name": null})", record);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(record.Price, 2.0);
    EXPECT_EQ(record.LastPicture, -1);
    EXPECT_EQ(record.Level.Value(), 0);
    EXPECT_EQ(record.Chance, 0.5f);
    EXPECT_EQ(record.Unlocked, (std::vector<std::string>{"a", "b"}));  // lists are replaced, not appended to
    EXPECT_FALSE(record.Name);
}

TEST(JsonArchiveTest, BadRecordsFailWithThePathOfTheProblem) {
    const auto types = MakeTypes();
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths join members with dots and count list positions from zero: in the first case element 0
    // is good, so the message names Items[1]. The last two fail at the root and have no path to
    // give.
    const Case cases[] = {
        {R"({"Items": [{"$type": "PencilItem, game-main"}, {"Id": "x"}]})", "Items[1]: missing \"$type\""},
        {R"({"Items": [{"$type": "Nope, elsewhere"}]})", "Items[0]: unknown \"$type\" 'Nope, elsewhere'"},
        {R"({"Items": {}})", "Items: expected a list"},
        {R"({"Level": {"Value": "four"}})", "Level.Value: expected an integer"},
        {R"({"LastPicture": 1.5})", "LastPicture: expected a whole number"},
        {R"({"Updated": "yesterday"})", "Updated: 'yesterday' is not an ISO 8601 date-time"},
        {R"({"Current": {"Parts": [[1, true]]}})", "Current.Parts[0][1]: expected an integer"},
        {R"([1, 2])", "expected an object"},
        {R"({"Price": )", "invalid JSON"},
    };
    for (const auto& c : cases) {
        SaveRecord record;
        // Just the result and its message are checked; what a failed read leaves in the record is
        // not fixed by this test.
        auto result = ReadJsonText(c.text, record, &types);
        EXPECT_FALSE(result) << c.text;
        EXPECT_THAT(result.error, HasSubstr(c.message)) << c.text;
    }
}

TEST(JsonArchiveTest, UnregisteredClassesCannotBeWritten) {
    SaveRecord record;
    record.Items.push_back(std::make_shared<PencilItem>());
    std::string error;
    // With no registry there is no "$type" name to write, so writing fails and the message names
    // the C++ class instead.
    EXPECT_FALSE(WriteJson(record, nullptr, &error));
    EXPECT_THAT(error, HasSubstr("saves::PencilItem"));
}

TEST(JsonArchiveTest, EmptyRecordIsAnEmptyObject) {
    struct Empty {
        void Describe(JsonArchive&) {}
    };
    EXPECT_EQ(WriteJson(Empty{}), "{}");
}

TEST(JsonArchiveTest, PlainValuesUseTheSameRules) {
    // The element type decides the number form, so the 1 in a list of doubles is written as 1.0,
    // while ints stay bare.
    EXPECT_EQ(WriteJson(std::vector<double>{1, 0.25}), "[\n  1.0,\n  0.25\n]");
    EXPECT_EQ(WriteJson(std::vector<int>{4, 7}, nullptr, nullptr, platform::JsonStyle::Compact), "[4,7]");
    std::vector<int> list;
    ASSERT_TRUE(ReadJsonText("[4, 7, 9]", list));
    EXPECT_EQ(list, (std::vector<int>{4, 7, 9}));
}

}  // namespace
