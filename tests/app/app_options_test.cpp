/*
 * Checks the command line in two steps: parsing, which yields options or an error text, and then
 * the separate question of whether the parsed options have any effect in a given run mode.
 * Accepted and refused lines are tables fed to parameterised tests, so a new case is normally one
 * more row. Error texts are matched by a fragment, which leaves the surrounding wording free to
 * change. The usage text is checked for the option names and environment variables it must
 * mention.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace skrivo {
namespace {

// Taking a vector lets a test write its arguments as a braced list. The views in it point at
// string literals, so they outlive the call.
std::optional<AppOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return ParseAppOptions(args, error);
}

// One accepted line with the values expected after parsing; an empty `frames` means no limit was
// given.
struct GoodLine {
    std::vector<std::string_view> args;
    std::string dataDir;
    bool headless;
    std::optional<int> frames;
    bool help;
};

class GoodCommandLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodCommandLine, IsRead) {
    std::string error;
    auto options = Parse(GetParam().args, error);
    // An assertion rather than an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataDir, GetParam().dataDir);
    EXPECT_EQ(options->headless, GetParam().headless);
    EXPECT_EQ(options->frames, GetParam().frames);
    EXPECT_EQ(options->help, GetParam().help);
}

// The rows fix some finer points. Both "--frames 3" and "--frames=1000000000" are read, and a
// value may contain a space. "-odd-name" is taken as a folder although it starts with a dash.
// After "--help" the unknown option is no longer reported, yet the "--headless" before it still
// counts.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodCommandLine,
    ::testing::Values(
        GoodLine{{}, "", false, std::nullopt, false}, GoodLine{{"--headless"}, "", true, std::nullopt, false},
        GoodLine{{"--data-dir", "/tmp/s", "--frames", "3"}, "/tmp/s", false, 3, false},
        GoodLine{{"--frames=1000000000", "--data-dir=saves dir"}, "saves dir", false, 1000000000, false},
        GoodLine{{"--data-dir", "-odd-name"}, "-odd-name", false, std::nullopt, false},
        GoodLine{{"--headless", "--help", "--no-such-option"}, "", true, std::nullopt, true},
        GoodLine{{"-h"}, "", false, std::nullopt, true}));

struct BadLine {
    std::vector<std::string_view> args;
    const char* message;
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithAMessage) {
    std::string error;
    EXPECT_FALSE(Parse(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// "--data-dir --headless" is refused because a following option is not taken as the value. For
// frames, 0, negative numbers and trailing letters are refused, and so is 99999999999, which
// exceeds a 32-bit int. A size needs exactly two numbers around one "x"; zero and 9000 are out of
// range.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(BadLine{{"--window"}, "unknown option '--window'"},
                      BadLine{{"-x"}, "unknown option '-x'"}, BadLine{{"play"}, "unknown command 'play'"},
                      BadLine{{"--data-dir"}, "--data-dir needs a value"},
                      BadLine{{"--data-dir", "--headless"}, "--data-dir needs a value"},
                      BadLine{{"--data-dir="}, "--data-dir needs a value"},
                      BadLine{{"--frames"}, "--frames needs a value"}, BadLine{{"--frames", "0"}, "not '0'"},
                      BadLine{{"--frames", "-2"}, "not '-2'"}, BadLine{{"--frames", "3x"}, "not '3x'"},
                      BadLine{{"--frames", "99999999999"}, "not '99999999999'"},
                      BadLine{{"--frames", "2", "--frames", "3"}, "more than once"},
                      BadLine{{"--headless=yes"}, "takes no value"},
                      BadLine{{"--size", "540"}, "not '540'"}, BadLine{{"--size", "0x960"}, "not '0x960'"},
                      BadLine{{"--size", "540x"}, "not '540x'"}, BadLine{{"--size", "x960"}, "not 'x960'"},
                      BadLine{{"--size", "540x960x2"}, "not '540x960x2'"},
                      BadLine{{"--size", "9000x960"}, "not '9000x960'"},
                      BadLine{{"--screenshot"}, "--screenshot needs a value"}));

TEST(AppOptions, AnOptionThatWouldDoNothingInTheModeIsRefused) {
    struct Case {
        std::vector<std::string_view> args;
        RunMode mode;
        const char* message;  // empty: accepted
    };
    // The same option can pass in one mode and fail in another: "--size" is accepted for the
    // window and the screenshot but not for a headless run. "--demo" matters as well, since
    // "--data-dir" is accepted in window mode without it and reported with it.
    const Case cases[] = {
        {{"--capture", "a.png"}, RunMode::Headless, "--capture saves the window's last frame"},
        {{"--size", "300x400"}, RunMode::Headless, "--size sets the window"},
        {{"--capture", "a.png"}, RunMode::Screenshot, "--capture saves the window's last frame"},
        {{"--demo", "--data-dir", "d"}, RunMode::Window, "--data-dir applies to the game"},
        {{"--remote-config", "r.json"}, RunMode::Screenshot, "--remote-config applies to the game"},
        {{"--demo", "--analytics-log", "a.jsonl"}, RunMode::Window, "--analytics-log applies to the game"},
        {{"--data-dir", "d", "--remote-config", "r", "--analytics-log", "a"}, RunMode::Window, ""},
        {{"--data-dir", "d", "--remote-config", "r", "--analytics-log", "a", "--frames", "3"},
         RunMode::Headless,
         ""},
        {{"--capture", "a.png", "--size", "300x400", "--frames", "3"}, RunMode::Window, ""},
        {{"--size", "300x400"}, RunMode::Screenshot, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = Parse(c.args, error);
        ASSERT_TRUE(options.has_value()) << error;
        const std::string unused = OptionsUnusedIn(*options, c.mode);
        // The accepted case needs its own comparison, because searching for an empty fragment
        // succeeds in any text and would hide an unwanted message.
        if (*c.message == '\0') {
            EXPECT_EQ(unused, "") << c.args.front();
        } else {
            EXPECT_NE(unused.find(c.message), std::string::npos) << unused;
        }
    }
}

TEST(AppOptions, ReadsTheDemonstrationOptions) {
    std::string error;
    auto options = Parse({"--screenshot", "out.png", "--size=108x192", "--capture", "w.png"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->capture, "w.png");
    EXPECT_EQ(options->size, (std::pair{108, 192}));
    EXPECT_FALSE(Parse({}, error)->size.has_value());
}

TEST(AppUsage, ListsEveryOption) {
    std::string usage = AppUsage();
    for (const char* option :
         {"--data-dir DIR", "--headless", "--frames N", "--help", "--screenshot FILE", "--capture FILE",
          "--size WxH", "SKRIVO_DATA_DIR", "SKRIVO_ASSETS"}) {
        // The placeholder is part of the searched text, so renaming "DIR" or "WxH" in the usage
        // fails here too.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace skrivo
