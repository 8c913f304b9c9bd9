/*
 * Moves the runner along the track, steers it by touch or mouse, and manages the rows of pencils
 * it carries. Update advances it straight ahead or along a spline, input shifts m_targetX, and the
 * runner or m_movingRoot eases toward that value while the rows lean. Pencils enter through Add
 * and leave through RemovePencil, which update both the rows and the per-colour lists in
 * m_pencils. A loss while moving schedules a delayed Refill that brings pencils forward. Init
 * comes first, then StartMoving; Finished ends the run and Clear destroys the rows.
 */
#include "runner/player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/spline/spline_path.h"
#include "platform/tween/transform_tweens.h"
#include "runner/camera/camera_manager.h"
#include "runner/game_data/common_game_config.h"
#include "runner/level/prefab.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/pencils/pencil.h"
#include "runner/player/pencils_layout.h"

namespace skrivo {

std::span<const std::pair<std::string_view, MovementType>> EnumEntries(MovementType) {
    static constexpr std::pair<std::string_view, MovementType> kNames[] = {
        {"Linear", MovementType::Linear}, {"ControlByCurve", MovementType::ControlByCurve}};
    return kNames;
}

void PlayerController::Describe(platform::FieldList<PlayerController>& fields) {
    fields.Add("m_cameraPoint", &PlayerController::m_cameraPoint);
    fields.Add("m_movingRoot", &PlayerController::m_movingRoot);
    fields.Add("m_layoutPrototype", &PlayerController::m_layoutPrototype);
    fields.Add("m_layoutOffset", &PlayerController::m_layoutOffset);
    fields.Add("m_inactiveLayoutsHeightOffset", &PlayerController::m_inactiveLayoutsHeightOffset);
    fields.Add("m_delayForLayoutRecalculation", &PlayerController::m_delayForLayoutRecalculation);
    fields.Add("m_maxAngle", &PlayerController::m_maxAngle);
    fields.Add("m_unitToAngle", &PlayerController::m_unitToAngle);
    fields.Add("m_pushPencilForce", &PlayerController::m_pushPencilForce);
    fields.Add("m_sensitivityCoefficient", &PlayerController::m_sensitivityCoefficient);
    fields.Add("_sharpness", &PlayerController::_sharpness);
    fields.Add("m_timeToIncreaseSpeed", &PlayerController::m_timeToIncreaseSpeed);
    fields.Add("m_increaseSpeedCurve", &PlayerController::m_increaseSpeedCurve);
    fields.Add("m_movementType", &PlayerController::m_movementType);
    fields.Add("m_maxTouchShift", &PlayerController::m_maxTouchShift);
    fields.Add("m_shiftCurve", &PlayerController::m_shiftCurve);
}

void PlayerController::Inject(platform::Container& container) {
    m_container = &container;
    m_commonConfig = container.Resolve<CommonGameConfig>();
}

// Expects no rows from an earlier level: CreateLayout appends, and only row 0 becomes the active
// one. Without a prototype it stops before a row exists.
void PlayerController::Init(SkrivoLevelInfo* levelInfo, const std::vector<ColorType>& startColors,
                            const platform::AssetRef& pencilPrefab) {
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(levelInfo);
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (platform::VirtualCamera* camera = cameras->DefaultCamera()) {
            camera->SetFollow(m_cameraPoint);
            camera->SetLookAt(m_cameraPoint);
        }
        // The last level may have ended on the colouring camera.
        cameras->ShowDefaultCamera();
    }
    m_targetX = GetTransform().GetPosition().x;
    if (m_layoutPrototype == nullptr) {
        platform::Log::Error("Runner '{0}': no m_layoutPrototype row", GetGameObject()->GetName());
        return;
    }
    m_layoutPrototype->GetGameObject()->SetActive(false);
    CreateLayout();
    for (ColorType color : startColors) AddStartPen(color, pencilPrefab, true);
    m_isFinished = false;
}

PencilsLayout* PlayerController::CreateLayout() {
    platform::Transform* parent = m_layoutPrototype->GetTransform().GetParent();
    platform::GameObject* row = GetWorld().CreateGameObject("layout", parent);
    row->SetLayer(m_layoutPrototype->GetGameObject()->GetLayer());
    auto* layout = row->AddComponent<PencilsLayout>();
    layout->SetItemsCount(m_layoutPrototype->MaxItemsCount());
    // The prototype's values (slot width, fly curve) travel with a copy of its fields.
    for (const platform::FieldInfo& field : platform::FieldSet::Of<PencilsLayout>().Fields()) {
        field.SetFromText(layout, field.ToText(m_layoutPrototype));
    }
    const size_t k = m_layouts.size();
    // Later rows share one height and only the depth grows: with an offset of -2, rows 1 and 2
    // stand at z = -2 and -4.
    row->GetTransform().SetLocalPosition(
        k == 0 ? platform::Vec3::Zero()
               : platform::Vec3{0.0f, m_inactiveLayoutsHeightOffset, m_layoutOffset * static_cast<float>(k)});
    m_layouts.push_back(layout);
    // Init makes one slot per m_itemsCount, so the field copy has to come before it. Only
    // described fields are copied, not the prototype's pencils or flights.
    layout->Init(this, k == 0);
    row->SetName("layout_" + std::to_string(k));
    return layout;
}

