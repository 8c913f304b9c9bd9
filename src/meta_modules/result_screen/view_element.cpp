/*
 * Switches paired sets of objects and, for a star, drives an animator along with them. Show,
 * ShowForce and HideForce all end in SetTrigger, which keeps m_lit, the animator and the objects
 * in step. Only a delayed Show takes a detour through a routine, held in m_showRoutine.
 */
#include "meta_modules/result_screen/view_element.h"

#include "platform/animation/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/templates/fields.h"

namespace skrivo {

void ViewElement::Describe(platform::FieldList<ViewElement>& fields) {
    fields.Add("m_activeGameobjects", &ViewElement::m_activeGameobjects);
    fields.Add("m_inactiveGameobjects", &ViewElement::m_inactiveGameobjects);
}

// The first object stands for the whole set, since SetIsActive gives all of them the same state.
bool ViewElement::IsActive() const {
    return !m_activeGameobjects.empty() && m_activeGameobjects.front() != nullptr &&
           m_activeGameobjects.front()->IsActiveSelf();
}

void ViewElement::SetIsActive(bool active) {
    for (platform::GameObject* object : m_activeGameobjects) {
        if (object != nullptr) object->SetActive(active);
    }
    // Null entries are skipped in both sets, so a template may leave slots unfilled.
    for (platform::GameObject* object : m_inactiveGameobjects) {
        if (object != nullptr) object->SetActive(!active);
    }
}

void UIStarElement::Describe(platform::FieldList<UIStarElement>& fields) {
    fields.Inherit<ViewElement>();
    fields.Add("m_starAnimator", &UIStarElement::m_starAnimator);
}

void UIStarElement::Show(float delay) {
    if (delay <= 0) {
        SetTrigger(ShowTrigger, true);
        return;
    }
    // A repeated delayed Show starts the wait afresh instead of leaving two pending triggers.
    if (m_showRoutine.IsRunning()) StopRoutine(m_showRoutine);
    // Set before the wait so that IsLit already answers true, while the objects and the animator
    // change only when the delay ends.
    m_lit = true;
    m_showRoutine = StartRoutine(ShowAfter(delay));
}

platform::Routine UIStarElement::ShowAfter(float delay) {
    // Waits in real time, so a slowed or stopped game clock does not hold the star back.
    co_await platform::WaitForSecondsRealtime(delay);
    m_showRoutine.Reset();
    SetTrigger(ShowTrigger, true);
}

void UIStarElement::ShowForce() {
    SetTrigger(ShowForceTrigger, true);
}

void UIStarElement::HideForce() {
    // A show still waiting would otherwise light the star again after it was put out.
    if (m_showRoutine.IsRunning()) StopRoutine(m_showRoutine);
    SetTrigger(HideForceTrigger, false);
}

void UIStarElement::SetTrigger(const char* trigger, bool lit) {
    m_lit = lit;
    // An animator without a controller gets no trigger; the objects below still switch.
    if (m_starAnimator != nullptr && m_starAnimator->GetController() != nullptr)
        m_starAnimator->SetTrigger(trigger);
    SetIsActive(lit);
}

}  // namespace skrivo
