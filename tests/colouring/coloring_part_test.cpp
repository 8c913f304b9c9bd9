// The mask bookkeeping of a colourable part: reserving around an index, the nearest free mask
// part, the channel rule, and what the material is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colouring/coloring_channel_mask.h"
#include "colouring/coloring_controller.h"
#include "colouring/coloring_part.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace skrivo {
namespace {

// Drives a ColoringPart directly, without a level or a picture, and checks both its own lists and
// the values it hands to the renderer's material. SetUp gives the renderer its material before
// Initialize runs, because Initialize already writes to that material. A null progress means a
// fresh part with five mask parts, none reserved or coloured. The remaining tests cover the chance
// rule of ColoringController, which needs no scene, and the release of a mask's pixels.
struct PartFixture : ::testing::Test {
    platform::World world;
    ColoringPart* part = nullptr;
    platform::MeshRenderer* renderer = nullptr;

    void SetUp() override {
        platform::GameObject* object = world.CreateGameObject("Part");
        renderer = object->AddComponent<platform::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<platform::Material>("ColoringPart"));
        part = object->AddComponent<ColoringPart>();
        part->Initialize(nullptr, ToVector(ColoringChannelMask::R));
    }
    std::vector<int32_t> Reserved() const { return part->ReservedParts(); }
};

