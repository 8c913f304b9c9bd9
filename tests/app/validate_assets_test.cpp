// `skrivo validate-assets`: the committed assets pass; a copy broken in four ways is reported
// once for each break, with the file and the JSON path where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/validate_assets_command.h"
#include "platform/core/json.h"
#include "platform/render/texture.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

namespace fs = std::filesystem;

// For files that hold valid JSON, as the committed assets do: the parsed value is taken without a
// check.
platform::Json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return *platform::ParseJson(text.str());
}

// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// text is on disk before the validator reads it.
void WriteJsonFile(const fs::path& file, const platform::Json& json) {
    std::ofstream(file) << json.dump(2) << "\n";
}

// Puts one problem on each line, for the messages of failed expectations.
std::string Lines(const std::vector<AssetProblem>& problems) {
    std::string text;
    for (const AssetProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

TEST(ValidateAssets, TheCommittedAssetsHaveNoProblem) {
    // Both paths are relative, so the test has to run from the repository root.
    const std::vector<AssetProblem> problems = ValidateAssets("assets", "src");
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ValidateAssets, EachBreakOfABrokenFolderIsFoundWithItsFile) {
    const platform::testing::TempFolder folder;
    const fs::path assets = folder.Path() / "assets";
    // The breaks are made in a copy, which leaves the committed assets as they are for the other
    // tests. Without the recursive option the files in subfolders would not be copied.
    fs::copy("assets", assets, fs::copy_options::recursive);
    // A missing file, a sub-level without its template, a mask of the wrong size, a text
    // missing in one language, a picture the levels do not load, a sound without its clip.
    fs::remove(assets / "texts/es.json");
    platform::Json catalog = ReadJsonFile(assets / "catalog.json");
    // The entry and its file stay. Only the label that loads the picture with the levels goes, so
    // the problem shows up where the colouring configuration refers to the picture.
    for (platform::Json& entry : catalog["assets"])
        if (entry["name"] == "Pictures/Cat") entry["labels"] = platform::Json::array({"Pictures"});
    WriteJsonFile(assets / "catalog.json", catalog);
    platform::Json levels = ReadJsonFile(assets / "configs/levels_config.json");
    // Appended after the one sub-level this level has, hence index 1 in the path expected below.
    levels["Levels"][3]["sublevel_ids"].push_back("level_4_z");
    WriteJsonFile(assets / "configs/levels_config.json", levels);
    // Overwrites the mask with a readable picture of 64x64 while the artwork stays 256x256, so the
    // sizes are at fault and not the file.
    ASSERT_TRUE(platform::Texture2D(64, 64).SavePng(assets / "pictures/house/roof_mask.png"));
    platform::Json sounds = ReadJsonFile(assets / "sounds/audio_database.json");
    // A reference into sounds, so that the erased clip is also gone from the document written
    // back.
    platform::Json& clips = sounds["audioClips"];
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i]["audioClipName"] == "glass") clips.erase(i);
    WriteJsonFile(assets / "sounds/audio_database.json", sounds);
    platform::Json french = ReadJsonFile(assets / "texts/fr.json");
    // Taken from French alone: the key is still used by a panel, so it is reported against
    // fr.json.
    french.erase("settings_sound");
    WriteJsonFile(assets / "texts/fr.json", french);

    // The sources are the repository's own, since the missing clip is noticed only through the
    // code that plays it.
    const std::vector<AssetProblem> problems = ValidateAssets(assets, "src");
    const std::string all = Lines(problems);
    // The file must match exactly, the path by its beginning and the reason by a part of its text.
    struct Expected {
        const char* file;
        const char* path;
        const char* reason;
    };
    // Some paths stop short on purpose. "/objects/" leaves open which part it is, and a clip that
    // is absent has no index to name.
    const Expected expected[] = {
        {"catalog.json", "/assets/2/path", "there is no file 'texts/es.json'"},
        {"configs/levels_config.json", "/Levels/3/sublevel_ids/1", "sub-level 'level_4_z' is not in"},
        {"pictures/house/house.json", "/objects/", "part 'Roof': its mask is 64x64 but its artwork 256x256"},
        {"texts/fr.json", "/settings_sound", "missing; used by meta_room/hud/settings_panel.json"},
        {"sounds/audio_database.json", "/audioClips",
         "no clip named 'glass'; played by src/runner/obstacles/glass.cpp"},
        {"configs/coloring_config.json", "/m_items/2/Prefab",
         "'Pictures/Cat (89dbbb31716f65950c9ba98fcad385a4)' is not "
         "loaded with the levels"},
    };
    for (const Expected& e : expected) {
        bool found = false;
        // One and the same problem has to match all three, not a file from one and a reason from
        // another. Problems beyond the expected ones do not fail the test.
        for (const AssetProblem& problem : problems)
            found = found || (problem.file == e.file && problem.path.starts_with(e.path) &&
                              problem.reason.find(e.reason) != std::string::npos);
        EXPECT_TRUE(found) << e.file << " " << e.path << " " << e.reason << "\nin:\n" << all;
    }
}

TEST(ValidateAssets, AKeyTheCodeLooksUpIsMissingFromALanguage) {
    const platform::testing::TempFolder folder;
    const fs::path assets = folder.Path() / "assets";
    fs::copy("assets", assets, fs::copy_options::recursive);
    // A source tree with a single file stands in for the real one, so the keys looked up in code
    // are just those written here.
    fs::create_directories(folder.Path() / "src/panel");
    // Three ways to look up a key. "gift_title" goes through a constant and is in no language, so
    // it must be reported. "level" is a literal the texts have. "shop_title_" is only the start of
    // a key completed at run time, and must not be reported as a key itself.
    std::ofstream(folder.Path() / "src/panel/gift_panel.cpp")
        << "constexpr const char* kTitleKey = \"gift_title\";\n"
           "void Show() { title = TranslateOr(m_localization.get(), kTitleKey, \"Gift\");\n"
           "  label = m_localization->Translate(\"level\");\n"
           "  tab = m_localization->Translate(\"shop_title_\" + Lower(type)); }\n";
    const std::vector<AssetProblem> problems = ValidateAssets(assets, folder.Path() / "src");
    int missing = 0;
    for (const AssetProblem& problem : problems) {
        // Holds for every problem found, so a complaint about either of the other two lookups
        // fails the test as well.
        EXPECT_EQ(problem.path, "/gift_title") << problem.ToString();
        EXPECT_NE(problem.reason.find("src/panel/gift_panel.cpp"), std::string::npos) << problem.ToString();
        ++missing;
    }
    // The same key is reported once for each of the five languages.
    EXPECT_EQ(missing, 5) << "one line a language\n" << Lines(problems);
}

TEST(ValidateAssets, TheCommandAnswersWithItsExitStatus) {
    const AppEnvironment environment{};
    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* printed;
    };
    // The statuses tell the outcomes apart: 0 for no problem, 1 for a folder that is not there, 2
    // for an option the command does not know, answered with the usage.
    const Case cases[] = {
        {{"--assets", "assets", "--sources", "src"}, 0, "assets: 0 problem(s)"},
        {{"--assets", "no_such_folder"}, 1, "'no_such_folder' is not a folder"},
        {{"--level", "3"}, 2, "usage: skrivo validate-assets"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunValidateAssetsCommand(c.args, environment, out, err), c.status) << c.args.front();
        // Both streams are searched together, so a row does not fix which of them carries the
        // text.
        EXPECT_NE((out.str() + err.str()).find(c.printed), std::string::npos) << out.str() << err.str();
    }
}

}  // namespace
}  // namespace skrivo
