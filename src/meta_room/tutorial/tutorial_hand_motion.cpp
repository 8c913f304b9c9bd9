/*
 * Turns elapsed time into a looping pose: Update adds up frame time, PoseAt wraps it into a phase
 * and derives offset and scale, and Update applies both to the hand.
 */
#include "meta_room/tutorial/tutorial_hand_motion.h"

#include <cmath>
#include <numbers>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/rect_transform.h"

namespace skrivo {

void TutorialHandMotion::Describe(platform::FieldList<TutorialHandMotion>& fields) {
    fields.Add("m_gesture", &TutorialHandMotion::m_gesture);
    fields.Add("m_amplitude", &TutorialHandMotion::m_amplitude);
    fields.Add("m_period", &TutorialHandMotion::m_period);
}

void TutorialHandMotion::Awake() {
    m_rect = GetComponent<platform::RectTransform>();
    if (m_rect != nullptr) m_restPosition = m_rect->GetAnchoredPosition();
}

void TutorialHandMotion::OnEnable() {
    m_time = 0.0f;
}

TutorialHandMotion::Pose TutorialHandMotion::PoseAt(float seconds) const {
    // A zero or negative period falls back to one second, which keeps the division below valid.
    const float period = m_period > 0.0f ? m_period : 1.0f;
    const float phase = std::fmod(seconds, period) / period;  // 0..1 through one gesture
    const float angle = 2.0f * std::numbers::pi_v<float> * phase;
    const platform::Vec2 a = m_amplitude;
    switch (m_gesture) {
        case TutorialHandType::Infinity:
            // The vertical wave runs twice as fast as the horizontal one, so the path crosses
            // itself at the rest place.
            return {{a.x * std::sin(angle), a.y * 0.5f * std::sin(2.0f * angle)}, 1.0f};
        case TutorialHandType::LeftRightSwap:
            return {{a.x * std::sin(angle), 0.0f}, 1.0f};
        case TutorialHandType::VerticalSwipe:
            return {{0.0f, a.y * std::sin(angle)}, 1.0f};
        case TutorialHandType::SwapBottomTop: {
            // Up in the first two thirds, then back down quickly for the next swipe.
            const float up = phase < 2.0f / 3.0f ? phase * 1.5f : (1.0f - phase) * 3.0f;
            return {{0.0f, a.y * (2.0f * up - 1.0f)}, phase < 2.0f / 3.0f ? 0.92f : 1.0f};
        }
        case TutorialHandType::Tap:
            break;
    }
    // A press: down and small in the middle of the gesture.
    const float press = 0.5f - 0.5f * std::cos(angle);
    // At phase 0.5 press is 1: an amplitude of 160 gives an offset of -24 and a scale of 0.82.
    return {{0.0f, -a.y * 0.15f * press}, 1.0f - 0.18f * press};
}

void TutorialHandMotion::Update() {
    if (m_rect == nullptr) return;
    m_time += GetWorld().GetTime().DeltaTime();
    const Pose pose = PoseAt(m_time);
    // Added to the stored rest position, not the current one, so offsets never accumulate.
    m_rect->SetAnchoredPosition(m_restPosition + pose.offset);
    GetTransform().SetLocalScale({pose.scale, pose.scale, 1.0f});
}

}  // namespace skrivo
