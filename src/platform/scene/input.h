#pragma once
// What the player's fingers and mouse did this frame, plus the screen they did it on.
// Backends and tests feed raw events at any time; the World turns them into this frame's
// state at the start of each frame. Positions are screen pixels, origin bottom-left.
//
//   input.FeedTouch(0, TouchPhase::Began, {540, 300});
//   world.Step(1 / 60.f);                 // GetTouch(0).phase == Began
//   input.FeedTouch(0, TouchPhase::Moved, {560, 300});
//   world.Step(1 / 60.f);                 // Moved, deltaPosition (20, 0)
//
// A finger that goes down and up within one frame still shows Began for one frame and Ended
// on the next, and likewise a mouse click: no tap is lost to a slow frame.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
public:
    static constexpr int kMouseButtons = 3;

    // This frame's touches, in the order their fingers went down.
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return m_touches; }
    // The touch of `fingerId` this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const;

    // Held now / went down this frame / went up this frame. Buttons are 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetMouseButton(MouseButton b) const { return GetMouseButton(static_cast<int>(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return GetMouseButtonDown(static_cast<int>(b)); }
    bool GetMouseButtonUp(MouseButton b) const { return GetMouseButtonUp(static_cast<int>(b)); }
    Vec2 MousePosition() const { return m_mousePosition; }
    bool MousePresent() const { return m_mousePresent; }

    // Screen size in pixels and the area not covered by notches and rounded corners
    // (the whole screen unless a backend says otherwise).
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    Vec2 ScreenSize() const {
        return {static_cast<float>(m_screenWidth), static_cast<float>(m_screenHeight)};
    }
    Rect SafeArea() const;
    float Dpi() const { return m_dpi; }

    // Feeding, from backends and tests. Events queue up until the next frame begins.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    void FeedMouseButton(int button, bool down);
    void FeedMousePosition(Vec2 position);
    // Sizes of 0 or less are ignored (logged): a window being minimised reports them.
    void SetScreenSize(int width, int height);
    // An empty area restores the whole screen; the area is clipped to the screen.
    void SetSafeArea(Rect area);
    void SetDpi(float dpi) { m_dpi = dpi > 0.0f ? dpi : m_dpi; }
    // Ends every touch and releases every button (focus lost, app paused).
    void CancelAll();

    // Called by the World at the start of each frame.
    void BeginFrame();

private:
    enum class EventKind : uint8_t { Touch, MouseButton, MousePosition };
    struct Event {
        EventKind kind;
        int id;  // finger or button
        TouchPhase phase;
        bool down;
        Vec2 position;
    };
    struct FingerState {
        Touch touch;
        Vec2 framePosition;  // where it was when the frame began
    };

    bool ApplyTouch(const Event& e, std::vector<int>& edged);
    bool ApplyMouseButton(const Event& e, uint8_t& edged);

    std::vector<Event> m_pending;
    std::vector<Touch> m_touches;
    uint8_t m_mouseHeld = 0;
    uint8_t m_mouseDown = 0;
    uint8_t m_mouseUp = 0;
    Vec2 m_mousePosition;
    bool m_mousePresent = false;
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    Rect m_safeArea{};
    bool m_hasSafeArea = false;
    float m_dpi = 160.0f;
};

}  // namespace platform
