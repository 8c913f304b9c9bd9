/*
 * Plays a bubble's grow, hold and shrink as one coroutine that scales a root transform, falling
 * back to the component's own transform when no root is set.
 */
#include "meta_room/visitors/visitor_bubble_view.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"

namespace skrivo {

void VisitorBubbleView::Describe(platform::FieldList<VisitorBubbleView>& fields) {
    fields.Add("m_root", &VisitorBubbleView::m_root);
    fields.Add("m_showHideTime", &VisitorBubbleView::m_showHideTime);
    fields.Add("m_forNewPictureOpened", &VisitorBubbleView::m_forNewPictureOpened);
    fields.Add("m_showHideCurve", &VisitorBubbleView::m_showHideCurve);
}

void VisitorBubbleView::Show(float lifetime) {
    // A new Show cuts off the one in progress, so two routines never scale the same root.
    StopRoutine(m_showing);
    m_showing = StartRoutine(ShowRoutine(lifetime));
}

platform::Routine VisitorBubbleView::ShowRoutine(float lifetime) {
    co_await Scale(0.0f, 1.0f);
    // Both scalings come out of the lifetime: 1.5 s with 0.2 s each way holds for 1.1 s. Below 0.4
    // s there is no hold, and the bubble outlasts its lifetime.
    co_await platform::WaitForSeconds(std::max(0.0f, lifetime - 2.0f * m_showHideTime));
    co_await Scale(1.0f, 0.0f);
}

platform::Routine VisitorBubbleView::Scale(float from, float to) {
    platform::Transform* root = m_root != nullptr ? m_root : &GetTransform();
    for (float elapsed = 0; elapsed < m_showHideTime; elapsed += GetWorld().GetTime().DeltaTime()) {
        const float t = elapsed / m_showHideTime;
        // Without a curve the scale runs straight.
        const float eased = m_showHideCurve.Empty() ? t : m_showHideCurve.Evaluate(t);
        const float value = from + (to - from) * eased;
        root->SetLocalScale({value, value, value});
        co_await platform::NextFrame();
    }
    // Sets the exact end size, and is the only step when the time is zero, as the loop and its
    // division are then skipped.
    root->SetLocalScale({to, to, to});
}

}  // namespace skrivo
