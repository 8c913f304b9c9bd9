/*
 * Runs the shooting phase from two sides: the trigger's event starts a Shot coroutine for each
 * pencil, while Update turns the gun and looks for a dead end. Shot picks a target, takes a
 * pencil, waits for the landing, then pays, saves and decides whether the picture is finished.
 * m_shotsInFlight links the two, holding back the check in Update until every shot has landed.
 * Initialize must come before IsActive(true), because it stores the components and builds the
 * brush that both sides use.
 */
#include "colouring/pencil_gun_coloring_controller.h"

#include "colouring/coloring_config.h"
#include "colouring/coloring_fx.h"
#include "colouring/i_coloring_manager.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_components_storage.h"
#include "colouring/pencil_gun_shooting_trigger.h"
#include "colouring/pencils_gun_aim.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/game_core_module.h"
#include "game_flow/result_screen_args.h"
#include "platform/core/container.h"
#include "platform/render/renderer.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "runner/game_data/common_game_config.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/prefab.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"

namespace skrivo {

void PencilGunColoringController::Describe(platform::FieldList<PencilGunColoringController>& fields) {
    fields.Inherit<IColoringController>();
    fields.Add("m_fxProto", &PencilGunColoringController::m_fxProto);
    fields.Add("m_paintBack", &PencilGunColoringController::m_paintBack);
}

// Services are looked up with TryResolve and may be missing, so each use checks its pointer first:
// no audio means no sound, no config means no reward. The container is kept to create effects
// later.
void PencilGunColoringController::Inject(platform::Container& container) {
    m_container = &container;
    m_colorsConfig = container.TryResolve<ColorsConfig>();
    m_coloringConfig = container.TryResolve<ColoringConfig>();
    m_commonConfig = container.TryResolve<CommonGameConfig>();
    m_gameData = container.TryResolve<GameDataModel>();
    m_gameManagerData = container.TryResolve<GameCoreDataModel>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

void PencilGunColoringController::Initialize(PencilGunComponentsStorage* components,
                                             const GameData::ColoringProgress* progress,
                                             IColoringManager* manager) {
    // The base class is set up before m_parts goes to the brush below.
    InitializeInternal(progress);
    m_components = components;
    m_coloringManager = manager;
    // Without components there is no brush and no subscription. Shot is reached only through the
    // trigger's event, so it can use m_components without a check.
    if (m_components == nullptr) return;
    if (m_components->Aim() != nullptr && m_paintBack != nullptr)
        m_components->Aim()->Initialize(*m_paintBack);
    if (PencilGunShootingTrigger* trigger = m_components->ShootingTrigger()) {
        trigger->EventTimeToShoot +=
            platform::Delegate<void()>::Bind(this, &PencilGunColoringController::OnTimeToShoot);
        // Remembers that the handler is attached, so DeInitialize removes it once, even when the
        // manager calls it and OnDestroy calls it again.
        m_subscribed = true;
    }
    m_pictureBrush = std::make_unique<PencilGunPictureBrush>(
        m_parts, m_components->IlluminationFx(), m_components->IlluminationRoot(), m_container, GetWorld());
}

void PencilGunColoringController::IsActive(bool value) {
    m_isActive = value;
    if (m_components == nullptr) return;
    PencilsGunAim* aim = m_components->Aim();
    if (aim != nullptr) aim->IsActive(value);
    if (PencilGunShootingTrigger* trigger = m_components->ShootingTrigger()) trigger->IsActive(value);
    if (value) {
        if (m_pictureBrush) m_pictureBrush->IsActive(true);
        // Puts the marker where the gun already points, so the gun does not jump when Update
        // starts turning it towards the marker.
        if (aim != nullptr && m_components->PencilGun() != nullptr)
            aim->SetPositionByRay(m_components->PencilGun()->GetShootRay());
    }
}

void PencilGunColoringController::DeInitialize() {
    if (m_subscribed && m_components != nullptr && m_components->ShootingTrigger() != nullptr)
        m_components->ShootingTrigger()->EventTimeToShoot -=
            platform::Delegate<void()>::Bind(this, &PencilGunColoringController::OnTimeToShoot);
    m_subscribed = false;
}

void PencilGunColoringController::OnDestroy() {
    DeInitialize();
}

void PencilGunColoringController::Update() {
    if (!m_isActive || IsPause || m_components == nullptr) return;
    FinishWhenNothingToShoot();
    // The check above may have called Finish, which can switch this controller off; the gun must
    // not be turned after that.
    if (!m_isActive) return;
    if (m_components->PencilGun() != nullptr && m_components->Aim() != nullptr)
        m_components->PencilGun()->AimGun(m_components->Aim()->AimPosition());
}

void PencilGunColoringController::FinishWhenNothingToShoot() {
    PencilGun* gun = m_components->PencilGun();
    if (gun == nullptr || m_pictureBrush == nullptr || m_coloringManager == nullptr || m_shotsInFlight > 0)
        return;
    // A picture with no free part counts as won even when the magazine is empty too. Pencils still
    // jumping in count as ammunition, so an empty magazine with one incoming does not end the
    // phase.
    const bool pictureDone = m_pictureBrush->CountNotReservedParts() == 0;
    const bool magazineEmpty = gun->PencilsCount() == 0 && gun->IncomingCount() == 0;
    if (pictureDone || magazineEmpty) m_coloringManager->Finish(pictureDone);
}

void PencilGunColoringController::OnTimeToShoot() {
    if (!m_isActive || IsPause) return;
    platform::Task<void> shot = Shot();  // runs on its own; nobody waits for it
    (void)shot;
}

platform::Task<void> PencilGunColoringController::Shot() {
    PencilGun* gun = m_components->PencilGun();
    PencilsGunAim* aim = m_components->Aim();
    if (gun == nullptr || aim == nullptr || m_pictureBrush == nullptr) co_return;
    // The target is chosen before a pencil is taken, so a trigger event with no free part under
    // the marker costs nothing.
    const PencilGunShootInfo target = m_pictureBrush->GetShootInfo(aim->AimPosition(), aim->AimRadius());
    if (!target.CanShoot()) co_return;
    Pencil* pencil = gun->RemovePencil();
    if (pencil == nullptr) co_return;
    if (m_coloringManager != nullptr) m_coloringManager->RemovePencil(pencil);
    // Read after RemovePencil, so zero means that this shot took the last loaded pencil.
    const bool lastPencil = gun->PencilsCount() == 0;
    // Read before ColorPart is given the target, so the count still includes it: 1 means this shot
    // takes the last free part, while 2 leaves one for another pencil.
    const bool pictureDone = m_pictureBrush->CountNotReservedParts() == 1;
    // Stops the trigger at once, as there is nothing to fire while the last pencil flies; it is
    // switched on again below if more arrive.
    if (lastPencil && m_components->ShootingTrigger() != nullptr)
        m_components->ShootingTrigger()->IsActive(false);
    // Copied now because Shoot destroys the pencil on arrival, before ShowFx needs the colour.
    const ColorType color = pencil->Color();
    platform::Ref<PencilGunColoringController> self(this);
    ++m_shotsInFlight;
    // The flight starts here, and its task goes to the brush together with the part to colour. The
    // controller may be gone afterwards, hence the self check before any member is touched.
    co_await m_pictureBrush->ColorPart(gun->Shoot(pencil, target.ShootPosition()), target);
    if (self.Get() == nullptr) co_return;
    --m_shotsInFlight;
    StartRoutine(ShowFx(target, color));
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->Vibrate(VibrateType::Medium, true);
    if (m_audioManager != nullptr) m_audioManager->PlaySound(kColoringHitSound, 1.0f, 0.0f);
    // Added before SaveProgress and only on landing, so a shot still in the air has paid nothing
    // yet.
    if (m_gameManagerData != nullptr) m_gameManagerData->Result->SoftMoneyProfit += PartReward();
    if (m_coloringManager != nullptr) {
        m_coloringManager->SaveProgress();
        // A full picture is tested first, so the last pencil landing on the last free part wins
        // instead of losing.
        if (pictureDone) {
            m_coloringManager->Finish(true);
        } else if (PencilGun* loaded = m_components->PencilGun();
                   lastPencil && loaded != nullptr && loaded->PencilsCount() + loaded->IncomingCount() > 0) {
            // Pencils from the case reached the magazine while this one flew: shooting goes on.
            if (m_isActive && m_components->ShootingTrigger() != nullptr)
                m_components->ShootingTrigger()->IsActive(true);
        } else if (lastPencil) {
            // Reached when the magazine was emptied, free parts remain and nothing is loaded or
            // incoming.
            m_coloringManager->Finish(false);
        }
    }
}

platform::Routine PencilGunColoringController::ShowFx(PencilGunShootInfo target, ColorType color) {
    if (!m_fxProto.IsSet() || m_container == nullptr) co_return;
    platform::Transform* point =
        target.TargetPart()->PointsPositions()[static_cast<size_t>(target.PointId())];
    platform::InstantiateOptions options;
    options.parent = point;
    platform::GameObject* fx =
        InstantiatePrefab(*m_container, GetWorld(), m_fxProto, options, "PencilGunColoringController");
    if (fx == nullptr) co_return;
    const platform::Vec3 forward = GetTransform().Forward();
    fx->GetTransform().SetRotation(platform::Quat::LookRotation(forward));
    // Moved 0.05 units along the controller's forward axis, off the point that was hit.
    fx->GetTransform().SetPosition(point->GetPosition() + forward * 0.05f);
    platform::Ref<platform::GameObject> fxRef(fx);
    if (auto* coloringFx = fx->GetComponent<ColoringFx>()) {
        coloringFx->SetColor(m_colorsConfig != nullptr ? m_colorsConfig->GetTrailColor(color)
                                                       : platform::Color::White());
        while (fxRef.Get() != nullptr && coloringFx->IsPlaying()) co_await platform::NextFrame();
    }
    if (platform::GameObject* alive = fxRef.Get()) GetWorld().Destroy(alive);
}

// The reward belongs to the picture of the current progress, with id 0 when there is no progress
// yet. A missing config or an unknown picture pays 0.
int32_t PencilGunColoringController::PartReward() const {
    if (m_coloringConfig == nullptr || m_commonConfig == nullptr || m_gameData == nullptr) return 0;
    const auto& progress = m_gameData->Data().Progress;
    const ColoringItem* item = m_coloringConfig->GetColoringItemParams(
        m_commonConfig->GetColoringPictureId(progress ? progress->Id : 0));
    return item != nullptr ? item->PartReward : 0;
}

}  // namespace skrivo
