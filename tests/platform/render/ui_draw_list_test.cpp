/*
 * Checks how a UiDrawList turns added quads into batches: quads are ordered by layer, neighbours
 * with the same state are merged, and quads that cannot show are dropped. The tests add
 * rectangles, call Build and look at the resulting geometry.
 */
#include <gtest/gtest.h>

#include "platform/render/ui_draw_list.h"

namespace platform {
namespace {

TEST(UiDrawList, LayersOrderTheQuadsAndNeighboursShareABatch) {
    auto a = std::make_shared<Texture2D>(2, 2), b = std::make_shared<Texture2D>(2, 2);
    UiDrawList list;
    // The adds alternate between textures and layers, so two batches can come out only if sorting
    // by layer happens before merging.
    list.AddRect({0, 0, 10, 10}, Color::White(), a, {0, 0, 1, 1}, 1);
    list.AddRect({0, 0, 10, 10}, Color::White(), b, {0, 0, 1, 1}, 0);
    list.AddRect({5, 0, 10, 10}, Color::White(), a, {0, 0, 1, 1}, 1);
    list.AddRect({5, 5, 10, 10}, Color::White(), b, {0, 0, 1, 1}, 0);
    UiGeometry g = list.Build();
    ASSERT_EQ(g.batches.size(), 2u);
    EXPECT_EQ(g.batches[0].texture, b);
    EXPECT_EQ(g.batches[0].indexCount, 12u);
    EXPECT_EQ(g.batches[1].texture, a);
    EXPECT_EQ(g.vertices.size(), 16u);
    // Within a layer the order of adding is kept.
    EXPECT_FLOAT_EQ(g.vertices[g.indices[g.batches[1].indexStart + 6]].position.x, 5.0f);
}

TEST(UiDrawList, DifferentClipsOrInterleavedTexturesSplitBatches) {
    auto a = std::make_shared<Texture2D>(2, 2), b = std::make_shared<Texture2D>(2, 2);
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, Color::White(), a);
    list.AddRect({0, 0, 10, 10}, Color::White(), b);
    // Same texture as the first quad, but b lies between them in draw order, so the two cannot
    // merge. The next quad differs from this one only in its clip.
    list.AddRect({0, 0, 10, 10}, Color::White(), a);
    list.AddRect({0, 0, 10, 10}, Color::White(), a, {0, 0, 1, 1}, 0, Rect{0, 0, 5, 5});
    EXPECT_EQ(list.Build().batches.size(), 4u);
}

TEST(UiDrawList, QuadsThatCannotShowAreLeftOut) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, Color(1, 1, 1, 0));  // transparent
    list.AddRect({0, 0, 10, 10}, Color::White(), nullptr, {0, 0, 1, 1}, 0,
                 Rect{20, 20, 5, 5});                                                          // clipped away
    list.AddRect({0, 0, 10, 10}, Color::White(), nullptr, {0, 0, 1, 1}, 0, Rect{0, 0, 0, 5});  // empty clip
    EXPECT_TRUE(list.Build().batches.empty());
    auto custom = std::make_shared<Material>("UI");
    UiQuad q;
    q.material = custom;  // a custom material may draw where alpha is zero
    list.AddQuad(q);
    // The list still received the three quads above, so the one batch comes from the custom quad.
    EXPECT_EQ(list.Build().batches.size(), 1u);
}

}  // namespace
}  // namespace platform
