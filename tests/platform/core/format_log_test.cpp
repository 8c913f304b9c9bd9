/*
 * Checks how log text is made and caught: Format fills numbered placeholders, Log cleans the
 * message into a single line, and LogCapture collects the entries while it is in scope.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace platform;

TEST(Format, PositionalArgumentsInAnyOrderAndRepeated) {
    EXPECT_EQ(Format("{1} before {0}, {1} again", "a", 2), "2 before a, 2 again");
    EXPECT_EQ(Format("{{literal}} {0}", true), "{literal} True");
    // An index with no argument behind it leaves the placeholder in the text instead of failing.
    EXPECT_EQ(Format("missing {3} stays", 1), "missing {3} stays");
    EXPECT_EQ(Format("{x} is not an index", 1), "{x} is not an index");
}

TEST(Log, CaptureGetsOneLinePerMessageAndRestoresTheSink) {
    {
        LogCapture capture;
        Log::Error("Error on execute command {0}. Sequence command failed.", "Load");
        Log::Info("two\nlines");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Error on execute command Load. Sequence command failed."));
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "two lines"));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
        {
            // The inner capture takes the messages during its own scope. Once it ends, the outer
            // one receives them again, so its warning count is 1 and not 2.
            LogCapture inner;
            Log::Warning("inner");
            EXPECT_EQ(inner.Entries().size(), 1u);
        }
        Log::Warning("outer");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
}

TEST(Log, ControlCharactersAndTerminalEscapesFromTextAreEscaped) {
    struct Case {
        std::string text;
        const char* line;
    };
    // The length 6 keeps the NUL in the second text. The third is split because "\x9b31" would be
    // read as one long hex escape; its two bytes are UTF-8 for the control character U+009B.
    const Case cases[] = {
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {std::string("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        {"caf\xc3\xa9 \xc2\xa0ok", "caf\xc3\xa9 \xc2\xa0ok"},  // printable UTF-8 stays
    };
    for (const auto& c : cases) {
        LogCapture capture;
        Log::Warning("Remote value '{0}'", c.text);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].line, std::string("Remote value '") + c.line + "'");
    }
}
