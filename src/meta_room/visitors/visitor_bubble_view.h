#pragma once
// A speech bubble for the room's presentation: Show(lifetime) pops its root up from nothing,
// holds it and shrinks it away, lifetime seconds in all. The visitors' own logic shows
// reactions (VisitorReactionsController), not bubbles.

#include "platform/scene/component.h"
#include "platform/tween/animation_curve.h"

namespace platform {
class Transform;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class VisitorBubbleView : public platform::Component {
public:
    static void Describe(platform::FieldList<VisitorBubbleView>& fields);

    void Show(float lifetime);
    bool ForNewPictureOpened() const { return m_forNewPictureOpened; }

private:
    platform::Routine ShowRoutine(float lifetime);
    platform::Routine Scale(float from, float to);

    platform::Transform* m_root = nullptr;
    float m_showHideTime = 0.2f;
    bool m_forNewPictureOpened = false;
    platform::AnimationCurve m_showHideCurve;
    platform::RoutineHandle m_showing;
};

}  // namespace skrivo
