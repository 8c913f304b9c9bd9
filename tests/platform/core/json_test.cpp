/*
 * Checks the JSON layer below the record archive: number formatting, the streaming writer, the
 * parser and reading single members by name. Numbers must come out as the shortest text that gives
 * the same value back, and written trees must parse to an equal tree. Bad input is expected to
 * return an empty or false result, with the reason in an optional error string, and not to throw.
 */
#include "platform/core/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::FormatJsonNumber;
using platform::Json;
using platform::JsonWriter;
using platform::ParseJson;
using platform::ReadMember;
using testing::HasSubstr;

namespace {

TEST(JsonNumberTest, DoublesAreShortestWithAFraction) {
    struct Case {
        double value;
        const char* text;
    };
    // The switch to an exponent depends on more than size: 1e15 becomes "1E+15", while the larger
    // 1234567890123456.0 stays plain. On the small side, 0.0001 is plain and 1e-5 is not.
    // Exponents have at least two digits.
    const Case cases[] = {
        {150.0, "150.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1e-7, "1E-07"},
        {1.5e-7, "1.5E-07"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1234567890123456.0"},
        {1e300, "1E+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatJsonNumber(c.value), c.text) << c.text;
        // Every form reads back as the same double.
        auto parsed = ParseJson(FormatJsonNumber(c.value));
        ASSERT_TRUE(parsed) << c.text;
        // -0.0 compares equal to 0.0, so the sign of zero is covered by the text comparison alone.
        EXPECT_EQ(parsed->get<double>(), c.value) << c.text;
    }
}

TEST(JsonNumberTest, FloatsUseTheirOwnShortestForm) {
    EXPECT_EQ(FormatJsonNumber(0.1f), "0.1");
    EXPECT_EQ(FormatJsonNumber(150.0f), "150.0");
    EXPECT_EQ(FormatJsonNumber(1234567.0f), "1234567.0");
    // Floats change to an exponent much earlier than doubles: 1234567 is still plain and 1e7 is
    // not, whereas a double is plain at 123456789012345.
    EXPECT_EQ(FormatJsonNumber(1e7f), "1E+07");
    EXPECT_EQ(FormatJsonNumber(3.4028235e38f), "3.4028235E+38");
    // Written as a double, 0.1f would need 17 digits.
    EXPECT_EQ(FormatJsonNumber(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(JsonNumberTest, NonFiniteValuesBecomeZero) {
    // JSON has no literal for NaN or infinity, so 0.0 keeps the text parseable at the price of
    // losing the value.
    EXPECT_EQ(FormatJsonNumber(std::numeric_limits<double>::quiet_NaN()), "0.0");
    EXPECT_EQ(FormatJsonNumber(std::numeric_limits<double>::infinity()), "0.0");
}

TEST(JsonWriterTest, IndentsTwoSpacesAndKeepsEmptyContainersShort) {
    // The caller supplies structure in order, with a Key before each value in an object and an End
    // for each Begin. The writer adds commas, line breaks and indentation itself.
    JsonWriter w;
    w.BeginObject();
    w.Key("name");
    w.String("a \"quoted\"\nline");
    w.Key("list");
    w.BeginArray();
    w.Int(1);
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.Key("nested");
    w.BeginObject();
    w.Key("x");
    w.Double(2.0);
    w.Key("y");
    w.Null();
    w.EndObject();
    w.EndObject();
    EXPECT_EQ(w.Text(),
              "{\n"
              "  \"name\": \"a \\\"quoted\\\"\\nline\",\n"
              "  \"list\": [\n"
              "    1,\n"
              "    {},\n"
              "    []\n"
              "  ],\n"
              "  \"nested\": {\n"
              "    \"x\": 2.0,\n"
              "    \"y\": null\n"
              "  }\n"
              "}");
    // Depth is back at zero once the containers that were opened are closed.
    EXPECT_EQ(w.Depth(), 0);
}

TEST(JsonWriterTest, TreesKeepMemberOrderAndRoundTrip) {
    // The keys are deliberately out of alphabetical order; a tree that sorted its members would
    // write a, m, z.
    const std::string text = "{\"z\":1,\"a\":[true,\"\\u0001\",2.5],\"m\":{}}";
    auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed);
    const std::string written = platform::WriteJsonText(*parsed);
    EXPECT_EQ(written,
              "{\n"
              "  \"z\": 1,\n"
              "  \"a\": [\n"
              "    true,\n"
              "    \"\\u0001\",\n"
              "    2.5\n"
              "  ],\n"
              "  \"m\": {}\n"
              "}");
    EXPECT_EQ(*ParseJson(written), *parsed);
    EXPECT_EQ(platform::WriteJsonText(*parsed, platform::JsonStyle::Compact),
              "{\"z\":1,\"a\":[true,\"\\u0001\",2.5],\"m\":{}}");
}

TEST(JsonParseTest, BadTextGivesAMessageAndNoException) {
    std::string error;
    EXPECT_FALSE(ParseJson("{\"a\": tru}", &error));
    EXPECT_THAT(error, HasSubstr("invalid JSON"));
    EXPECT_FALSE(ParseJson("", &error));
    // A complete value followed by other text is refused, though the last case shows that
    // surrounding spaces are allowed.
    EXPECT_FALSE(ParseJson("{} trailing", &error));
    EXPECT_FALSE(ParseJson("[1, 2"));
    ASSERT_TRUE(ParseJson(" [1, 2] "));
}

TEST(JsonReadMemberTest, ReadsByNameAndRejectsWrongKinds) {
    // 4.0 has no fraction and fits an int, while 4.5 is refused. 3000000000 is above the int limit
    // of 2147483647 but fits in int64_t.
    auto json = *ParseJson(R"({"count": 3, "whole": 4.0, "half": 4.5, "big": 3000000000,
                               "name": "x", "flag": true, "ratio": 2, "mode": 2})");
    int count = -1;
    EXPECT_TRUE(ReadMember(json, "count", count));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ReadMember(json, "whole", count));
    EXPECT_EQ(count, 4);

    std::string error;
    EXPECT_FALSE(ReadMember(json, "half", count, &error));
    EXPECT_THAT(error, HasSubstr("half"));
    EXPECT_FALSE(ReadMember(json, "big", count, &error));
    EXPECT_THAT(error, HasSubstr("out of range"));
    EXPECT_FALSE(ReadMember(json, "name", count, &error));
    EXPECT_EQ(count, 4);  // failures leave the field alone

    int64_t big = 0;
    EXPECT_TRUE(ReadMember(json, "big", big));
    EXPECT_EQ(big, 3000000000);
    uint8_t small = 0;
    EXPECT_FALSE(ReadMember(json, "big", small));

    // A missing member returns false without a message, which lets a caller tell it from a bad
    // one. The string is cleared first because the failures above left text in it.
    error.clear();
    EXPECT_FALSE(ReadMember(json, "absent", count, &error));
    EXPECT_TRUE(error.empty());

    double ratio = 0;
    EXPECT_TRUE(ReadMember(json, "ratio", ratio));
    EXPECT_EQ(ratio, 2.0);
    bool flag = false;
    EXPECT_TRUE(ReadMember(json, "flag", flag));
    EXPECT_TRUE(flag);
    // The number 3 is not taken as true; a bool field needs a JSON bool.
    EXPECT_FALSE(ReadMember(json, "count", flag));

    enum class Mode { A, B, C };
    Mode mode = Mode::A;
    // Enums are read from their number, so 2 gives the third enumerator, C.
    EXPECT_TRUE(ReadMember(json, "mode", mode));
    EXPECT_EQ(mode, Mode::C);
}

}  // namespace
