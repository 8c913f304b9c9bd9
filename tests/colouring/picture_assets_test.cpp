// The committed pictures: baking them again gives the committed masks and templates byte for
// byte, and their data is whole (artwork and mask of one size, one point per mask part).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "colouring/coloring_part.h"
#include "colouring/picture_mask_baker.h"
#include "colouring/picture_stage.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

// Checks the picture assets by loading each one into a world and asking its parts for problems,
// and by baking a temporary copy and comparing it with the originals. This list drives both
// checks, so a picture missing from it is neither loaded nor baked here. The last test damages one
// loaded part step by step to see which problem is reported. Paths are relative, so the tests must
// run from the folder that holds assets.
const char* const Pictures[] = {"Pictures/House", "Pictures/Flower", "Pictures/Cat",  "Pictures/Car",
                                "Pictures/Fish",  "Pictures/Rocket", "Pictures/Boat", "Pictures/IceCream"};

std::string Bytes(const std::filesystem::path& file) {
    // Binary mode keeps line endings untouched. A file that can't be opened reads as an empty
    // string, so a missing copy differs from any original with content.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PictureAssets, EveryPictureIsWholeWithFourOrMoreColoursOfParts) {
    for (const char* name : Pictures) {
        platform::World world;
        std::string error;
        auto stage = PictureStage::Load(world, "assets", name, error);
        ASSERT_TRUE(stage) << error;
        const auto parts = stage->Parts();
        EXPECT_GE(parts.size(), 4u) << name;
        std::set<ColorType> colours;
        for (ColoringPart* part : parts) {
            EXPECT_EQ(part->Problem(), "") << name << " " << part->GetGameObject()->GetName();
            colours.insert(part->ColorType());
        }
        // The set drops repeats, so four parts with two sharing a colour give 3 against 4 and
        // fail.
        EXPECT_EQ(colours.size(), parts.size()) << name << ": every part wants its own colour";
    }
}

TEST(PictureAssets, BakingTheCommittedPicturesAgainWritesTheSameFiles) {
    // A folder of its own: two suites (release and sanitizer) may run this at the same time.
    const platform::testing::TempFolder folder;
    const std::filesystem::path& copy = folder.Path();
    std::filesystem::copy_file("assets/catalog.json", copy / "catalog.json");
    std::filesystem::copy("assets/pictures", copy / "pictures", std::filesystem::copy_options::recursive);
    for (const char* name : Pictures) {
        std::ostringstream out;
        ASSERT_TRUE(BakePictureMasks(copy, name, {}, out)) << name;
        EXPECT_NE(out.str().find("Create points 1 / 5"), std::string::npos);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets/pictures")) {
        if (!entry.is_regular_file()) continue;
        // Turns assets/pictures/x into pictures/x, the layout of the copied folder.
        const auto relative = std::filesystem::relative(entry.path(), "assets");
        // Compared inside EXPECT_TRUE so a mismatch prints the file's name and not its raw bytes.
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(copy / relative))
            << relative.string() << " differs after baking";
    }
}

TEST(PictureAssets, AMaskOfAnotherSizeThanItsArtworkIsReported) {
    platform::World world;
    std::string error;
    auto stage = PictureStage::Load(world, "assets", "Pictures/House", error);
    ASSERT_TRUE(stage) << error;
    ColoringPart* part = stage->Parts().front();
    part->SetMask(std::make_shared<platform::Texture2D>(64, 64));
    EXPECT_NE(part->Problem().find("mask is 64x64"), std::string::npos) << part->Problem();
    part->SetMask(nullptr);
    EXPECT_EQ(part->Problem(), "its mask (_MaskTex) is missing");
    // A mask of the right size clears the mask problem, so the missing points are what gets
    // reported next.
    part->SetMask(std::make_shared<platform::Texture2D>(part->Main()->Width(), part->Main()->Height()));
    part->SetPointsPositions({});
    EXPECT_EQ(part->Problem(), "it has 0 points for 5 mask parts");
}

}  // namespace
}  // namespace skrivo
