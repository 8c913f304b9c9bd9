/*
 * Checks that input fed between frames turns into a steady per-frame picture of touches and mouse
 * buttons, and that screen settings are validated. The Feed calls only collect events; the next
 * world step makes them visible to the getters. Most tests therefore feed, call Frame and then
 * read, and short-lived states such as Ended or button-up last for exactly one frame.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

class InputTest : public ::testing::Test {
protected:
    World world;
    // Refers into world, so it must be declared after it.
    Input& input = world.GetInput();
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    input.FeedTouch(3, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.FeedTouch(3, TouchPhase::Moved, {110, 200});
    // Two moves in one frame are merged: the last position wins, and the delta runs from the
    // previous frame's (100, 200) to (130, 190), giving (30, -10).
    input.FeedTouch(3, TouchPhase::Moved, {130, 190});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{130, 190}));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{30, -10}));

    input.FeedTouch(3, TouchPhase::Ended, {130, 190});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch was readable for one frame and is now removed.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.FindTouch(3), nullptr);
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    input.FeedTouch(0, TouchPhase::Began, {10, 10});
    // Press and release arrive before the same frame. They are spread over two frames, so code
    // that polls once per frame sees both.
    input.FeedTouch(0, TouchPhase::Ended, {10, 10});
    input.FeedMouseButton(0, true);
    input.FeedMouseButton(0, false);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, SeveralFingersKeepTheirOrder) {
    input.FeedTouch(5, TouchPhase::Began, {1, 1});
    input.FeedTouch(2, TouchPhase::Began, {2, 2});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Touches are listed in the order they went down, not by finger id.
    EXPECT_EQ(input.GetTouch(0).fingerId, 5);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    input.FeedTouch(5, TouchPhase::Canceled, {1, 1});
    Frame();
    EXPECT_EQ(input.FindTouch(5)->phase, TouchPhase::Canceled);
    EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Stationary);
    input.FeedTouch(7, TouchPhase::Moved, {0, 0});  // never went down: ignored
    Frame();
    // Finger 5 dropped out after its canceled frame and finger 7 was never accepted, so finger 2
    // is left.
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    input.FeedMousePosition({300, 400});
    input.FeedMouseButton(1, true);
    Frame();
    EXPECT_EQ(input.MousePosition(), (Vec2{300, 400}));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    Frame();
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    // Asking about a button that was never pressed simply reads false; feeding one out of range,
    // as below, logs a warning.
    EXPECT_FALSE(input.GetMouseButton(7));

    LogCapture capture;
    input.FeedMouseButton(9, true);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST_F(InputTest, CancelAllEndsTouchesAndReleasesButtons) {
    input.FeedTouch(1, TouchPhase::Began, {5, 5});
    input.FeedMouseButton(0, true);
    Frame();
    // Takes effect like fed input: the next frame shows the touch as canceled and the button as
    // released.
    input.CancelAll();
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, ScreenAndSafeArea) {
    EXPECT_EQ(input.SafeArea(), (Rect{0, 0, 1080, 1920}));
    input.SetScreenSize(720, 1280);
    input.SetSafeArea({0, 50, 720, 2000});
    // The area starts at y = 50 on a screen 1280 high, so its height of 2000 is cut to 1280 - 50 =
    // 1230.
    EXPECT_EQ(input.SafeArea(), (Rect{0, 50, 720, 1230})) << "clipped to the screen";
    // An empty rectangle brings back the whole screen.
    input.SetSafeArea({});
    EXPECT_EQ(input.SafeArea(), (Rect{0, 0, 720, 1280}));

    LogCapture capture;
    // A zero width is refused as a whole, so the old size stays in force.
    input.SetScreenSize(0, 100);
    EXPECT_EQ(input.ScreenWidth(), 720);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace platform
