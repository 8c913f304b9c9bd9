#include <gtest/gtest.h>

#include "meta_room/visitors/visitor_bubble_view.h"
#include "platform/scene/world.h"

namespace skrivo {
namespace {

TEST(VisitorBubbleView, PopsUpHoldsAndShrinksWithinItsLifetime) {
    platform::World world;
    auto* bubble = world.CreateGameObject("Bubble")->AddComponent<VisitorBubbleView>();
    const platform::Transform& root = bubble->GetTransform();
    const float frame = 0.02f;
    bubble->Show(1.0f);
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 0.0f);
    world.StepFrames(5, frame);  // 0.1 s: half-way up, the straight way without a curve
    EXPECT_NEAR(root.GetLocalScale().x, 0.5f, 0.11f);
    world.StepFrames(20, frame);  // 0.5 s: held
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 1.0f);
    world.StepFrames(27, frame);  // past 1 s: gone
    EXPECT_FLOAT_EQ(root.GetLocalScale().x, 0.0f);
}

}  // namespace
}  // namespace skrivo
