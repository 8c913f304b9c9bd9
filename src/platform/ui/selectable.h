#pragma once
// Base of the controls (buttons, toggles, sliders): whether the player may use them, and
// how they look while normal, pressed or disabled. The look is a tint of the target graphic
// (faded over a short time) or a swap of its sprite. A control is interactable when its own
// flag is set and no canvas group above it forbids interaction; a non-interactable control
// still catches the pointer (it is part of the interface) but does nothing.

#include <span>
#include <string_view>
#include <utility>
#include <optional>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/sprite.h"

namespace platform {

template <typename T>
class FieldList;
class Graphic;

enum class SelectionTransition { None, ColorTint, SpriteSwap };
std::span<const std::pair<std::string_view, SelectionTransition>> EnumEntries(SelectionTransition);

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of real time
    static void Describe(FieldList<ColorBlock>& fields);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Pressed, Disabled };
    static void Describe(FieldList<Selectable>& fields);

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    // The own flag, the canvas groups above, and the component being active and enabled.
    bool IsInteractable() const;

    SelectionTransition GetTransition() const { return m_transition; }
    void SetTransition(SelectionTransition transition) { m_transition = transition; }
    // The graphic whose look changes; the first graphic on the object unless set.
    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    // Sprites for SpriteSwap; an unset one keeps the image's own sprite.
    void SetPressedSprite(Sprite sprite) { m_pressedSprite = std::move(sprite); }
    void SetDisabledSprite(Sprite sprite) { m_disabledSprite = std::move(sprite); }

    State CurrentState() const;
    // A finger that went down on the control is still down and over it.
    bool IsPressed() const { return m_pointerDown && m_pointerInside; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void Inject(Container& container) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the state's look; at once, or fading when `animate`.
    void ApplyLook(bool animate);

private:
    bool m_interactable = true;
    SelectionTransition m_transition = SelectionTransition::ColorTint;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    AssetRef m_pressedSpriteKey;
    AssetRef m_disabledSpriteKey;
    Sprite m_pressedSprite;
    Sprite m_disabledSprite;

    bool m_pointerDown = false;
    bool m_pointerInside = false;
    std::optional<State> m_shownState;
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    float m_fadeElapsed = 0;
};

}  // namespace platform
