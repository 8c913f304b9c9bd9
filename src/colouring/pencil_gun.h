#pragma once
// The pencil gun at the finish in pencil-gun mode: every carried pencil jumps into its
// magazine, the gun swings into its start pose, turns towards the aim marker, and each shot
// pops the first pencil and lobs it onto a point of the picture with a short recoil.
//
// Lifecycle: part of the level's gun components; MovePencilsToGun once per colouring phase
// (and AddPencil for extra pencils); then RemovePencil + Shoot per shot.
#include <memory>
#include <vector>

#include "colouring/i_coloring_manager.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/task.h"
#include "platform/tween/ease.h"

namespace platform {
class Container;
template <class T>
class FieldList;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace skrivo {

class IPanelManager;

class PencilGun : public platform::Component {
public:
    static void Describe(platform::FieldList<PencilGun>& fields);
    void Inject(platform::Container& container) override;

    // Loads every pencil of the map, then swings into the start pose.
    platform::Task<void> MovePencilsToGun(ColoringPencils pencils);
    // One loading jump into the magazine.
    platform::Task<void> AddPencil(Pencil* pencil);
    int PencilsCount() const { return static_cast<int>(m_pencils.size()); }
    // Pencils on their way into the magazine (AddPencil not landed yet).
    int IncomingCount() const { return m_incoming; }
    void AimGun(platform::Vec3 aim);
    // The first pencil of the magazine, out for a shot; null when it is empty.
    Pencil* RemovePencil();
    // Completes when the pencil has reached the target and been destroyed.
    platform::Task<void> Shoot(Pencil* pencil, platform::Vec3 target);
    void AnimateCanonShoot();
    platform::Ray GetShootRay() const;
    bool IsRecoiling() const { return m_isRecoiling; }

private:
    float m_canonPower = 0.045f;
    float m_canonBackAnimDuration = 0.02f;
    float m_canonForwardAnimDuration = 0.1f;
    platform::Vec3 m_pencilsScale = platform::Vec3::One();
    float m_shootPower = 0.3f;
    float m_shootDuration = 0.4f;
    platform::Ease m_shootEase = platform::Ease::OutCirc;
    int32_t m_jumpFrequency = 1;
    float m_delayBeforeNextJump = 0.02f;
    float m_pencilsJumpPower = 1.25f;
    float m_pencilsJumpDuration = 1.0f;
    platform::Vec3 m_gunStartEulerAngels{-30, 0, 0};
    float m_gunStartRotationDuration = 0.75f;
    platform::Transform* m_gunRoot = nullptr;
    platform::Transform* m_gunMovable = nullptr;
    platform::Transform* m_pencilsPosition = nullptr;
    platform::ParticleSystem* m_addPencilsFX = nullptr;
    platform::ParticleSystem* m_shootFx = nullptr;
    std::vector<Pencil*> m_pencils;
    bool m_isRecoiling = false;
    int m_incoming = 0;
    std::shared_ptr<IPanelManager> m_uiManager;
};

}  // namespace skrivo
