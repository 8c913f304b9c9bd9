// The browser's touches and mouse as the game sees them: CSS pixels of the displayed canvas
// become drawing-buffer pixels from the bottom-left, fingers get the small ids phones give.

#include "platform/backends/web/web_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class WebInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 390x844 phone page drawn at 2 pixels per CSS pixel.
        translator.SetSizes(390, 844, 780, 1688);
        input.SetScreenSize(780, 1688);
    }
    const Touch* Finger(int id) {
        input.BeginFrame();
        return input.FindTouch(id);
    }
    WebInputTranslator translator;
    Input input;
};

TEST_F(WebInputTest, CssPixelsBecomeDrawingBufferPixelsFromTheBottomLeft) {
    struct Case {
        double cssX, cssY;
        Vec2 pixels;
    };
    const Case cases[] = {
        {0, 0, {0, 1688}}, {390, 844, {780, 0}}, {195, 211, {390, 1266}}, {10.5, 800, {21, 88}}};
    for (const Case& c : cases) {
        Vec2 p = translator.ToDrawable(c.cssX, c.cssY);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.cssX << "," << c.cssY;
        EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.cssX << "," << c.cssY;
    }
    // A canvas whose buffer is capped below the device's ratio scales by the buffer, not the device.
    translator.SetSizes(390, 844, 390, 844);
    EXPECT_FLOAT_EQ(translator.ToDrawable(100, 44).y, 800.0f);
}

TEST_F(WebInputTest, FingersTakeTheLowestFreeIdAndEndWhereTheyWereLifted) {
    translator.TouchBegan(1041, 100, 400, input);
    translator.TouchBegan(1042, 300, 400, input);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(input.TouchCount(), 2);
    translator.TouchMoved(1041, 120, 420, input);
    const Touch* moved = Finger(0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved->position.x, 240.0f);
    EXPECT_FLOAT_EQ(moved->deltaPosition.y, -40.0f);

    translator.TouchEnded(1041, 130, 430, input);
    const Touch* lifted = Finger(0);
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->phase, TouchPhase::Ended);
    input.BeginFrame();
    translator.TouchBegan(1043, 50, 50, input);  // the freed id 0 is taken again
    const Touch* again = Finger(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->phase, TouchPhase::Began);
    EXPECT_EQ(translator.ActiveFingers(), 2);

    // A touch the translator never saw begin (it started outside the canvas) is ignored.
    translator.TouchMoved(7, 10, 10, input);
    translator.TouchEnded(7, 10, 10, input);
    EXPECT_EQ(translator.ActiveFingers(), 2);
}

TEST_F(WebInputTest, TheLeftButtonIsAFingerAndTheDomButtonNumbersAreMapped) {
    translator.MouseButton(2, true, 10, 10, input);  // DOM right button
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_EQ(input.TouchCount(), 0);
    translator.MouseButton(1, true, 10, 10, input);  // DOM middle button
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Middle));

    translator.MouseButton(0, true, 195, 422, input);
    translator.MouseMoved(200, 422, input);
    const Touch* drag = Finger(0);
    ASSERT_NE(drag, nullptr);
    EXPECT_FLOAT_EQ(drag->position.x, 400.0f);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
    translator.MouseButton(0, false, 210, 422, input);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(translator.ActiveFingers(), 0);
}

TEST_F(WebInputTest, CancellingLetsGoOfEveryFingerAndButton) {
    translator.TouchBegan(1, 10, 10, input);
    translator.MouseButton(0, true, 20, 20, input);
    EXPECT_EQ(translator.ActiveFingers(), 2);
    translator.CancelAll(input);
    EXPECT_EQ(translator.ActiveFingers(), 0);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    // Fingers that go on after the cancel are strangers now.
    translator.TouchMoved(1, 30, 30, input);
    translator.TouchBegan(2, 40, 40, input);
    const Touch* fresh = Finger(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->phase, TouchPhase::Began);
    EXPECT_EQ(input.TouchCount(), 1);
}

}  // namespace
}  // namespace platform
