/*
 * Drives one pencil through its states, which decide how contacts and frame updates are treated.
 * Contacts of every kind meet in OnContact: a carried pencil that touches a lying one hands it to
 * the player, and one that touches an obstacle records a break direction and reports the hit.
 * Broke later applies that direction to the physics body, so the contact has to come first. While
 * active, the Drawing routine wears the model down and tells the player when it is used up. The
 * visible model is either the template's default or a skin that replaced it, and is reached
 * through GetPencilModel.
 */
#include "runner/pencils/pencil.h"

#include <cmath>

#include "framework/audio/audio_manager_interface.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/tween/transform_tweens.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "runner/game_data/pencil_item.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/prefab.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil_model.h"
#include "runner/pencils/pencil_reward_config.h"
#include "runner/player/player_controller.h"

namespace skrivo {

namespace {

constexpr const char* kCatchSound = "catch_up_pencil";
constexpr const char* kBrokenSound = "broken_pencil";

}  // namespace

std::span<const std::pair<std::string_view, Pencil::State>> EnumEntries(Pencil::State) {
    // Static storage, because the returned span merely points at this table.
    static constexpr std::pair<std::string_view, Pencil::State> kNames[] = {
        {"LevelItem", Pencil::State::LevelItem},
        {"FlyToPlayer", Pencil::State::FlyToPlayer},
        {"PlayerInactive", Pencil::State::PlayerInactive},
        {"PlayerActive", Pencil::State::PlayerActive},
        {"Broken", Pencil::State::Broken},
        {"Finished", Pencil::State::Finished},
        {"PencilCase", Pencil::State::PencilCase}};
    return kNames;
}

void Pencil::Describe(platform::FieldList<Pencil>& fields) {
    fields.Add("m_defaultPencilModel", &Pencil::m_defaultPencilModel);
    fields.Add("m_pencilModelRoot", &Pencil::m_pencilModelRoot);
    fields.Add("m_drawingTime", &Pencil::m_drawingTime);
    fields.Add("m_drawingFx", &Pencil::m_drawingFx);
    fields.Add("m_fxView", &Pencil::m_fxView);
    fields.Add("m_fxUpgrade", &Pencil::m_fxUpgrade);
    fields.Add("m_triggerCollider", &Pencil::m_triggerCollider);
    fields.Add("m_rigidbodyCollider", &Pencil::m_rigidbodyCollider);
    fields.Add("m_fallForce", &Pencil::m_fallForce);
    fields.Add("m_fallTorque", &Pencil::m_fallTorque);
}

// Any of these services may be absent and is then null, so the methods test each one before use.
// The container is kept as a plain pointer for ReplaceModel and must outlive the pencil.
void Pencil::Inject(platform::Container& container) {
    m_container = &container;
    m_colorsConfig = container.TryResolve<ColorsConfig>();
    m_user = container.TryResolve<User>();
    m_gameDataModel = container.TryResolve<GameDataModel>();
    m_giftsResources = container.TryResolve<EpicPencilsConfig>();
    m_upgradeParamsConfig = container.TryResolve<UpgradeParamsConfig>();
    m_temporaryRewardData = container.TryResolve<TemporaryRewardDataModel>();
    m_audioManager = container.TryResolve<IAudioManager>();
}

void Pencil::Awake() {
    m_state = State::LevelItem;
    // Kinematic keeps the pencil where it was placed; Broke is what hands it over to physics. The
    // trigger stays off until StartFly, as the carried pencil senses the catch, not the lying one.
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
    if (m_triggerCollider != nullptr) m_triggerCollider->SetEnabled(false);
    if (PencilModel* model = GetPencilModel()) model->Initialize();
}

// The skin comes first, the template's model is the fallback, and the result can be null when
// neither exists.
PencilModel* Pencil::GetPencilModel() const {
    if (PencilModel* skin = m_pencilModel.Get()) return skin;
    return m_defaultPencilModel;
}

float Pencil::DrawingTime() const {
    // Stays at -1 when the upgrade config or the game data is missing, so the default drawing time
    // of 2.0 then gives 1.0 s.
    float upgrade = -1.0f;
    if (m_upgradeParamsConfig && m_gameDataModel) {
        upgrade = m_upgradeParamsConfig
                      ->Get(UpgradeParamType::GrindingTime, m_gameDataModel->Data().GrindingTimeLevel)
                      .value;
    }
    // The upgrade counts in whole units: a value of 1.7 adds 1, turning 2.0 into 3.0.
    return m_drawingTime + std::trunc(upgrade);
}

void Pencil::SetColor(ColorType colorType, const PencilRewardConfig* colorConfig, bool applyColor) {
    if (!m_colorsConfig) {
        platform::Log::Error("there are no config! {0}", GetGameObject()->GetName());
        return;
    }
    // Recorded before any model change, because ReplaceModel reads it to choose the trail colour.
    m_colorType = colorType;
    // Without a given skin, the first equipped item of this colour supplies one. The search may
    // find nothing, and the pencil then takes the plain look of its colour.
    if (colorConfig == nullptr && m_user && m_giftsResources) {
        for (const auto& item : m_user->GetItems<PencilItem>()) {
            if (item->GetColorType() == colorType && m_user->IsEquippedItem(*item)) {
                colorConfig = m_giftsResources->FindConfig(item->Id().value_or(std::string()));
                break;
            }
        }
    }
    m_pencilConfig = colorConfig;
    const platform::Color trailColor = m_colorsConfig->GetTrailColor(colorType);
    if (applyColor) {
        // Three cases: a skin with its own model swaps the model, no skin paints the default model
        // from the colour's settings, and a skin without a model repaints the current one with its
        // materials.
        if (colorConfig != nullptr && colorConfig->PencilModel.IsSet()) {
            ReplaceModel(*colorConfig);
        } else if (colorConfig == nullptr) {
            if (m_defaultPencilModel != nullptr) {
                m_defaultPencilModel->SetColor(m_colorsConfig->GetPencilMaterials(colorType), trailColor);
            }
        } else if (PencilModel* model = GetPencilModel()) {
            model->SetColor(colorConfig->Materials, trailColor);
        }
    }
    // Outside the applyColor test, so the effect takes the new colour even when the model is left
    // as it is.
    if (m_fxView != nullptr) m_fxView->SetStartColor(m_colorsConfig->GetFxColor(colorType));
}

void Pencil::ReplaceModel(const PencilRewardConfig& config) {
    platform::InstantiateOptions options;
    options.parent = m_pencilModelRoot != nullptr ? m_pencilModelRoot : &GetTransform();
    PencilModel* skin = m_container != nullptr
                            ? InstantiatePrefabAs<PencilModel>(*m_container, GetWorld(), config.PencilModel,
                                                               options, GetGameObject()->GetName())
                            : nullptr;
    // The new model is created before the old one is touched, so a failed creation leaves the
    // pencil with the look it had.
    if (skin == nullptr) return;
    // Must run before m_pencilModel is set, or GetPencilModel would return the new skin and
    // destroy that instead.
    if (PencilModel* current = GetPencilModel()) GetWorld().Destroy(current->GetGameObject());
    // The default may be the object just destroyed, so the fallback must not point to it any
    // longer.
    m_defaultPencilModel = nullptr;
    m_pencilModel = platform::Ref<PencilModel>(skin);
    // Prepares the skin's property blocks and leaves its trails off.
    skin->Initialize();
    if (m_colorsConfig) skin->SetColor(config.Materials, m_colorsConfig->GetTrailColor(m_colorType));
}

void Pencil::SetTemporaryColor(const PencilRewardConfig& colorConfig, bool checkContain) {
    // With the check on, missing reward data counts as not containing the skin. Unlike SetColor,
    // this method leaves the recorded colour and config unchanged.
    if (checkContain && (!m_temporaryRewardData ||
                         !ContainsItem(m_temporaryRewardData->Data().TemporaryItems, colorConfig.Id)))
        return;
    if (colorConfig.PencilModel.IsSet()) {
        ReplaceModel(colorConfig);
    } else if (PencilModel* model = GetPencilModel(); model != nullptr && m_colorsConfig) {
        // A skin without a model of its own repaints the current one.
        model->SetColor(colorConfig.Materials, m_colorsConfig->GetTrailColor(m_colorType));
    }
}

void Pencil::ShowUpgradeFx() {
    if (m_fxUpgrade != nullptr) m_fxUpgrade->SetActive(true);
}

void Pencil::StartFly(PlayerController* playerController) {
    m_state = State::FlyToPlayer;
    m_playerController = platform::Ref<PlayerController>(playerController);
    // Trails are off in flight so that the way to the stack leaves no line. The trigger goes on at
    // once, since OnContact already accepts catches and hits in the FlyToPlayer state.
    if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(false);
    if (m_triggerCollider != nullptr) m_triggerCollider->SetEnabled(true);
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
}

void Pencil::CompleteFly(bool isActiveLayer) {
    m_state = isActiveLayer ? State::PlayerActive : State::PlayerInactive;
    PlayerController* player = m_playerController.Get();
    // After the finish even a front-row pencil stays idle, though its state is still PlayerActive.
    if (!isActiveLayer || (player != nullptr && player->IsFinished())) {
        if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(false);
        StopDrawing();
        return;
    }
    if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(true);
    if (auto* body = GetComponent<platform::Rigidbody>()) body->SetKinematic(true);
    // A pencil that is already drawing keeps its routine and its wear. One that was stopped starts
    // a new routine, which counts from zero again.
    if (!m_drawingRoutine) m_drawingRoutine = StartRoutine(Drawing());
}

void Pencil::AppearedInCase() {
    m_state = State::PencilCase;
    if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(false);
}

void Pencil::StopDrawing() {
    if (m_drawingRoutine) StopRoutine(m_drawingRoutine);
    // Clearing the handle makes IsDrawing false and lets CompleteFly start a new routine.
    m_drawingRoutine = platform::RoutineHandle();
    if (m_drawingFx != nullptr) m_drawingFx->Stop();
}

platform::Routine Pencil::Drawing() {
    // Holds the wear back until there is a player and it moves, so time spent standing at the
    // start costs nothing.
    while (true) {
        PlayerController* player = m_playerController.Get();
        if (player != nullptr && player->IsMoving()) break;
        co_await platform::NextFrame();
    }
    if (m_drawingFx != nullptr) m_drawingFx->Play();
    m_currentDrawingTime = 0.0f;
    // Read once, so an upgrade bought during drawing does not change the length of this run. A
    // total of zero or less skips the loop and completes at once.
    const float total = DrawingTime();
    while (m_currentDrawingTime < total) {
        PlayerController* player = m_playerController.Get();
        // A paused player freezes the wear; if the player is gone, time goes on.
        if (player == nullptr || !player->IsPaused()) {
            m_currentDrawingTime += GetWorld().GetTime().DeltaTime();
            if (PencilModel* model = GetPencilModel()) {
                // The share of time used drives the model: 0.5 s of 2.0 s gives 0.25. The last
                // frame can overshoot the total, hence the cap at 1.
                model->BlendShape(total > 0.0f ? std::min(m_currentDrawingTime / total, 1.0f) : 1.0f);
            }
        }
        co_await platform::NextFrame();
    }
    if (m_drawingFx != nullptr) m_drawingFx->Stop();
    // Cleared before the player is told, so that a call back into StopDrawing does not try to stop
    // the routine that is still running.
    m_drawingRoutine = platform::RoutineHandle();
    if (PlayerController* player = m_playerController.Get()) player->OnPencilDrawingCompleted(*this);
}

void Pencil::Update() {
    if (m_state != State::PlayerActive && m_state != State::Broken) return;
    PencilModel* model = GetPencilModel();
    if (model == nullptr || model->Trails().empty() || model->Trails().front() == nullptr) return;
    // Sets a fixed world rotation on the first trail each frame, so the pencil's own tilt or
    // tumble does not turn it.
    model->Trails().front()->GetTransform().SetRotation(platform::Quat::Euler(90.0f, 0.0f, 0.0f));
}

void Pencil::OnCollisionEnter(const platform::Collision& collision) {
    if (collision.collider != nullptr) OnContact(*collision.collider);
}

void Pencil::OnCollisionStay(const platform::Collision& collision) {
    if (collision.collider != nullptr) OnContact(*collision.collider);
}

// Enter and stay events of triggers and collisions both arrive here, so one contact can be handled
// repeatedly until a state changes. The states refused first are those in which a pencil is not
// carried.
void Pencil::OnContact(platform::Collider& other) {
    if (m_state == State::LevelItem || m_state == State::Broken || m_state == State::Finished ||
        m_state == State::PencilCase) {
        return;
    }
    PlayerController* player = m_playerController.Get();
    platform::GameObject* otherObject = other.GetGameObject();
    if (otherObject->GetLayer() == platform::Layers::Pencil) {
        Pencil* lying = other.GetComponentInParent<Pencil>();
        // Requiring LevelItem keeps pencils already in the stack from catching each other, since
        // they share the same layer.
        if (lying != nullptr && lying != this && lying->CurrentState() == State::LevelItem &&
            player != nullptr) {
            if (VibrateManager* vibrate = VibrateManager::Instance())
                vibrate->Vibrate(VibrateType::Medium, true);
            if (m_audioManager) m_audioManager->PlaySound(kCatchSound, 1.0f, 0.0f);
            player->Add(*lying, false);
        }
        return;
    }
    if (otherObject->GetLayer() != platform::Layers::Obstacle) return;
    const platform::Vec3 position = GetTransform().GetPosition();
    if (otherObject->CompareTag("Borders")) {
        if (m_rigidbodyCollider != nullptr) {
            // Lets the falling body pass the border instead of being held up by it.
            platform::PhysicsSystem::Of(GetWorld()).IgnoreCollision(*m_rigidbodyCollider, other);
        }
        m_brokenVector = m_fallForce;
        m_brokenTorque = m_fallTorque;
        // Makes the sideways force point towards the border that was hit. With m_fallForce.x at 2,
        // a border to the right keeps 2 and one to the left gives -2; the z torque flips along
        // with it so the roll matches.
        const bool borderRight = otherObject->GetTransform().GetPosition().x > position.x;
        if (borderRight != (m_fallForce.x > 0.0f)) {
            m_brokenVector.x = -m_brokenVector.x;
            m_brokenTorque.z = -m_brokenTorque.z;
        }
        m_isCollidedWithBorder = true;
    } else {
        m_isCollidedWithBorder = false;
        const platform::Vec3 closest = other.ClosestPoint(position);
        // For a solid obstacle the direction leads away from its nearest point, for a trigger
        // towards it.
        platform::Vec3 direction = other.IsTrigger() ? closest - position : position - closest;
        direction = direction.Normalized();
        // Flattened after normalising, so a steep hit pushes more weakly: (0.6, 0.8, 0) becomes
        // (0.6, 0, 0), not a full unit sideways.
        direction.y = 0.0f;
        m_brokenVector = direction;
    }
    // A pencil the runner has let go of (one thrown into its glass) breaks nothing any more.
    if (player == nullptr || !player->Holds(*this)) return;
    if (m_audioManager) m_audioManager->PlaySound(kBrokenSound, 1.0f, 0.0f);
    // The direction and the border flag are set by now, as Broke depends on both.
    player->OnCollisionWithObstacle(*this);
}

void Pencil::Broke(float force) {
    m_state = State::Broken;
    auto* body = GetComponent<platform::Rigidbody>();
    if (body != nullptr) {
        // Has to come before the forces, because a kinematic body does not respond to them.
        body->SetKinematic(false);
        // A border hit uses the template's force and torque and ignores the force argument. Any
        // other hit scales the recorded direction, so 0.6 with a force of 5 becomes 3, and
        // BrokenVector then returns the scaled value.
        if (m_isCollidedWithBorder) {
            body->AddForce(m_brokenVector, platform::ForceMode::Impulse);
            body->AddTorque(m_brokenTorque, platform::ForceMode::Impulse);
        } else {
            m_brokenVector = m_brokenVector * force;
            body->AddForce(m_brokenVector, platform::ForceMode::Impulse);
        }
    }
    if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(false);
    StopDrawing();
    // The trigger has no more to sense, and the solid collider is left alone for the fall.
    if (m_triggerCollider != nullptr) m_triggerCollider->SetEnabled(false);
}

void Pencil::Finished() {
    m_state = State::Finished;
    StopDrawing();
    if (m_triggerCollider != nullptr) m_triggerCollider->SetEnabled(false);
    if (PencilModel* model = GetPencilModel()) model->ChangeEmitting(false);
    // Eases the pencil back to its parent's orientation over 0.2 s, whatever tilt it had.
    platform::DoLocalRotateQuaternion(GetTransform(), platform::Quat::Identity(), 0.2f);
}

void Pencil::PlayAddAnimation(bool withDelay) {
    // Set at once rather than by the tween, so the pencil is already invisible during the delay.
    // With the delay it reaches full size after 1.0 s.
    GetTransform().SetLocalScale(platform::Vec3::Zero());
    auto tween =
        platform::DoScale(GetTransform(), platform::Vec3::One(), 0.5f).SetEase(platform::Ease::OutBack);
    if (withDelay) tween.SetDelay(0.5f);
}

}  // namespace skrivo
