/*
 * Checks how the data folder is picked from several sources and how it is then made on disk. The
 * choice runs as a table: a row gives the source strings and either the expected folder with its
 * source or no folder. Creation is tried against a real temporary folder, including places where a
 * plain file is in the way.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace platform::testing {
namespace {

struct FolderCase {
    const char* name;
    DataFolderSources sources;
    std::optional<std::string> expected;  // absolute, or relative to the working directory
    // Not compared when expected is empty, so the NothingUsable row may hold any value here.
    DataFolderSource source;
};

class DataFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoice, FollowsTheOrderOfSources) {
    const auto& test = GetParam();
    auto folder = ResolveDataFolder(test.sources);
    if (!test.expected) {
        EXPECT_FALSE(folder.has_value());
        return;
    }
    ASSERT_TRUE(folder.has_value());
    // Joining with an absolute path discards the working directory, so "/opt/d" stays as it is,
    // while "run" becomes a folder below it.
    auto expected = (std::filesystem::current_path() / *test.expected).lexically_normal();
    EXPECT_EQ(folder->path, expected);
    EXPECT_EQ(folder->source, test.source);
}

// The strings stand in order of precedence. A relative option is resolved against the working
// directory, but a relative XDG value is passed over in favour of home, and a relative home leaves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderChoice,
    ::testing::Values(
        FolderCase{"OptionWins", {"/opt/d", "/env/d", "/xdg", "/home/p"}, "/opt/d", DataFolderSource::Option},
        FolderCase{"RelativeOption", {"saves/../run", "", "", "/home/p"}, "run", DataFolderSource::Option},
        FolderCase{"Variable", {"", "/env/d", "/xdg", "/home/p"}, "/env/d", DataFolderSource::SkrivoDataDir},
        FolderCase{"Xdg", {"", "", "/xdg/", "/home/p"}, "/xdg/skrivo", DataFolderSource::XdgDataHome},
        FolderCase{"RelativeXdgIgnored",
                   {"", "", "xdg", "/home/p"},
                   "/home/p/.local/share/skrivo",
                   DataFolderSource::Home},
        FolderCase{"Home", {"", "", "", "/home/p"}, "/home/p/.local/share/skrivo", DataFolderSource::Home},
        FolderCase{"NothingUsable", {"", "", "", "relative"}, std::nullopt, DataFolderSource::Home}),
    [](const ::testing::TestParamInfo<FolderCase>& test) { return std::string(test.param.name); });

TEST(EnsureFolder, CreatesMissingParentsAndRefusesFiles) {
    TempFolder temp;
    std::string error;
    EXPECT_TRUE(EnsureFolder(temp.Path() / "a" / "b", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    // A folder that already exists counts as success.
    EXPECT_TRUE(EnsureFolder(temp.Path() / "a", error)) << error;

    std::ofstream(temp.Path() / "file") << "x";
    EXPECT_FALSE(EnsureFolder(temp.Path() / "file", error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the last check proves the second refusal wrote its own message.
    error.clear();
    EXPECT_FALSE(EnsureFolder(temp.Path() / "file" / "below", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::testing
