/*
 * Pointer events only set flags; the look is derived from them each frame. Update calls ApplyLook,
 * which compares CurrentState with the state last shown, starts a new fade or sprite swap when
 * they differ, and otherwise advances the running fade. Clearing the shown state makes the next
 * ApplyLook start over, which is how a new target graphic or a re-enabled control gets its look.
 */
#include "platform/ui/selectable.h"

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_resources.h"

namespace platform {

void Selectable::Awake() {
    if (GetComponent<RectTransform>() == nullptr) GetGameObject()->AddComponent<RectTransform>();
    // A graphic that is already set is kept.
    if (!m_targetGraphic) m_targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::Inject(Container& container) {
    auto resources = container.TryResolve<UiResources>();
    auto resolve = [&](const AssetRef& key, Sprite& into) {
        // An unset key is no error and leaves the sprite as it is. A set key that cannot be found,
        // also because no resources are registered, is logged and leaves it too.
        if (!key.IsSet()) return;
        const Sprite* sprite = resources ? resources->FindSprite(key.key) : nullptr;
        if (sprite == nullptr) {
            Log::Error("Control on {0}: sprite {1} is not among the loaded interface resources.",
                       GetGameObject()->GetName(), key.key);
            return;
        }
        into = *sprite;
    };
    resolve(m_pressedSpriteKey, m_pressedSprite);
    resolve(m_disabledSpriteKey, m_disabledSprite);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The outgoing graphic would otherwise keep the tint of the last state, as nothing here
    // updates it any more.
    if (Graphic* old = m_targetGraphic.Get(); old != nullptr && old != graphic) old->SetTint(Color::White());
    m_targetGraphic.Reset(graphic);
    m_shownState.reset();
}

bool Selectable::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A finger that slides off while down shows Normal, and Pressed again when it comes back.
    return IsPressed() ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) { m_pointerDown = true; }
void Selectable::OnPointerUp(const PointerEventData&) { m_pointerDown = false; }
void Selectable::OnPointerEnter(const PointerEventData&) { m_pointerInside = true; }
void Selectable::OnPointerExit(const PointerEventData&) { m_pointerInside = false; }

void Selectable::OnEnable() { ApplyLook(false); }

void Selectable::OnDisable() {
    // The matching up or exit event may not arrive while disabled; stale flags would show the
    // control as pressed once enabled again.
    m_pointerDown = m_pointerInside = false;
    m_shownState.reset();
    if (Graphic* g = m_targetGraphic.Get()) {
        g->SetTint(Color::White());
        if (auto* image = dynamic_cast<Image*>(g)) image->SetOverrideSprite(std::nullopt);
    }
}

void Selectable::Update() { ApplyLook(true); }

void Selectable::ApplyLook(bool animate) {
    Graphic* g = m_targetGraphic.Get();
    State state = CurrentState();
    if (g == nullptr) return;
    if (m_shownState != state) {
        m_shownState = state;
        Color target = Color::White();
        std::optional<Sprite> sprite;
        switch (state) {
            case State::Normal:
                target = m_colors.normalColor;
                break;
            case State::Pressed:
                target = m_colors.pressedColor;
                if (m_pressedSprite.IsSet()) sprite = m_pressedSprite;
                break;
            case State::Disabled:
                target = m_colors.disabledColor;
                if (m_disabledSprite.IsSet()) sprite = m_disabledSprite;
                break;
        }
        // Fading starts from the tint now on the graphic, so a state change in the middle of a
        // fade does not jump.
        m_tintFrom = g->GetTint();
        m_tintTo = m_transition == SelectionTransition::ColorTint ? target * m_colors.colorMultiplier : Color::White();
        // Keeps a multiplier above 1 from pushing the opacity past full.
        m_tintTo.a = std::min(m_tintTo.a, 1.0f);
        // Without animation the fade counts as finished, so the target tint is set in this same
        // call.
        m_fadeElapsed = animate ? 0.0f : m_colors.fadeDuration;
        if (auto* image = dynamic_cast<Image*>(g))
            image->SetOverrideSprite(m_transition == SelectionTransition::SpriteSwap ? sprite : std::nullopt);
    } else if (m_fadeElapsed < m_colors.fadeDuration) {
        // Unscaled time lets the fade run on while game time is slowed or paused.
        m_fadeElapsed += GetWorld().GetTime().UnscaledDeltaTime();
    }
    // 0.05 s into a 0.1 s fade gives 0.5; a duration of zero goes straight to the target and
    // avoids dividing by zero.
    float t = m_colors.fadeDuration > 0 ? Clamp01(m_fadeElapsed / m_colors.fadeDuration) : 1.0f;
    g->SetTint(Color::Lerp(m_tintFrom, m_tintTo, t));
}

}  // namespace platform
