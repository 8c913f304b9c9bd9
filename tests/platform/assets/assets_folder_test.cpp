/*
 * Checks the search for the assets folder, which tries an explicit setting, then the working
 * directory, then the folders above the executable. Each test passes these three starting points
 * together with an error string that is filled when the search fails. The fixture lays out a small
 * checkout, and its folders differ in whether they hold a catalogue file.
 */
#include "platform/assets/assets_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;

class AssetsFolderTest : public ::testing::Test {
protected:
    AssetsFolderTest() {
        // A checkout: <root>/assets/catalog.json and a build folder deep inside it.
        MakeAssets(Root() / "assets");
        std::filesystem::create_directories(Root() / "build" / "debug" / "src" / "app");
        // Stays without a catalogue, so it serves both as a bad setting and as a working directory
        // where nothing is found.
        std::filesystem::create_directories(Root() / "elsewhere");
        MakeAssets(Root() / "other-assets");
    }
    std::filesystem::path Root() const { return m_temp.Path(); }
    static void MakeAssets(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / CatalogFileName) << R"({"assets": []})";
    }
    // Only the folders of this path are created, not the executable itself, so the search has to
    // work from the path alone.
    std::filesystem::path Executable() const { return Root() / "build" / "debug" / "src" / "app" / "skrivo"; }

    TempFolder m_temp;
};

TEST_F(AssetsFolderTest, VariableWinsAndIsReadFromTheWorkingDirectory) {
    std::string error;
    // The setting is relative, so it resolves only against the working directory passed with it.
    // Root() also holds a valid "assets", which the setting has to beat.
    auto found = FindAssetsFolder({"other-assets", Root(), Executable()}, error);
    ASSERT_TRUE(found.has_value()) << error;
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(*found, std::filesystem::canonical(Root() / "other-assets"));
}

TEST_F(AssetsFolderTest, VariableWithoutACatalogueIsAnError) {
    std::string error;
    EXPECT_FALSE(
        FindAssetsFolder({(Root() / "elsewhere").string(), Root(), Executable()}, error).has_value());
    EXPECT_NE(error.find("SKRIVO_ASSETS"), std::string::npos) << error;
}

TEST_F(AssetsFolderTest, WorkingDirectoryComesBeforeTheExecutable) {
    std::string error;
    auto found = FindAssetsFolder({"", Root(), "/usr/games/skrivo"}, error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, std::filesystem::canonical(Root() / "assets"));
}

TEST_F(AssetsFolderTest, FoundAboveTheExecutableFromAnyWorkingDirectory) {
    std::string error;
    auto found = FindAssetsFolder({"", Root() / "elsewhere", Executable()}, error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_EQ(*found, std::filesystem::canonical(Root() / "assets"));
}

TEST_F(AssetsFolderTest, NothingFoundSaysWhereItLooked) {
    TempFolder installed;  // an executable outside the checkout
    std::string error;
    EXPECT_FALSE(
        FindAssetsFolder({"", Root() / "elsewhere", installed.Path() / "skrivo"}, error).has_value());
    EXPECT_NE(error.find((Root() / "elsewhere").string()), std::string::npos) << error;
    EXPECT_NE(error.find(installed.Path().string()), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
