/*
 * Paints the four images of a pencil from one or two materials of a skin, and switches the whole
 * object off when there is no skin. An image that is not set is skipped, so a template may leave
 * parts out.
 */
#include "meta_modules/temporary_reward/offer/reward_pencil_view.h"

#include "platform/scene/game_object.h"
#include "platform/templates/fields.h"
#include "platform/ui/image.h"
#include "runner/pencils/pencil_reward_config.h"

namespace skrivo {

void RewardPencilView::Describe(platform::FieldList<RewardPencilView>& fields) {
    fields.Add("m_body", &RewardPencilView::m_body);
    fields.Add("m_stripe", &RewardPencilView::m_stripe);
    fields.Add("m_cap", &RewardPencilView::m_cap);
    fields.Add("m_lead", &RewardPencilView::m_lead);
}

void RewardPencilView::Show(const PencilRewardConfig* skin) {
    GetGameObject()->SetActive(skin != nullptr);
    // The object is already switched on here, so a skin without materials shows the images in the
    // colours they had before.
    if (skin == nullptr || skin->Materials.empty()) return;
    // The first slot is the skin's body, the second (when there is one) its trim.
    const PencilMaterial& body = skin->Materials.front();
    // With a single material the cap repeats the stripe's colour and the lead the body's;
    // materials past the second are ignored.
    const PencilMaterial& trim = skin->Materials.size() > 1 ? skin->Materials[1] : body;
    if (m_body != nullptr) m_body->SetColor(body.BackColor);
    if (m_stripe != nullptr) m_stripe->SetColor(body.FrontColor);
    if (m_cap != nullptr) m_cap->SetColor(trim.FrontColor);
    if (m_lead != nullptr) m_lead->SetColor(trim.BackColor);
}

}  // namespace skrivo
