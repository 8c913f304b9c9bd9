/*
 * Loads pencils into a magazine and fires them as coroutines that wait on tweens. AddPencil counts
 * a pencil in m_incoming during its jump and moves it to m_pencils on landing, hidden under
 * m_pencilsPosition. RemovePencil takes the oldest one out and Shoot flies it to the target and
 * destroys it, so a shot needs both calls in that order. The gun or a pencil can vanish during a
 * wait, so the code holds weak references and checks them before going on.
 */
#include "colouring/pencil_gun.h"

#include <algorithm>

#include "colouring/pencil_gun_count_panel.h"
#include "game_flow/flow_services.h"
#include "platform/core/container.h"
#include "platform/render/particle_system.h"
#include "platform/scene/ref.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_model.h"

namespace skrivo {

namespace {

// The rotation whose up axis is `up` (any turn about it will do).
platform::Quat UpAlong(platform::Vec3 up) {
    // Normalizing needs a vector with some length; the flight callback in Shoot filters out steps
    // that are too short before it calls this.
    return platform::Quat::FromToRotation(platform::Vec3::Up(), up.Normalized());
}

}  // namespace

// The bookkeeping members m_pencils, m_isRecoiling and m_incoming are left out of the list because
// they are runtime state that starts empty with every gun.
void PencilGun::Describe(platform::FieldList<PencilGun>& fields) {
    fields.Add("m_canonPower", &PencilGun::m_canonPower);
    fields.Add("m_canonBackAnimDuration", &PencilGun::m_canonBackAnimDuration);
    fields.Add("m_canonForwardAnimDuration", &PencilGun::m_canonForwardAnimDuration);
    fields.Add("m_pencilsScale", &PencilGun::m_pencilsScale);
    fields.Add("m_shootPower", &PencilGun::m_shootPower);
    fields.Add("m_shootDuration", &PencilGun::m_shootDuration);
    fields.Add("m_shootEase", &PencilGun::m_shootEase);
    fields.Add("m_jumpFrequency", &PencilGun::m_jumpFrequency);
    fields.Add("m_delayBeforeNextJump", &PencilGun::m_delayBeforeNextJump);
    fields.Add("m_pencilsJumpPower", &PencilGun::m_pencilsJumpPower);
    fields.Add("m_pencilsJumpDuration", &PencilGun::m_pencilsJumpDuration);
    fields.Add("m_gunStartEulerAngels", &PencilGun::m_gunStartEulerAngels);
    fields.Add("m_gunStartRotationDuration", &PencilGun::m_gunStartRotationDuration);
    fields.Add("m_gunRoot", &PencilGun::m_gunRoot);
    fields.Add("m_gunMovable", &PencilGun::m_gunMovable);
    fields.Add("m_pencilsPosition", &PencilGun::m_pencilsPosition);
    fields.Add("m_addPencilsFX", &PencilGun::m_addPencilsFX);
    fields.Add("m_shootFx", &PencilGun::m_shootFx);
}

void PencilGun::Inject(platform::Container& container) {
    m_uiManager = container.Resolve<IPanelManager>();
}

platform::Task<void> PencilGun::MovePencilsToGun(ColoringPencils pencils) {
    // The gun can be destroyed during the waits below, so self is checked again before members are
    // used. The map is taken by value and stays valid for the whole coroutine.
    platform::Ref<PencilGun> self(this);
    // The count of the magazine follows the gun while it is in play.
    m_uiManager->ShowPanel(PencilGunCountPanel::kPanelKey);
    std::vector<platform::Task<void>> tasks;
    if (m_addPencilsFX != nullptr) m_addPencilsFX->Play();
    for (const auto& [color, list] : pencils) {
        for (Pencil* pencil : list) {
            if (self.Get() == nullptr) co_return;
            tasks.push_back(AddPencil(pencil));
            // Pauses after every m_jumpFrequency pencils: with 3 and seven pencils, after the
            // third and the sixth. The floor of 1 keeps a zero in the settings from dividing by
            // zero.
            if (tasks.size() % static_cast<size_t>(std::max(m_jumpFrequency, 1)) == 0)
                co_await platform::WaitForSeconds(m_delayBeforeNextJump);
        }
    }
    // The jumps overlap, since each was started without waiting for the one before; the swing
    // begins only when the last has landed.
    for (platform::Task<void>& task : tasks) co_await task;
    if (self.Get() == nullptr) co_return;
    if (m_addPencilsFX != nullptr) m_addPencilsFX->Stop();
    if (m_gunMovable != nullptr) {
        platform::TaskCompletionSource<void> swung;
        platform::DoRotate(*m_gunMovable, m_gunStartEulerAngels, m_gunStartRotationDuration)
            .OnKill([swung]() mutable { swung.TrySetResult(); });
        co_await swung.GetTask();
    }
}

platform::Task<void> PencilGun::AddPencil(Pencil* pencil) {
    if (pencil == nullptr || m_pencilsPosition == nullptr) co_return;
    platform::Ref<PencilGun> self(this);
    platform::Ref<Pencil> pencilRef(pencil);
    platform::TaskCompletionSource<void> landed;
    platform::Transform& t = pencil->GetTransform();
    // Detached with its world pose kept, so the jump starts where the pencil is and its old parent
    // no longer moves it.
    t.SetParent(nullptr, true);
    ++m_incoming;
    // The wait hangs on the kill callback rather than on completion, so a jump cut short also
    // releases it.
    platform::DoJump(t, m_pencilsPosition->GetPosition(), m_pencilsJumpPower, 1, m_pencilsJumpDuration)
        .OnKill([landed]() mutable { landed.TrySetResult(); });
    co_await landed.GetTask();
    if (self.Get() == nullptr) co_return;
    // Counted down before the pencil is checked, so one destroyed in mid-jump does not stay
    // counted as incoming. No wait lies between here and push_back, so the sum of incoming and
    // loaded pencils never dips for a pencil that lands.
    --m_incoming;
    Pencil* alive = pencilRef.Get();
    if (alive == nullptr) co_return;
    // The up axis points against the firing direction, the same way Shoot turns the pencil in
    // flight.
    alive->GetTransform().SetRotation(UpAlong(m_pencilsPosition->Forward() * -1.0f));
    alive->GetTransform().SetParent(m_pencilsPosition, true);
    alive->GetTransform().SetLocalScale(m_pencilsScale);
    alive->GetGameObject()->SetActive(false);
    m_pencils.push_back(alive);
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Vibrate(VibrateType::Medium, true);
}

void PencilGun::AimGun(platform::Vec3 aim) {
    // The root looks at a point on its own height, so it only turns sideways: at height 1 with the
    // aim at (2, 5, 6) it faces (2, 1, 6). The movable part then takes the full aim, tilt
    // included.
    if (m_gunRoot != nullptr) m_gunRoot->LookAt({aim.x, m_gunRoot->GetPosition().y, aim.z});
    if (m_gunMovable != nullptr) m_gunMovable->LookAt(aim);
}

Pencil* PencilGun::RemovePencil() {
    if (m_pencils.empty()) return nullptr;
    Pencil* pencil = m_pencils.front();
    m_pencils.erase(m_pencils.begin());
    // The pencil leaves first in, first out and is still inactive here; Shoot makes it visible.
    if (PencilModel* model = pencil->GetPencilModel()) model->ChangeEmitting(true);
    pencil->GetTransform().SetParent(nullptr, true);
    if (m_shootFx != nullptr) m_shootFx->Play();
    return pencil;
}

platform::Task<void> PencilGun::Shoot(Pencil* pencil, platform::Vec3 target) {
    if (pencil == nullptr) co_return;
    AnimateCanonShoot();
    platform::Ref<Pencil> pencilRef(pencil);
    // Shared between updates of the tween: each one compares the new position with the last to
    // find the direction of flight.
    auto previous = std::make_shared<platform::Vec3>(pencil->GetTransform().GetPosition());
    platform::TaskCompletionSource<void> arrived;
    platform::Transform& t = pencil->GetTransform();
    platform::DoJump(t, target, m_shootPower, 1, m_shootDuration)
        .SetEase(m_shootEase)
        .OnUpdate([pencilRef, previous] {
            if (Pencil* p = pencilRef.Get()) {
                const platform::Vec3 now = p->GetTransform().GetPosition();
                const platform::Vec3 back = *previous - now;
                // The up axis trails the path. Steps shorter than about 0.00001 units (1e-10
                // squared) keep the old rotation, because they give no usable direction.
                if (platform::Vec3::Dot(back, back) > 1e-10f) p->GetTransform().SetRotation(UpAlong(back));
                *previous = now;
            }
        })
        .OnKill([arrived]() mutable { arrived.TrySetResult(); });
    // Hidden in the magazine; seen again once it is on its way.
    GetWorld()
        .GetScheduler()
        .NextFrame([pencilRef] {
            if (Pencil* p = pencilRef.Get()) p->GetGameObject()->SetActive(true);
        })
        .Detach();
    co_await arrived.GetTask();
    // Uses the pencil's own world and no member of the gun, so the pencil is still removed when
    // the gun has gone during the flight.
    if (Pencil* p = pencilRef.Get()) p->GetWorld().Destroy(p->GetGameObject());
}

void PencilGun::AnimateCanonShoot() {
    // A shot during a running recoil gets none of its own. Otherwise p would be read from a gun
    // already pushed back, and the gun would creep away from its rest position. With the default
    // durations a recoil takes 0.02 + 0.1 = 0.12 seconds.
    if (m_isRecoiling || m_gunMovable == nullptr) return;
    m_isRecoiling = true;
    const platform::Vec3 p = m_gunMovable->GetLocalPosition();
    // The local rotation turns forward into the parent's space, the space DoLocalMove works in;
    // the minus sign makes it a kick backwards.
    const platform::Vec3 back = m_gunMovable->GetLocalRotation() * platform::Vec3::Forward() * -m_canonPower;
    platform::Ref<PencilGun> self(this);
    platform::DoLocalMove(*m_gunMovable, p + back, m_canonBackAnimDuration).OnComplete([self, p] {
        PencilGun* gun = self.Get();
        if (gun == nullptr) return;
        platform::DoLocalMove(*gun->m_gunMovable, p, gun->m_canonForwardAnimDuration).OnKill([self] {
            if (PencilGun* alive = self.Get()) alive->m_isRecoiling = false;
        });
    });
}

platform::Ray PencilGun::GetShootRay() const {
    if (m_pencilsPosition == nullptr) return {GetTransform().GetPosition(), GetTransform().Forward()};
    return {m_pencilsPosition->GetPosition(), m_pencilsPosition->Forward()};
}

}  // namespace skrivo
