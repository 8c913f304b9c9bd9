// The shapes made in code for the obstacles: the cactus's stages grow as their blend shape
// says, and each holds everything grown before it.

#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "runner/obstacles/cactus_mesh.h"

namespace skrivo {
namespace {

TEST(CactusMesh, EachStageGrowsItsNewPartFromABud) {
    size_t previousVertices = 0;
    for (int stage = 0; stage < CactusStageCount; ++stage) {
        SCOPED_TRACE(stage);
        auto mesh = CactusStageMesh(stage);
        std::string error;
        ASSERT_TRUE(mesh->Validate(&error)) << error;
        ASSERT_EQ(mesh->BlendShapeCount(), 1);
        EXPECT_EQ(mesh->GetBlendShape(0).name, "Grow");
        EXPECT_GT(mesh->VertexCount(), previousVertices);
        previousVertices = mesh->VertexCount();

        platform::Mesh grown;
        const float full[] = {100.0f};
        platform::Mesh::ApplyBlendShapes(*mesh, full, grown);
        grown.RecalculateBounds();
        const platform::Bounds bud = mesh->GetBounds(), plant = grown.GetBounds();
        EXPECT_GT(plant.Size().y, 1.2f);  // the full column
        EXPECT_GE(plant.Size().x, bud.Size().x);
        if (stage == 0) {
            EXPECT_LT(bud.Size().y, 0.5f);  // a bud in the soil
        } else {
            EXPECT_GT(bud.Size().y, 1.2f);  // the column is already grown
        }
        EXPECT_EQ(mesh->GetTriangles(1).empty(), stage < 2);  // the flower comes last
    }
}

}  // namespace
}  // namespace skrivo