void PlayerController::SetMovingCurve(platform::SplinePath* curve) {
    m_movingCurve = platform::Ref<platform::SplinePath>(curve);
    m_passedDistance = 0.0f;
    // On a curve m_targetX is an offset from the path and no longer a world x, so the old value
    // would push the runner sideways.
    if (curve != nullptr) m_targetX = 0.0f;
}

void PlayerController::StartMoving() {
    m_isMoving = true;
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (platform::VirtualCamera* camera = cameras->CurrentVirtualCamera()) {
            // Update multiplies this onto the path direction, so the camera keeps its starting
            // angle relative to the path.
            m_cameraInitialRotation = camera->GetTransform().GetRotation();
        }
    }
    // A clock reading, not a span: CurrentSpeed subtracts it to get the time since the start.
    m_timeSinceMovingStarted = GetWorld().GetTime().RealTimeSinceStartup();
}

void PlayerController::SetPause(bool pause) {
    m_isPause = pause;
}

Pencil* PlayerController::AddStartPen(ColorType color, const platform::AssetRef& pencilPrefab,
                                      bool withDelay) {
    if (m_container == nullptr) return nullptr;
    platform::InstantiateOptions options;
    options.parent = &GetTransform();
    Pencil* pencil = InstantiatePrefabAs<Pencil>(*m_container, GetWorld(), pencilPrefab, options,
                                                 GetGameObject()->GetName());
    if (pencil == nullptr) return nullptr;
    // The colour must be set before Add, which files the pencil under pencil.Color().
    pencil->SetColor(color, nullptr, true);
    Add(*pencil, true);
    pencil->PlayAddAnimation(withDelay);
    return pencil;
}

// Takes the first row with room, front to back, and opens a new one when all are full: with rows
// of 5, the sixth pencil starts row 1. RemovePencil searches the list of the pencil's colour, so
// that colour must stay the same until then.
void PlayerController::Add(Pencil& pencil, bool immediate) {
    if (m_layouts.empty()) return;
    PencilsLayout* row = nullptr;
    for (PencilsLayout* layout : m_layouts) {
        if (!layout->IsFull()) {
            row = layout;
            break;
        }
    }
    if (row == nullptr) row = CreateLayout();
    row->AddItem(&pencil, immediate);
    UpdateCameraPencils();
    m_pencils[pencil.Color()].push_back(&pencil);
}

void PlayerController::UpdateCameraPencils() {
    if (CameraManager* cameras = CameraManager::Instance(); cameras != nullptr && !m_layouts.empty()) {
        cameras->SetPencilsCount(m_layouts.front()->CurrentItemsCount());
    }
}

void PlayerController::Remove(Pencil& pencil) {
    RemovePencil(pencil, false);
}

// Hits before the start, after the finish or during a pause are ignored; Remove has no such limit.
void PlayerController::OnCollisionWithObstacle(Pencil& pencil) {
    if (m_isMoving && !m_isPause) RemovePencil(pencil, true);
}

void PlayerController::OnPencilDrawingCompleted(Pencil& pencil) {
    if (m_isMoving && !m_isPause) RemovePencil(pencil, true);
}

void PlayerController::RemovePencil(Pencil& pencil, bool broke) {
    auto list = m_pencils.find(pencil.Color());
    if (list != m_pencils.end()) {
        auto it = std::find(list->second.begin(), list->second.end(), &pencil);
        if (it != list->second.end()) list->second.erase(it);
    }
    PencilsLayout* holder = nullptr;
    for (PencilsLayout* layout : m_layouts) {
        if (layout->HasItem(&pencil)) {
            holder = layout;
            break;
        }
    }
    // A pencil found in no row, such as one reported a second time, is neither broken again nor
    // followed by a refill.
    if (holder != nullptr) {
        holder->RemoveItem(&pencil);
        if (broke) {
            pencil.Broke(std::fabs(m_targetX - GetTransform().GetPosition().x) * m_pushPencilForce);
            StartRoutine(RemoveBrokenLater(platform::Ref<Pencil>(&pencil)));
        }
        if (SkrivoLevelInfo* level = m_levelInfo.Get()) {
            pencil.GetTransform().SetParent(&level->GetTransform(), true);
        }
        RequestRefill();
    }
    // There is no need to wait for the refill here: it only moves pencils between rows, so it
    // cannot change whether all are empty.
    if (m_isMoving && IsEmpty()) {
        if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnHasNoPencils();
    }
}

