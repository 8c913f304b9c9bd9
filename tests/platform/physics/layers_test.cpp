/*
 * Checks how layer names, layer numbers and mask bits map onto each other, and how the collision
 * matrix switches a pair of layers off and on again. Bad input must give a fixed answer (-1, an
 * empty name or false), and an unknown name in GetMask or an out-of-range pair must also log an
 * error.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/layers.h"

namespace platform {
namespace {

TEST(LayerMaskTest, NamesAndIndicesRoundTrip) {
    struct Case {
        const char* name;
        int layer;
    };
    for (Case c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"Pencil", 6}, Case{"Obstacle", 7},
                   Case{"PencilCase", 8}, Case{"UI3D", 10}}) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("pencil"), -1);  // names are case-sensitive
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
}

TEST(LayerMaskTest, GetMaskLeavesOutUnknownNamesWithAnError) {
    LogCapture log;
    LayerMask mask = LayerMask::GetMask({"Pencil", "Nope", "Obstacle"});
    // Layers 6 and 7 give 64 + 128 = 192; the unknown name adds no bit.
    EXPECT_EQ(mask.value, (1u << 6) | (1u << 7));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "\"Nope\""));
    EXPECT_FALSE(LayerMask::DefaultRaycastLayers().Contains(Layers::IgnoreRaycast));
    EXPECT_TRUE(LayerMask::DefaultRaycastLayers().Contains(Layers::Default));
    // -1 is also what NameToLayer returns for an unknown name, so a failed lookup passed on here
    // matches no layer.
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_FALSE(mask.Contains(40));
}

TEST(LayerCollisionMatrixTest, IgnoringIsSymmetricAndReversible) {
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.CanCollide(Layers::Pencil, Layers::Obstacle));
    matrix.IgnoreLayerCollision(Layers::Pencil, Layers::Obstacle);
    EXPECT_TRUE(matrix.GetIgnoreLayerCollision(Layers::Obstacle, Layers::Pencil));
    EXPECT_TRUE(matrix.CanCollide(Layers::Pencil, Layers::Pencil));
    matrix.IgnoreLayerCollision(Layers::Obstacle, Layers::Pencil, false);
    EXPECT_TRUE(matrix.CanCollide(Layers::Pencil, Layers::Obstacle));

    LogCapture log;
    // 32 is one past the last layer, so the pair is refused with a single error.
    matrix.IgnoreLayerCollision(3, 32);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(matrix.GetIgnoreLayerCollision(3, 32));
}

}  // namespace
}  // namespace platform
