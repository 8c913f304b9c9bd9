#pragma once
// A surface of interface elements drawn over the 3D scene. A root canvas (no canvas above
// it) covers the screen: its rectangle is the screen divided by the scale factor of its
// CanvasScaler, and it places its object so that world units below it are screen pixels.
// A canvas under another canvas is an ordinary element of it, unless it overrides sorting:
// then it draws its own part of the tree at its own sorting order.
//
// Drawing order: canvases by sorting order, then by creation; inside a canvas, the tree in
// hierarchy order (parents before children, earlier siblings first, so later siblings draw
// on top). Pointer hit-testing follows the same order: what is drawn last is hit first.

#include <span>
#include <string_view>
#include <utility>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/ui_draw_source.h"
#include "platform/scene/ref.h"

namespace platform {

template <typename T>
class FieldList;
class Graphic;
class RectTransform;
class World;

// One element that a pointer ray cast found.
struct UiHit {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
};

// The state that canvas groups and masks hand down the tree.
struct UiInherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen pixels
};

class Canvas : public UiDrawSource {
public:
    static void Describe(FieldList<Canvas>& fields);
    Canvas();

    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool GetOverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    // A canvas that does not take part in pointer hit-testing (a purely decorative layer).
    bool IsRaycastEnabled() const { return m_raycastEnabled; }
    void SetRaycastEnabled(bool enabled) { m_raycastEnabled = enabled; }

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // Root canvases and nested ones that override sorting draw their own part of the tree.
    bool DrawsItself() const { return IsRootCanvas() || m_overrideSorting; }
    // The root's order for nested canvases that do not override it.
    int EffectiveSortingOrder() const;
    int UiSortOrder() const override { return EffectiveSortingOrder(); }
    uint64_t CreationSequence() const { return m_sequence; }

    // Screen pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float ScaleFactor() const;
    // The screen the layout is made for, in pixels (the World's Input screen).
    Vec2 ScreenSize() const;
    // The root canvas rectangle in canvas units.
    Vec2 Size() const;

    // Lays out the whole tree of this canvas's root now.
    void UpdateLayout();
    // Lays out every root canvas of the world now.
    static void ForceUpdateCanvases(World& world);

    void CollectUi(UiDrawList& list, Vec2 targetSize) override;
    // Appends the raycast targets under the screen point, in drawing order (the last one is
    // the topmost). Nothing for a canvas that does not draw itself or has ray casts off.
    void Raycast(Vec2 screenPoint, std::vector<UiHit>& hits) const;

    // The state the canvas groups and masks above `object` (not on it) hand down to it.
    static UiInherited InheritedAt(const GameObject& object);
    // `state` after the canvas groups and masks of `object` itself.
    static UiInherited Apply(const GameObject& object, UiInherited state);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlaceRoot();
    void LayoutNode(GameObject& object, const Rect& parentRect);

    Ref<RectTransform> m_element;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    bool m_raycastEnabled = true;
    uint64_t m_sequence;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
std::span<const std::pair<std::string_view, CanvasScaleMode>> EnumEntries(CanvasScaleMode);
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
std::span<const std::pair<std::string_view, ScreenMatchMode>> EnumEntries(ScreenMatchMode);

// How a root canvas turns screen pixels into canvas units. The default scales a 1080 x 1920
// portrait reference with the screen in Expand mode: the whole reference rectangle always
// fits, and the longer side gains room (a tall phone gets a canvas 1080 wide and taller than
// 1920), so layouts made for the reference never lose their edges. MatchWidthOrHeight with
// a match of 0 (width) to 1 (height) blends the two ratios logarithmically instead.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};
    static void Describe(FieldList<CanvasScaler>& fields);

    CanvasScaleMode GetScaleMode() const { return m_uiScaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_uiScaleMode = mode; }
    Vec2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_screenMatchMode = mode; }
    float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { m_matchWidthOrHeight = Clamp01(match); }
    // The factor of ConstantPixelSize mode.
    float GetScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }

    // Screen pixels per canvas unit for a screen of this size.
    float ComputeScaleFactor(Vec2 screenSize) const;

private:
    CanvasScaleMode m_uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 m_referenceResolution = kReferenceResolution;
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::Expand;
    float m_matchWidthOrHeight = 0.5f;
    float m_scaleFactor = 1.0f;
};

}  // namespace platform
