#pragma once
// The parts of one gift box on a gifts panel (GiftItem), the listener its open animation
// reports to (GiftAnimatorEventListener), and the display of the reward that comes out of it
// (GiftRewardDisplay: a pencil in the skin's colours or a stack of coins, drawn by the
// interface).

#include <string_view>

#include "platform/core/events.h"
#include "platform/scene/component.h"
#include "platform/tween/animation_curve.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Transform;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

struct PencilRewardConfig;

// Follows the box's animator: when it reaches the state kOpenedState (the end of its open
// animation) it calls OnGiftOpenFinished, which raises OnGiftOpenFinishedEvent.
class GiftAnimatorEventListener final : public platform::Component {
public:
    static constexpr std::string_view kOpenedState = "opened";

    static void Describe(platform::FieldList<GiftAnimatorEventListener>& fields);

    void OnGiftOpenFinished();
    platform::Event<> OnGiftOpenFinishedEvent;

protected:
    void Update() override;

private:
    platform::Animator* m_animator = nullptr;
    bool m_wasOpened = false;
};

class GiftRewardDisplay final : public platform::Component {
public:
    static void Describe(platform::FieldList<GiftRewardDisplay>& fields);

    // The pencil, its body and band in the skin's first material's back and front colours and
    // its tip in the last material's front colour.
    void ShowPencil(const PencilRewardConfig& skin);
    void ShowCoins();
    // Shows nothing.
    void ClearModel();
    bool IsShowingPencil() const;
    bool IsShowingCoins() const;

private:
    platform::GameObject* m_pencil = nullptr;
    platform::Image* m_pencilBody = nullptr;
    platform::Image* m_pencilBand = nullptr;
    platform::Image* m_pencilTip = nullptr;
    platform::GameObject* m_coins = nullptr;
};

struct GiftItem {
    // Triggers "reset", "forceIdle" and "open".
    platform::Animator* animator = nullptr;
    GiftAnimatorEventListener* eventListener = nullptr;
    GiftRewardDisplay* reward3DObject = nullptr;
    platform::ParticleSystem* openEffect = nullptr;
    // The game's panel: played when an upgrade succeeds.
    platform::ParticleSystem* epicEffect = nullptr;
    // The box itself, scaled by scaleCurve while it waits.
    platform::Transform* box = nullptr;
    platform::GameObject* view = nullptr;
    platform::AnimationCurve scaleCurve;

    static void Describe(platform::FieldList<GiftItem>& fields);
};

}  // namespace skrivo
