/*
 * Checks the shapes an Image produces by measuring the quads it draws instead of rendering pixels.
 * A test places one image in the UiWorld fixture, changes its type or settings, collects a fresh
 * draw list and compares covered area, edges, texture coordinates or batches. The list is a
 * snapshot, so it must be collected again after each change. Boxes are centred on the 1080 by 1920
 * screen, so a width of 400 spans x from 340 to 740.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "ui_world.h"

namespace platform {
namespace {

// Area covered by a draw list's quads (each two triangles, 0-1-2 and 0-2-3).
float Area(const UiDrawList& list) {
    // Half the absolute cross product of two sides, so the winding of the corners does not matter.
    // Overlapping quads count twice, which means a matching total rules out neither gaps nor
    // overlaps that cancel out.
    auto tri = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; };
    float area = 0;
    for (const UiQuad& q : list.Quads()) {
        area += tri(q.corners[0].position, q.corners[1].position, q.corners[2].position);
        area += tri(q.corners[0].position, q.corners[2].position, q.corners[3].position);
    }
    return area;
}

class ImageTest : public test::UiWorld {
protected:
    UiDrawList Draw() {
        UiDrawList list;
        canvas->CollectUi(list, input.ScreenSize());
        return list;
    }
};

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
};

// ImageTest already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add that base a second time.
class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledPartIsTheFillAmount) {
    const FillCase& c = GetParam();
    Image* image = Box("Bar", {0, 0}, {400, 200});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    // The radial cases need the sweep measured as if the rectangle were stretched to a square.
    // Here an eighth must cover 10000 of 80000, while a true 45 degree wedge from the middle of an
    // edge would cover 5000 or 15000.
    EXPECT_NEAR(Area(Draw()), 400 * 200 * c.amount, 1.0f);
    // The quads still cover the full corners, because the rounding comes from the texture's
    // transparency, so the expected area stays the same.
    image->SetCornerRadius(40);  // rounded corners are cut by the same fill
    EXPECT_NEAR(Area(Draw()), 400 * 200 * c.amount, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Fills, ImageFillTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.3f},
                                           FillCase{FillMethod::Horizontal, 1, 0.75f},
                                           FillCase{FillMethod::Vertical, 1, 0.5f},
                                           FillCase{FillMethod::Radial360, 0, 0.125f},
                                           FillCase{FillMethod::Radial360, 2, 0.5f},
                                           FillCase{FillMethod::Radial360, 3, 0.75f},
                                           FillCase{FillMethod::Radial360, 1, 1.0f},
                                           FillCase{FillMethod::Radial360, 0, 0.0f}));

TEST_F(ImageTest, HorizontalFillKeepsTheSideItStartsFrom) {
    Image* image = Box("Bar", {0, 0}, {400, 200});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    // A quarter of 400 is 100 pixels: up to x = 440 when filling from the left, and from x = 640
    // when origin 1 fills from the right.
    image->SetFillAmount(0.25f);
    UiDrawList fromLeft = Draw();
    for (const UiQuad& q : fromLeft.Quads())
        for (const UiVertex& v : q.corners) EXPECT_LE(v.position.x, 340 + 100 + 0.01f);
    image->SetFillOrigin(1);
    UiDrawList fromRight = Draw();
    for (const UiQuad& q : fromRight.Quads())
        for (const UiVertex& v : q.corners) EXPECT_GE(v.position.x, 740 - 100 - 0.01f);
}

TEST_F(ImageTest, RoundedCornersStayOneBatchInsideTheRectangle) {
    Image* image = Box("Card", {0, 0}, {400, 200});
    image->SetCornerRadius(300);  // more than half the height: clamped to 100
    UiDrawList list = Draw();
    EXPECT_NEAR(Area(list), 400 * 200, 0.5f);
    for (const UiQuad& q : list.Quads()) {
        EXPECT_EQ(q.texture, RoundedCornerTexture());
        for (const UiVertex& v : q.corners) {
            EXPECT_GE(v.position.x, 340 - 0.01f);
            EXPECT_LE(v.position.x, 740 + 0.01f);
        }
    }
    // One shared texture for corners and middle parts is what lets the whole card be drawn as a
    // single batch.
    EXPECT_EQ(list.Build().batches.size(), 1u);
    // The disc's corner texel is clear, its centre opaque.
    EXPECT_LT(RoundedCornerTexture()->GetPixel(0, 0).a, 0.01f);
    EXPECT_GT(RoundedCornerTexture()->GetPixel(32, 32).a, 0.99f);
}

TEST_F(ImageTest, SlicedSpriteKeepsItsBorders) {
    auto texture = std::make_shared<Texture2D>(64, 64, Color::White());
    Image* image = Box("Panel", {0, 0}, {600, 300});
    // The borders are 16 of 64 texels, so a corner piece ends at texture coordinate 16 / 64 =
    // 0.25. On screen the corners keep 16 pixels and the middle takes the rest, 600 - 32 = 568.
    image->SetSprite(Sprite{texture, {}, {16, 16, 16, 16}});
    image->SetType(ImageType::Sliced);
    UiDrawList list = Draw();
    ASSERT_EQ(list.QuadCount(), 9u);
    const UiQuad& corner = list.Quads()[0];  // lower left
    EXPECT_NEAR(corner.corners[2].position.x - corner.corners[0].position.x, 16, 0.01f);
    EXPECT_NEAR(corner.corners[2].uv.x, 0.25f, 1e-5f);
    // The nine pieces are listed from the lower left, so index 4 is the centre.
    const UiQuad& middle = list.Quads()[4];
    EXPECT_NEAR(middle.corners[2].position.x - middle.corners[0].position.x, 600 - 32, 0.01f);
    EXPECT_NEAR(Area(list), 600 * 300, 0.5f);

    image->SetType(ImageType::Simple);
    // Keeping the aspect fits the square sprite to the shorter side, 300, so it covers 300 * 300
    // rather than the full 600 * 300.
    image->SetPreserveAspect(true);
    list = Draw();
    ASSERT_EQ(list.QuadCount(), 1u);
    EXPECT_NEAR(Area(list), 300 * 300, 0.5f);  // square sprite in a wide rectangle
}

}  // namespace
}  // namespace platform
