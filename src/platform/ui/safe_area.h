#pragma once
// Keeps an element inside the screen's safe area (clear of notches and rounded corners):
// at each layout pass its anchors are set to the safe area within its parent, on the sides
// that follow it, with no offsets. Put it on a full-screen child of the canvas and the
// panel's content below it.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace platform {

template <typename T>
class FieldList;
class RectTransform;
struct Rect;

class SafeArea : public Component {
public:
    static void Describe(FieldList<SafeArea>& fields);

    bool FollowsLeft() const { return m_leftSide; }
    bool FollowsRight() const { return m_rightSide; }
    bool FollowsTop() const { return m_upSide; }
    bool FollowsBottom() const { return m_bottomSide; }
    void SetSides(bool left, bool right, bool top, bool bottom);

    // Sets the element's anchors for the parent rectangle `parentRect` (the layout pass
    // calls it before placing the element).
    void Fit(const Rect& parentRect);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> m_element;
    bool m_leftSide = true;
    bool m_rightSide = true;
    bool m_upSide = true;
    bool m_bottomSide = true;
};

}  // namespace platform
