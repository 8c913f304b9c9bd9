#pragma once
// The interface's share of the frame: at the start of every frame it lays out the canvases
// and turns this frame's touches into pointer events for the elements under them (press,
// release, click, enter/exit, drag); at any time it answers whether a point or a finger is
// over the interface, so that the game's own input can leave such touches alone.
//
//   if (!UiSystem::Of(world).IsPointerOverUI(touch.fingerId)) Steer(touch);
//
// A finger counts as over the interface while the topmost raycast target under it belongs
// to a canvas, while an overlay (the debug console) holds it, and for the whole frame in
// which the interface received its press or its release, so a button that hides its panel
// when clicked still keeps that tap from the game.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"

namespace platform {

// Something drawn over the canvases that takes the pointer where it shows (the debug console).
class IUiPointerOverlay {
public:
    virtual ~IUiPointerOverlay() = default;
    virtual bool ContainsPointer(Vec2 screenPoint) const = 0;
};

class UiSystem : public IWorldSystem {
public:
    // Runs before other systems' frame-begin work, so game systems see this frame's clicks.
    static constexpr int kSystemOrder = -100;
    static constexpr float kDefaultDragThreshold = 10.0f;

    // The World's interface system, added on first use (every Canvas asks for it).
    static UiSystem& Of(World& world);

    // Canvases that draw themselves, in drawing order. Canvases register as they are enabled.
    std::vector<Canvas*> DrawingCanvases() const;
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);

    // Every raycast target under the point, topmost first.
    std::vector<UiHit> RaycastAll(Vec2 screenPoint) const;
    // The topmost one's object, or nullptr.
    GameObject* RaycastTop(Vec2 screenPoint) const;

    bool IsPointerOverUI(Vec2 screenPoint) const;
    bool IsPointerOverUI(int fingerId) const;
    // Any of this frame's touches, or the mouse where it is.
    bool IsPointerOverUI() const;

    // Not owned; an overlay removes itself before it goes.
    void AddOverlay(IUiPointerOverlay* overlay);
    void RemoveOverlay(IUiPointerOverlay* overlay);

    // Screen pixels a finger must move before a drag starts.
    float GetDragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels > 0 ? pixels : 0; }

    void OnFrameBegin(World& world) override;
    // The interface is laid out again at the end of every frame, drawn or not: a frame leaves
    // the same layout behind (for the next frame's touches and for whatever reads a position)
    // in a window, in a screenshot and headless.
    void OnDraw(World& world) override;

private:
    void LayOutCanvases();

    struct Finger {
        PointerEventData data;
        Ref<GameObject> press;  // receives down and up
        Ref<GameObject> click;  // receives the click when the finger is released over it
        Ref<GameObject> drag;
        Ref<GameObject> hover;
        bool clickEligible = false;
        bool captured = false;  // an overlay holds the finger
        bool seen = false;
    };

    void Press(Finger& finger);
    void Move(Finger& finger, bool moved);
    void Release(Finger& finger, bool canceled);
    void UpdateHover(Finger& finger, GameObject* top);
    bool OverlayAt(Vec2 screenPoint) const;

    std::vector<Canvas*> m_canvases;
    std::vector<IUiPointerOverlay*> m_overlays;
    std::map<int, Finger> m_fingers;
    std::set<int> m_handledThisFrame;
    float m_dragThreshold = kDefaultDragThreshold;
};

}  // namespace platform
