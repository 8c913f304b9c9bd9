#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace platform;

TEST(Format, PositionalArgumentsInAnyOrderAndRepeated) {
    EXPECT_EQ(Format("{1} before {0}, {1} again", "a", 2), "2 before a, 2 again");
    EXPECT_EQ(Format("{{literal}} {0}", true), "{literal} True");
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
            LogCapture inner;
            Log::Warning("inner");
            EXPECT_EQ(inner.Entries().size(), 1u);
        }
        Log::Warning("outer");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
}