// Only unpaused time counts toward the lifetime. The pencil may be gone by the end of the wait,
// and once the run has finished a broken pencil is left lying.
platform::Routine PlayerController::RemoveBrokenLater(platform::Ref<Pencil> pencil) {
    float elapsed = 0.0f;
    while (elapsed < kBrokenPencilLifetime) {
        co_await platform::NextFrame();
        if (!m_isPause) elapsed += GetWorld().GetTime().DeltaTime();
    }
    if (Pencil* p = pencil.Get(); p != nullptr && !m_isFinished) GetWorld().Destroy(p->GetGameObject());
}

void PlayerController::RequestRefill() {
    if (!m_isMoving) return;
    // Restarting the wait merges losses that come close together: with a delay of 0.5 s, hits at 0
    // and 0.3 s give one refill at about 0.8 s.
    if (m_refillRoutine) StopRoutine(m_refillRoutine);
    m_refillRoutine = StartRoutine(Refill());
}

// Fills rows from the front, taking the outermost pencils of the nearest later row that has some.
// With rows of 5 holding 3 and 4, two move forward and leave 5 and 2. A full row has no gaps, so
// only a row that stays short is rebuilt.
platform::Routine PlayerController::Refill() {
    co_await platform::WaitForSeconds(m_delayForLayoutRecalculation);
    for (size_t i = 0; i < m_layouts.size(); ++i) {
        PencilsLayout* row = m_layouts[i];
        if (row->IsFull()) continue;
        for (size_t j = i + 1; j < m_layouts.size() && !row->IsFull(); ++j) {
            PencilsLayout* later = m_layouts[j];
            while (!later->IsEmpty() && !row->IsFull()) {
                Pencil* pencil = later->GetLastItem();
                later->RemoveItem(pencil);
                row->AddItem(pencil, false);
            }
        }
        if (!row->IsFull()) row->RebuildLayout();
    }
    UpdateCameraPencils();
    m_refillRoutine = platform::RoutineHandle();
}

bool PlayerController::IsEmpty() const {
    for (const PencilsLayout* layout : m_layouts) {
        if (!layout->IsEmpty()) return false;
    }
    return true;
}

bool PlayerController::Holds(const Pencil& pencil) const {
    for (const PencilsLayout* layout : m_layouts) {
        if (layout->HasItem(&pencil)) return true;
    }
    return false;
}

int PlayerController::PencilCount() const {
    int count = 0;
    for (const PencilsLayout* layout : m_layouts) count += layout->CurrentItemsCount();
    return count;
}

void PlayerController::Finished(bool success) {
    m_isFinished = true;
    m_isMoving = false;
    if (success && m_movingRoot != nullptr)
        platform::DoLocalMove(*m_movingRoot, platform::Vec3::Zero(), 0.2f);
    // A refill still waiting would send pencils flying after their rows were told of the finish.
    if (m_refillRoutine) StopRoutine(m_refillRoutine);
    m_refillRoutine = platform::RoutineHandle();
    for (PencilsLayout* layout : m_layouts) layout->Finished();
}

void PlayerController::Clear() {
    for (PencilsLayout* layout : m_layouts) {
        layout->DeInit();
        GetWorld().Destroy(layout->GetGameObject());
    }
    m_layouts.clear();
    m_pencils.clear();
}

// During the ramp the curve scales full speed: 0.5 s into a 2 s ramp it is read at 0.25. A ramp
// time of 0 gives full speed at once, without reaching the division.
float PlayerController::CurrentSpeed() const {
    const float t = GetWorld().GetTime().RealTimeSinceStartup() - m_timeSinceMovingStarted;
    if (t < m_timeToIncreaseSpeed) {
        return m_commonConfig->playerForwardSpeed * m_increaseSpeedCurve.Evaluate(t / m_timeToIncreaseSpeed);
    }
    return m_commonConfig->playerForwardSpeed;
}

