// Mask baking on a small headless scene: a flat part seen square-on by an orthographic
// baking camera, 32 x 32 screen pixels onto a 32 x 32 mask.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

#include "colouring/bake_material.h"
#include "colouring/coloring_part.h"
#include "colouring/colouring_components.h"
#include "platform/core/container.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_components.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace skrivo {
namespace {

// Builds a small world with a camera and one flat part, bakes a mask for that part, and reads the
// result back from the mask texture, the baker and the part. A test calls Make, then Baker, then
// CreateMask, and looks at the samples and part lists after that. View, screen and mask match in
// size, so one pixel stands for one texel and the expected ranges can be worked out by hand.
// GoogleTest builds a new fixture for each test, so no paint carries over.
constexpr int Size = 32;

// One square filling the view, or a large block and a small island apart from it that no
// seed falls on.
const char* const OneSquare = R"([{"m_points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}])";
// The view maps -1 to 1 onto 32 pixels, so 0.6 lands at 25.6 and 0.8 at 28.8. The centres of
// columns 26 to 28 therefore miss both shapes, and the island is seen only in columns 29 to 31 of
// rows 0 to 5.
const char* const TwoIslands =
    R"([{"m_points": [[-1, -1], [0.6, -1], [0.6, 1], [-1, 1]]}, {"m_points": [[0.8, -1], [1, -1], [1, -0.6], [0.8, -0.6]]}])";

struct BakeFixture : ::testing::Test {
    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
    platform::Camera* camera = nullptr;
    std::shared_ptr<platform::Texture2D> mask =
        std::make_shared<platform::Texture2D>(Size, Size, platform::Color::White());

    BakeFixture() {
        platform::RegisterRenderComponents(registry);
        platform::RegisterPhysicsComponents(registry);
        RegisterColouringComponents(registry);
        world.GetInput().SetScreenSize(Size, Size);
        platform::GameObject* cam = world.CreateGameObject("BakeCamera");
        cam->GetTransform().SetPosition({0, 0, -5});
        camera = cam->AddComponent<platform::Camera>();
        camera->SetOrthographic(true);
        // The size is half the view's height. With the square screen set above, the view spans -1
        // to 1 both ways and a pixel covers 2 / 32 = 0.0625 units.
        camera->SetOrthographicSize(1.0f);
    }

    // Both arguments are spliced into the JSON unescaped: polygons must be a JSON array, and
    // collider the name of a component type known to the registry.
    platform::GameObject* Make(const std::string& polygons, const std::string& collider = "MeshCollider") {
        const std::string text = R"({"objects": [{"id": "root", "name": "Part", "components": [
            {"type": "ColoringPartMesh", "m_polygons": )" +
                                 polygons + R"(}, {"type": "MeshFilter"}, {"type": "MeshRenderer"},
            {"type": ")" + collider +
                                 R"("}, {"type": "ColoringPart"}]}]})";
        auto source = platform::Template::Parse(text, "part.json");
        EXPECT_TRUE(source);
        platform::TemplateInstantiator instantiator(registry);
        platform::GameObject* part = instantiator.Instantiate(*source, world, container);
        auto material = std::make_shared<platform::Material>("ColoringPart");
        material->SetMainTexture(std::make_shared<platform::Texture2D>(Size, Size, platform::Color::White()));
        part->GetComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
        world.Step(1.0f / 60.0f);
        return part;
    }

    // Leaves CreateMask to the caller, so that a test can still set a mask path first.
    BakeMaterial* Baker(platform::GameObject* part, BakeMaterial::MaskType type, int parts) {
        auto* bake = part->AddComponent<BakeMaterial>();
        bake->Setup(camera, mask, part->GetComponent<platform::MeshRenderer>());
        bake->SetMaskType(type);
        bake->SetPartsCount(parts);
        return bake;
    }

    static std::set<std::pair<int, int>> Unique(const std::vector<BakeMaterial::UV>& texels) {
        std::set<std::pair<int, int>> out;
        for (const auto& uv : texels) out.insert({uv.X, uv.Y});
        return out;
    }
};

// A grey of k / (parts - 1) would be 0 / 0 for a single part; this pins the result to black. The
// 1024 different texels show that no pixel of the view was missed.
TEST_F(BakeFixture, OnePartPaintsEverySeenTexelBlackWithOnePoint) {
    platform::GameObject* part = Make(OneSquare);
    BakeMaterial* bake = Baker(part, BakeMaterial::MaskType::Horizontal, 1);
    ASSERT_TRUE(bake->CreateMask());
    EXPECT_EQ(Unique(bake->Samples()).size(), static_cast<size_t>(Size * Size));
    for (const auto& uv : bake->Samples())
        EXPECT_EQ(mask->GetPixel32(uv.X, uv.Y), (platform::Color32{0, 0, 0, 255}));
    const auto* coloring = part->GetComponent<ColoringPart>();
    ASSERT_EQ(coloring->PointsPositions().size(), 1u);
    EXPECT_EQ(coloring->PointsPositions()[0]->GetGameObject()->GetName(), "part_0");
    EXPECT_EQ(coloring->MaskParts(), 1);
}

