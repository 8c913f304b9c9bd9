/*
 * Checks the two halves of number text: ShortestNumberText must give the fewest digits that
 * restore the value, and ParseNumberText must accept a complete finite decimal and nothing around
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/number_text.h"

using namespace platform;

TEST(NumberText, ShortestTextReadsBackToTheSameValue) {
    EXPECT_EQ(ShortestNumberText(1.5), "1.5");
    EXPECT_EQ(ShortestNumberText(200.0), "200");
    EXPECT_EQ(ShortestNumberText(1e16), "10000000000000000");
    EXPECT_EQ(ShortestNumberText(0.00125), "0.00125");
    EXPECT_EQ(ShortestNumberText(0.1), "0.1");
    EXPECT_EQ(ShortestNumberText(0.1f), "0.1");  // not the double nearest to the float
    EXPECT_EQ(ShortestNumberText(-2.5e-7), "-2.5e-07");
    EXPECT_EQ(ShortestNumberText(std::nan("")), "NaN");
    EXPECT_EQ(ShortestNumberText(-std::numeric_limits<double>::infinity()), "-Infinity");
    // The last two values are the smallest positive and the largest finite double, where a lost
    // digit or an early overflow would show.
    for (double value : {1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308}) {
        double back = 0.0;
        ASSERT_TRUE(ParseNumberText(ShortestNumberText(value), back)) << value;
        EXPECT_EQ(back, value);
    }
}

TEST(NumberText, ParsingTakesOnlyWholeFiniteDecimalTexts) {
    // Spaces on either side, hex and named values are all refused. 1e400 is well formed but beyond
    // the range of a double, so it counts as a failure too.
    const struct {
        const char* text;
        bool parses;
        double value;
    } cases[] = {
        {"12.5", true, 12.5}, {"-3", true, -3.0}, {"+4e2", true, 400.0}, {".5", true, 0.5},
        {"", false, 0},       {" 1", false, 0},   {"1 ", false, 0},      {"1.2.3", false, 0},
        {"0x10", false, 0},   {"inf", false, 0},  {"nan", false, 0},     {"1e400", false, 0},
        {"TRUE", false, 0},
    };
    for (const auto& c : cases) {
        // The odd starting value shows that a failed parse leaves the output as it was.
        double value = -99.0;
        EXPECT_EQ(ParseNumberText(c.text, value), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(value, c.parses ? c.value : -99.0) << '"' << c.text << '"';
    }
}