void PlayerController::Update() {
    if (!m_isMoving || m_isPause) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    const float speed = CurrentSpeed();
    platform::Transform& transform = GetTransform();
    platform::SplinePath* curve = m_movingCurve.Get();
    if (curve == nullptr) {
        transform.SetPosition(transform.GetPosition() + transform.Forward() * (speed * dt));
        ReadTouchInput();
        platform::Vec3 position = transform.GetPosition();
        // Closes 5% of the gap each frame: from 0 toward 1, x goes to 0.05 and then to 0.0975.
        position.x += (m_targetX - position.x) * 0.05f;
        transform.SetPosition(position);
        Lean(position.x);
        return;
    }
    m_passedDistance += speed * dt;
    platform::Vec3 tangent = curve->GetTangentAtDistance(m_passedDistance);
    // Dropping the height keeps the runner upright on slopes. A tangent with almost no length left
    // cannot be normalised, so the rotation then stays as it is.
    tangent.y = 0.0f;
    const platform::Quat look = tangent.Length() > 1e-5f ? platform::Quat::LookRotation(tangent.Normalized())
                                                         : transform.GetRotation();
    transform.SetPositionAndRotation(curve->GetPositionAtDistance(m_passedDistance), look);
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (platform::VirtualCamera* camera = cameras->CurrentVirtualCamera()) {
            const platform::Quat target = look * m_cameraInitialRotation;
            const platform::Quat current = camera->GetTransform().GetRotation();
            camera->GetTransform().SetRotation(platform::Quat::Slerp(current, target, 0.05f));
        }
    }
    ReadTouchInput();
    // The path sets the runner's whole pose each frame, so a sideways offset written there would
    // be lost; it lives on m_movingRoot instead.
    if (m_movingRoot != nullptr) {
        platform::Vec3 local = m_movingRoot->GetLocalPosition();
        local.x += (m_targetX - local.x) * platform::Clamp01(_sharpness);
        m_movingRoot->SetLocalPosition(local);
        Lean(local.x);
    }
}

// The lean grows with the distance still to go: a gap of 0.5 at 20 degrees per unit gives 10, or
// -10 when the target has the smaller x. m_maxAngle must not be negative, since std::clamp needs
// ordered bounds.
void PlayerController::Lean(float lateral) {
    float angle = std::clamp(std::fabs(m_targetX - lateral) * m_unitToAngle, 0.0f, m_maxAngle);
    if (m_targetX < lateral) angle = -angle;
    for (PencilsLayout* layout : m_layouts) layout->SetAngle(angle);
}

void PlayerController::ReadTouchInput() {
    const platform::Input& input = GetWorld().GetInput();
    // With no touches left but m_touchStarted still set, the code goes on, so that the lifted
    // finger is cleared below before the mouse is read again.
    if (input.TouchCount() == 0 && !m_touchStarted) {
        ReadMouseInput();
        return;
    }
    if (!m_touchStarted) {
        // The loop does not stop at a match, so with several fingers the last one still down is
        // followed. Starting from its present position makes the first step 0.
        for (const platform::Touch& touch : input.Touches()) {
            if (touch.phase != platform::TouchPhase::Ended && touch.phase != platform::TouchPhase::Canceled) {
                m_currentFingerId = touch.fingerId;
                m_lastMousePositionX = touch.position.x;
                m_touchStarted = true;
            }
        }
        if (!m_touchStarted) return;
    }
    bool found = false;
    for (const platform::Touch& touch : input.Touches()) {
        if (touch.fingerId != m_currentFingerId) continue;
        found = true;
        const float dx = touch.position.x - m_lastMousePositionX;
        m_lastMousePositionX = touch.position.x;
        ApplyStep(dx);
    }
    // The finger is let go only once it drops out of the list, so its final movement still counts.
    if (!found) {
        m_currentFingerId = -1;
        m_touchStarted = false;
    }
}

void PlayerController::ReadMouseInput() {
    const platform::Input& input = GetWorld().GetInput();
    if (input.GetMouseButtonDown(platform::MouseButton::Left)) {
        m_mouseFollowing = true;
        m_lastMousePositionX = input.MousePosition().x;
    }
    if (!input.GetMouseButton(platform::MouseButton::Left)) {
        m_mouseFollowing = false;
        return;
    }
    // A button held without a press seen here is ignored, as there is no starting position to
    // measure from.
    if (!m_mouseFollowing) return;
    const float x = input.MousePosition().x;
    ApplyStep(x - m_lastMousePositionX);
    m_lastMousePositionX = x;
}

void PlayerController::ApplyStep(float dx) {
    const int width = GetWorld().GetInput().ScreenWidth();
    if (width <= 0) return;
    // The drag becomes a share of the screen width, damped as the target moves away from 0. With
    // 100 of 1000 pixels, m_targetX = 2 and a coefficient of 0.5, s is 0.1 / 2 = 0.05.
    float s = dx / static_cast<float>(width) / (1.0f + std::fabs(m_targetX) * m_sensitivityCoefficient);
    if (m_movementType == MovementType::ControlByCurve) {
        s *= m_shiftCurve.Evaluate(platform::Clamp01(s / m_maxTouchShift));
    }
    s *= m_commonConfig->playerSideSpeed;
    m_targetX += s;
}

}  // namespace skrivo
