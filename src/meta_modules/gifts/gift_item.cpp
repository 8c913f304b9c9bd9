/*
 * Reports when a gift's opening animation has reached its opened state, and switches the reward
 * picture between a coloured pencil and coins. The listener polls the animator on each update and
 * raises its event on the change into that state, not on every frame spent there. The display
 * tolerates unset objects, and showing one picture hides the other.
 */
#include "meta_modules/gifts/gift_item.h"

#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"
#include "platform/ui/image.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

void GiftAnimatorEventListener::Describe(platform::FieldList<GiftAnimatorEventListener>& fields) {
    fields.Add("m_animator", &GiftAnimatorEventListener::m_animator);
}

void GiftAnimatorEventListener::OnGiftOpenFinished() {
    OnGiftOpenFinishedEvent.Invoke();
}

void GiftAnimatorEventListener::Update() {
    // An animator assigned in the data takes precedence over one on the same object.
    platform::Animator* animator = m_animator != nullptr ? m_animator : GetComponent<platform::Animator>();
    const bool opened = animator != nullptr && animator->GetController() != nullptr &&
                        animator->GetCurrentStateName() == kOpenedState;
    if (opened && !m_wasOpened) {
        // Set before the event is raised, so a nested Update from a handler would not raise it
        // again.
        m_wasOpened = true;
        OnGiftOpenFinished();
    }
    // Leaving the opened state clears the flag, so the next opening is reported too.
    m_wasOpened = opened;
}

void GiftRewardDisplay::Describe(platform::FieldList<GiftRewardDisplay>& fields) {
    fields.Add("m_pencil", &GiftRewardDisplay::m_pencil);
    fields.Add("m_pencilBody", &GiftRewardDisplay::m_pencilBody);
    fields.Add("m_pencilBand", &GiftRewardDisplay::m_pencilBand);
    fields.Add("m_pencilTip", &GiftRewardDisplay::m_pencilTip);
    fields.Add("m_coins", &GiftRewardDisplay::m_coins);
}

void GiftRewardDisplay::ShowPencil(const PencilRewardConfig& skin) {
    if (m_coins != nullptr) m_coins->SetActive(false);
    if (m_pencil == nullptr) return;
    m_pencil->SetActive(true);
    // Without materials the pencil is still shown, with whatever colours its images already have.
    if (skin.Materials.empty()) return;
    const PencilMaterial& body = skin.Materials.front();
    if (m_pencilBody != nullptr) m_pencilBody->SetColor(body.BackColor);
    if (m_pencilBand != nullptr) m_pencilBand->SetColor(body.FrontColor);
    // The tip uses the last material; with a single material that is also the first, so tip and
    // band get the same colour.
    if (m_pencilTip != nullptr) m_pencilTip->SetColor(skin.Materials.back().FrontColor);
}

void GiftRewardDisplay::ShowCoins() {
    if (m_pencil != nullptr) m_pencil->SetActive(false);
    if (m_coins != nullptr) m_coins->SetActive(true);
}

void GiftRewardDisplay::ClearModel() {
    if (m_pencil != nullptr) m_pencil->SetActive(false);
    if (m_coins != nullptr) m_coins->SetActive(false);
}

bool GiftRewardDisplay::IsShowingPencil() const {
    return m_pencil != nullptr && m_pencil->IsActiveSelf();
}

bool GiftRewardDisplay::IsShowingCoins() const {
    return m_coins != nullptr && m_coins->IsActiveSelf();
}

}  // namespace skrivo
