#pragma once
// Moves a tutorial hand graphic through its gesture, over and over: a figure of eight
// (Infinity), a sweep from side to side (LeftRightSwap), a press (Tap), a sweep up and down
// (VerticalSwipe), or a swipe from the bottom to the top (SwapBottomTop). The hand moves
// around the place the template gave it; the motion restarts whenever the hand is switched on.

#include "meta_room/tutorial/tutorial_hand_type.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {
template <typename T>
class FieldList;
class RectTransform;
}  // namespace platform

namespace skrivo {

class TutorialHandMotion : public platform::Component {
public:
    static void Describe(platform::FieldList<TutorialHandMotion>& fields);

    // The hand's offset from its rest place and its scale, `seconds` into the gesture.
    struct Pose {
        platform::Vec2 offset;
        float scale = 1.0f;
    };
    Pose PoseAt(float seconds) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    TutorialHandType m_gesture = TutorialHandType::Tap;
    // Half the width and half the height of the motion, in interface units.
    platform::Vec2 m_amplitude{160.0f, 160.0f};
    // Seconds for one whole gesture.
    float m_period = 1.6f;

    platform::RectTransform* m_rect = nullptr;
    platform::Vec2 m_restPosition;
    float m_time = 0.0f;
};

}  // namespace skrivo
