/*
 * Starts a particle effect and keeps a timed in-progress flag that others can wait on.
 */
#include "meta_room/visitors/visitor_reaction_view.h"

#include "platform/render/particle_system.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VisitorReactionView::Describe(platform::FieldList<VisitorReactionView>& fields) {
    fields.Add("m_forNewPictureOpened", &VisitorReactionView::m_forNewPictureOpened);
    fields.Add("m_particleSystem", &VisitorReactionView::m_particleSystem);
}

void VisitorReactionView::Play() {
    float lifetime = 0;
    if (m_particleSystem != nullptr) {
        m_particleSystem->Play();
        // Uses the longest start lifetime in the range, so the flag outlasts the slowest particles
        // of a burst.
        lifetime = m_particleSystem->Settings().startLifetime.max;
    }
    InProgress = true;
    // An earlier timer left running would clear the flag in the middle of the new play.
    StopRoutine(m_progress);
    m_progress = StartRoutine(ClearProgressAfter(lifetime));
}

void VisitorReactionView::Stop() {
    if (m_particleSystem != nullptr && m_particleSystem->IsPlaying()) m_particleSystem->Stop(true);
}

platform::Routine VisitorReactionView::ClearProgressAfter(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    InProgress = false;
}

}  // namespace skrivo