TEST_F(BakeFixture, FiveHorizontalBlocksFillRowsOfTwoTwoAndOne) {
    platform::GameObject* part = Make(OneSquare);
    BakeMaterial* bake = Baker(part, BakeMaterial::MaskType::HorizontalBlocks, 5);
    ASSERT_TRUE(bake->CreateMask());
    // Rows from the bottom (Y), columns across (X); the last row is one wide cell.
    auto within = [](const std::vector<BakeMaterial::UV>& texels, int x0, int x1, int y0, int y1) {
        for (const auto& uv : texels)
            if (uv.X < x0 || uv.X > x1 || uv.Y < y0 || uv.Y > y1) return false;
        // An empty list would pass the loop unchecked, so it counts as a failure.
        return !texels.empty();
    };
    const auto& parts = bake->LastParts();
    // Three rows share 32 texels, 10.67 each. Texel 10 has its centre at 10.5 and stays in the
    // first row; texel 20, at 20.5, is still below 21.33 and closes the second, which leaves 11
    // rows for the wide cell.
    EXPECT_TRUE(within(parts.at(0), 0, 15, 0, 10));
    EXPECT_TRUE(within(parts.at(1), 16, 31, 0, 10));
    EXPECT_TRUE(within(parts.at(2), 0, 15, 11, 20));
    EXPECT_TRUE(within(parts.at(3), 16, 31, 11, 20));
    EXPECT_TRUE(within(parts.at(4), 0, 31, 21, 31));
    EXPECT_EQ(Unique(parts.at(4)).size(), static_cast<size_t>(Size * 11));
    EXPECT_EQ(part->GetComponent<ColoringPart>()->PointsPositions().size(), 5u);
    // Mask part k is the grey k / 4.
    const auto& first = parts.at(2).front();
    // Part 2 of 5 is 2 / 4 = 0.5, and 127.5 is stored as 128.
    EXPECT_EQ(mask->GetPixel32(first.X, first.Y).r, 128);
    // Row 2 with two cells to a row would give 2 * 2 + 1 = 5 here, one past the last part; the
    // lone wide cell has to answer 4.
    EXPECT_EQ(BakeMaterial::PartOf(BakeMaterial::MaskType::HorizontalBlocks, 5, 0.9f, 0.9f), 4);
    EXPECT_EQ(BakeMaterial::PartOf(BakeMaterial::MaskType::VerticalBlocks, 5, 0.9f, 0.9f), 4);
    EXPECT_EQ(BakeMaterial::PartOf(BakeMaterial::MaskType::Horizontal, 4, 0.5f, 0.0f), 1);
    EXPECT_EQ(BakeMaterial::PartOf(BakeMaterial::MaskType::Vertical, 4, 0.0f, 0.51f), 2);
}

TEST_F(BakeFixture, AHitWithoutAMeshColliderStopsWithoutWritingAnything) {
    platform::GameObject* part = Make(OneSquare, "BoxCollider");
    // The box covers the whole view, so the bake fails over the kind of collider and not because
    // nothing was hit.
    part->GetComponent<platform::BoxCollider>()->SetSize({2, 2, 0.1f});
    world.Step(1.0f / 60.0f);
    BakeMaterial* bake = Baker(part, BakeMaterial::MaskType::Horizontal, 3);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skrivo_bake_not_written.png";
    // A file left by an earlier run would make the existence check below fail.
    std::filesystem::remove(file);
    bake->SetMaskPath(file);
    EXPECT_FALSE(bake->CreateMask());
    EXPECT_FALSE(std::filesystem::exists(file));
    for (const platform::Color32& c : mask->GetPixels32())
        ASSERT_EQ(c, (platform::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(part->GetComponent<ColoringPart>()->PointsPositions().empty());
}

TEST_F(BakeFixture, SectorsGiveEverySampledTexelToExactlyOneMaskPartAcrossIslands) {
    platform::GameObject* part = Make(TwoIslands);
    BakeMaterial* bake = Baker(part, BakeMaterial::MaskType::Sectors, 2);
    ASSERT_TRUE(bake->CreateMask());
    const auto sampled = Unique(bake->Samples());
    std::set<std::pair<int, int>> assigned;
    size_t total = 0;
    for (const auto& [k, texels] : bake->LastParts()) {
        EXPECT_FALSE(texels.empty()) << "mask part " << k;
        total += texels.size();
        for (const auto& uv : texels) assigned.insert({uv.X, uv.Y});
    }
    // The two checks work together: a texel held by two parts would raise the total above the
    // number of distinct samples, and a forgotten one would be missing from the set.
    EXPECT_EQ(total, sampled.size());  // no texel twice
    EXPECT_EQ(assigned, sampled);      // none left out, the far island included
}

}  // namespace
}  // namespace skrivo
