#pragma once
// A headless world with one screen canvas, and short ways to hang elements on it and to
// tap them with a scripted finger.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::test {

class UiWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    World world;
    Input& input = world.GetInput();
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;

    void SetUp() override { MakeCanvas(1080, 1920); }

    void MakeCanvas(int width, int height) {
        input.SetScreenSize(width, height);
        GameObject* root = world.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
    }

    UiSystem& Ui() { return UiSystem::Of(world); }

    // An element under `parent` (the canvas when null) with the given placement.
    RectTransform* Element(const std::string& name, Transform* parent = nullptr, Vec2 anchorMin = {0.5f, 0.5f},
                           Vec2 anchorMax = {0.5f, 0.5f}, Vec2 size = {100, 100}, Vec2 position = {0, 0},
                           Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* o = world.CreateGameObject(name, parent != nullptr ? parent : &canvas->GetTransform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetPivot(pivot);
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // A plain-colour image that catches the pointer, `size` units centred at `position`.
    Image* Box(const std::string& name, Vec2 position, Vec2 size = {200, 200}, Transform* parent = nullptr) {
        RectTransform* rect = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        return rect->GetGameObject()->AddComponent<Image>();
    }

    void Layout() { Canvas::ForceUpdateCanvases(world); }
    void Frame() { world.Step(kFrame); }

    // Screen pixels of a point given in canvas units from the canvas centre.
    Vec2 Screen(Vec2 canvasPoint) {
        Vec3 p = canvas->GetTransform().TransformPoint({canvasPoint.x, canvasPoint.y, 0});
        return {p.x, p.y};
    }

    void Down(Vec2 screen, int finger = 0) {
        input.FeedTouch(finger, TouchPhase::Began, screen);
        Frame();
    }
    void MoveTo(Vec2 screen, int finger = 0) {
        input.FeedTouch(finger, TouchPhase::Moved, screen);
        Frame();
    }
    void Up(Vec2 screen, int finger = 0) {
        input.FeedTouch(finger, TouchPhase::Ended, screen);
        Frame();
    }
    void Tap(Vec2 screen, int finger = 0) {
        Down(screen, finger);
        Up(screen, finger);
    }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace platform::test