TEST_F(PartFixture, ReservingAroundAnIndexTakesTheNearestFreeMaskPartsLowerFirst) {
    struct Case {
        std::vector<int32_t> reservedBefore;
        int32_t index, count;
        std::vector<int32_t> result, reservedAfter;
    };
    // The requested index comes first in the result, then its neighbours by distance. In the last
    // case 1 and 3 are taken, so the search from 2 moves on to distance 2 and takes 0 before 4.
    const Case cases[] = {
        {{}, 2, 0, {2}, {0, 0, 0, 0, 0}},              // count 0: flies there, colours nothing
        {{}, 2, 3, {2, 1, 3}, {0, 1, 1, 1, 0}},        // ties go to the lower index
        {{}, 0, 9, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}},  // more than are free: all, then stop
        {{1, 3}, 2, 3, {2, 0, 4}, {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Clears the reservations of the previous case, since all cases share one part.
        part->Initialize(nullptr, ToVector(ColoringChannelMask::R));
        for (int32_t k : c.reservedBefore) part->ReservePart(k, 1);
        EXPECT_EQ(part->ReservePart(c.index, c.count), c.result)
            << "index " << c.index << " count " << c.count;
        EXPECT_EQ(Reserved(), c.reservedAfter);
    }
}

TEST_F(PartFixture, NoNearIndexWhenEveryOtherMaskPartIsTaken) {
    for (int32_t k : {0, 1, 3, 4}) part->ReservePart(k, 1);
    EXPECT_FALSE(part->IsReserved(2));
    // The index asked about is not a candidate itself: 2 is still free, yet the answer is -1.
    // Asked from 0, the search passes the taken 1 and finds 2.
    EXPECT_EQ(part->GetNearIndex(2), -1);
    EXPECT_EQ(part->GetNearIndex(0), 2);
}

TEST_F(PartFixture, HalfwayBetweenTwoMaskPartsBelongsToTheLowerOne) {
    // The value is scaled by 4, the highest index. 0.625 is exact in binary, so this really tests
    // the tie, which std::round would send up to 3.
    EXPECT_EQ(part->IndexOfValue(0.625f), 2);  // scaled 2.5
    EXPECT_EQ(part->IndexOfValue(0.63f), 3);
    EXPECT_EQ(part->IndexOfValue(0.0f), 0);
    EXPECT_EQ(part->IndexOfValue(1.0f), 4);
    EXPECT_EQ(ToVector(ColoringChannelMask::G), (platform::Vec3{0, 1, 0}));
    // A value outside the named channels selects no channel at all.
    EXPECT_EQ(ToVector(static_cast<ColoringChannelMask>(7)), (platform::Vec3{0, 0, 0}));
}

TEST_F(PartFixture, TheMaterialShowsSavedAndNewlyColouredMaskParts) {
    EXPECT_EQ(renderer->GetMaterial()->GetFloatArray("_UnlockParts"),
              (std::vector<float>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(renderer->GetMaterial()->GetInt("_PartCount"), 5);

    // A coloured entry holds its own index and an uncoloured one -1. Initialize derives the
    // reservations from this, so entries 1 and 4 come back as taken.
    GameData::ColoringPartProgress saved{{-1, 1, -1, -1, 4}};
    part->Initialize(&saved, ToVector(ColoringChannelMask::B));
    EXPECT_EQ(Reserved(), (std::vector<int32_t>{0, 1, 0, 0, 1}));
    EXPECT_EQ(renderer->GetMaterial()->GetVector("_ChannelMask"), (platform::Vec4{0, 0, 1, 0}));
    part->ReservePart(2, 1);
    part->UnlockPart(2);
    EXPECT_EQ(part->UnlockParts(), (std::vector<int32_t>{-1, 1, 2, -1, 4}));
    EXPECT_EQ(renderer->GetMaterial()->GetFloatArray("_UnlockParts"), (std::vector<float>{-1, 1, 2, -1, 4}));
}

TEST(ColoringChance, TheWholePartColoursAlwaysAndTheFractionByChance) {
    // 1.25 gives one sure part and a 0.25 chance of another. The draw is compared inclusively:
    // 0.25 still adds the part and 0.26 does not.
    EXPECT_EQ(ColoringController::ColoringCount(1.25f, 0.25f), 2);
    EXPECT_EQ(ColoringController::ColoringCount(1.25f, 0.26f), 1);
    EXPECT_EQ(ColoringController::ColoringCount(0.6f, 0.7f), 0);
    EXPECT_EQ(ColoringController::ColoringCount(0.6f, 0.6f), 1);
    // A whole chance adds one more only for a draw of exactly 0.
    EXPECT_EQ(ColoringController::ColoringCount(2.0f, 0.5f), 2);
    EXPECT_EQ(ColoringController::ColoringCount(2.0f, 1.0f), 2);
    EXPECT_EQ(ColoringController::ColoringCount(2.0f, 0.0f), 3);
}

TEST_F(PartFixture, APartThatIsDestroyedLetsItsMasksDecodedPixelsGoAndTheFileStillReads) {
    platform::Texture2D image(4, 4, platform::Color::Clear());
    image.SetPixel(3, 3, platform::Color::Red());
    const std::vector<uint8_t> png = image.EncodeToPng();
    auto mask = std::make_shared<platform::Texture2D>(1, 1);
    // The string is built from a range of bytes, so zero bytes inside the PNG do not cut it short.
    ASSERT_TRUE(mask->LoadImageOnFirstUse(std::string(png.begin(), png.end())));
    part->SetMask(mask);
    // 0.9 * 4 = 3.6 falls in pixel 3, the red one, and full red scales to index 4. This lookup is
    // also what triggers the decoding.
    EXPECT_EQ(part->MaskIndexAt({0.9f, 0.9f}, ToVector(ColoringChannelMask::R)), 4);
    EXPECT_FALSE(mask->IsDecodePending());

    world.Destroy(part->GetGameObject());
    // The release is checked after a frame has run. The test still holds the texture, but part
    // must not be used from here on.
    world.Step(1 / 60.0f);
    EXPECT_TRUE(mask->IsDecodePending());
    // The next picture that uses the mask reads it as before.
    auto* next = world.CreateGameObject("Next")->AddComponent<ColoringPart>();
    next->SetMask(mask);
    EXPECT_EQ(next->MaskIndexAt({0.9f, 0.9f}, ToVector(ColoringChannelMask::R)), 4);
    EXPECT_EQ(next->MaskIndexAt({0.1f, 0.1f}, ToVector(ColoringChannelMask::R)), 0);
}

}  // namespace
}  // namespace skrivo
