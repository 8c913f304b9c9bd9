/*
 * Runs one picture at a time, chosen by the growing index m_id, which the common configuration
 * maps to a picture id. CreateController builds and checks a picture under m_root and returns it
 * inactive; its callers store it in m_controller. That controller reports back through Finish, and
 * a win starts the Completion routine, which pays, waits and swaps pictures. SaveProgress copies
 * the parts' state to both m_progress and the game data. Level and picture are held through Refs,
 * tested again after waits because either may be gone.
 */
#include "colouring/coloring_manager.h"

#include "colouring/coloring_config.h"
#include "colouring/coloring_controller.h"
#include "colouring/coloring_part.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "colouring/pencil_gun_components_storage.h"
#include "game_flow/game_core_module.h"
#include "game_flow/result_screen_args.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "runner/camera/camera_manager.h"
#include "runner/game_data/common_game_config.h"
#include "runner/level/prefab.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/player/player_controller.h"

namespace skrivo {

void ColoringManager::Describe(platform::FieldList<ColoringManager>& fields) {
    fields.Add("m_camera", &ColoringManager::m_camera);
    fields.Add("m_root", &ColoringManager::m_root);
    fields.Add("m_delayAfterWin", &ColoringManager::m_delayAfterWin);
    fields.Add("m_winParticleSystem", &ColoringManager::m_winParticleSystem);
    fields.Add("m_nextItemOffset", &ColoringManager::m_nextItemOffset);
    fields.Add("m_moveItemsTime", &ColoringManager::m_moveItemsTime);
    fields.Add("m_throwingSettings", &ColoringManager::m_throwingSettings);
    fields.Add("m_pencilGunComponents", &ColoringManager::m_pencilGunComponents);
}

// A service that cannot be resolved stays null and is tested at its uses: without the game data
// model nothing is saved, and without either configuration CreateController makes no picture.
void ColoringManager::Inject(platform::Container& container) {
    m_container = &container;
    m_gameDataModel = container.TryResolve<GameDataModel>();
    m_coloringConfig = container.TryResolve<ColoringConfig>();
    m_commonConfig = container.TryResolve<CommonGameConfig>();
    m_gameManagerData = container.TryResolve<GameCoreDataModel>();
}

PlayerController* ColoringManager::Player() const {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    return level != nullptr ? level->Player() : nullptr;
}

void ColoringManager::RemovePencil(Pencil* pencil) {
    if (PlayerController* player = Player(); player != nullptr && pencil != nullptr) player->Remove(*pencil);
}

void ColoringManager::SaveGameData() {
    if (m_gameDataModel != nullptr) m_gameDataModel->Save();
}

// m_isBroken is cleared before CreateController, which only ever sets it. Without saved progress
// m_id keeps its present value, 0 on a fresh manager.
void ColoringManager::Initialize(SkrivoLevelInfo& levelInfo, Mode mode) {
    m_isInited = true;
    m_mode = mode;
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(&levelInfo);
    m_needNewPicture = false;
    m_isBroken = false;
    if (m_pencilGunComponents != nullptr)
        m_pencilGunComponents->GetGameObject()->SetActive(mode == Mode::PencilGun);
    if (mode == Mode::PencilGun && m_pencilGunComponents == nullptr) {
        platform::Log::Error("Colouring: the level has no pencil gun; the picture is coloured by tapping");
        m_mode = Mode::Default;
    }
    m_progress.reset();
    if (m_gameDataModel != nullptr && m_gameDataModel->Data().Progress) {
        // The saved index counts even when its Parts are empty, as Completion leaves them when the
        // pencils run out; CreateController then sees that they do not fit and starts that picture
        // afresh.
        m_progress = m_gameDataModel->Data().Progress;
        m_id = m_progress->Id;
    }
    // Read before the call because CreateController may reset m_progress. A fresh snapshot is
    // saved if there was no progress or it was dropped; if creation failed nothing is written, so
    // stored progress outlives a broken picture.
    const bool hadProgress = m_progress.has_value();
    m_controller = platform::Ref<IColoringController>(CreateController(m_progress ? &*m_progress : nullptr));
    if (m_controller.Get() != nullptr && !(hadProgress && m_progress)) SaveProgress();
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->SetCameraFollow("coloring", m_root);
        // Aimed at the picture as well: the colouring view then stays on it wherever the rig
        // that holds the camera turns.
        if (platform::VirtualCamera* view = cameras->GetCamera("coloring")) view->SetLookAt(m_root);
    }
}

// A failure at any step sets m_isBroken, destroys the picture if it was already made, and returns
// null. m_controller is left alone, so the caller decides when to replace it. A null `progress`
// means a fresh start.
IColoringController* ColoringManager::CreateController(const GameData::ColoringProgress* progress) {
    if (m_coloringConfig == nullptr || m_commonConfig == nullptr || m_container == nullptr ||
        m_root == nullptr) {
        platform::Log::Error(
            "Colouring: the manager lacks its picture list, common configuration or picture root; "
            "colouring is skipped");
        m_isBroken = true;
        return nullptr;
    }
    const int32_t pictureId = m_commonConfig->GetColoringPictureId(m_id);
    if (m_coloringConfig->Items().empty()) {
        platform::Log::Error("Colouring: the picture list is empty; colouring is skipped");
        m_isBroken = true;
        return nullptr;
    }
    if (!m_coloringConfig->HasItem(pictureId))
        platform::Log::Error(
            "Colouring: picture id {0} (picture index {1}) is not in the picture list; its last "
            "picture is shown instead",
            pictureId, m_id);
    platform::InstantiateOptions options;
    options.parent = m_root;
    platform::GameObject* picture = InstantiatePrefab(
        *m_container, GetWorld(), m_coloringConfig->GetColoringItem(pictureId), options, "ColoringManager");
    IColoringController* controller = nullptr;
    if (picture != nullptr)
        controller =
            m_mode == Mode::PencilGun
                ? static_cast<IColoringController*>(picture->GetComponent<PencilGunColoringController>())
                : static_cast<IColoringController*>(picture->GetComponent<skrivo::ColoringController>());
    if (controller == nullptr) {
        platform::Log::Error(
            "Colouring: picture id {0} has no colouring controller of the {1} mode on its "
            "template; colouring is skipped",
            pictureId, m_mode == Mode::PencilGun ? "pencil-gun" : "tapping");
        if (picture != nullptr) GetWorld().Destroy(picture);
        m_isBroken = true;
        return nullptr;
    }
    // Must run before the parts are used: the fit check below and SaveProgress dereference them
    // without a null test and rely on this loop refusing a picture with a missing part.
    for (ColoringPart* part : controller->Parts()) {
        const std::string problem = part != nullptr ? part->Problem() : "it is missing";
        if (problem.empty()) continue;
        platform::Log::Error("Colouring: picture id {0} ('{1}'), part '{2}': {3}; colouring is skipped",
                             pictureId, picture->GetName(),
                             part != nullptr ? part->GetGameObject()->GetName() : "?", problem);
        GetWorld().Destroy(picture);
        m_isBroken = true;
        return nullptr;
    }
    // Progress saved for another shape of this picture (a template that changed) restarts it.
    if (progress != nullptr) {
        // Only counts are compared. Saved parts with 5 and 5 entries against a template with 5 and
        // 6 mask parts fail at the second part. The size test comes first and keeps the loop from
        // indexing past the controller's parts.
        bool fits = progress->Parts.size() == controller->Parts().size();
        for (size_t i = 0; fits && i < progress->Parts.size(); ++i)
            fits = static_cast<int32_t>(progress->Parts[i].UnlockParts.size()) ==
                   controller->Parts()[i]->MaskParts();
        if (!fits) {
            platform::Log::Info(
                "Colouring: the saved progress of picture index {0} does not fit its picture; it "
                "starts afresh",
                m_id);
            // During Initialize `progress` points into m_progress, so the reset leaves it dangling
            // and it is nulled as well. The empty m_progress also makes Initialize save a new
            // snapshot.
            m_progress.reset();
            progress = nullptr;
        }
    }
    if (auto* gunController = dynamic_cast<PencilGunColoringController*>(controller)) {
        gunController->Initialize(m_pencilGunComponents, progress, this);
    } else if (auto* tapController = dynamic_cast<skrivo::ColoringController*>(controller)) {
        tapController->InitializeInternal(progress);
        // Without a camera of its own the controller casts taps through the game's main camera.
        tapController->SetManager(this, m_camera, m_throwingSettings);
    }
    controller->IsActive(false);
    return controller;
}

// The snapshot holds unlocked mask parts, not reserved ones, so a part whose pencil is still on
// its way is saved as locked and is free again after a reload.
void ColoringManager::SaveProgress() {
    IColoringController* controller = m_controller.Get();
    if (controller == nullptr || m_gameDataModel == nullptr) return;
    GameData::ColoringProgress progress;
    progress.Id = m_id;
    for (ColoringPart* part : controller->Parts()) progress.Parts.push_back({part->UnlockParts()});
    m_progress = progress;
    m_gameDataModel->Data().Progress = std::move(progress);
    SaveGameData();
}

// The coroutine keeps `pencils` as a reference, not a copy, so the caller must keep them alive
// until the task is done.
platform::Task<void> ColoringManager::Activate(const ColoringPencils& pencils) {
    if (IColoringController* controller = m_controller.Get(); controller != nullptr && !m_isBroken) {
        if (m_mode == Mode::PencilGun && m_pencilGunComponents != nullptr &&
            m_pencilGunComponents->PencilGun() != nullptr) {
            // The manager may be destroyed during the await, and no member may be touched then.
            // The controller is read again below because the picture may have changed meanwhile.
            platform::Ref<ColoringManager> self(this);
            co_await m_pencilGunComponents->PencilGun()->MovePencilsToGun(pencils);
            if (self.Get() == nullptr) co_return;
        }
        if (IColoringController* current = m_controller.Get()) current->IsActive(true);
    } else {
        // The level marks itself colouring once this task is done: end the phase after that.
        platform::Ref<ColoringManager> self(this);
        GetWorld()
            .GetScheduler()
            .NextFrame([self] {
                if (ColoringManager* alive = self.Get())
                    alive->GetWorld()
                        .GetScheduler()
                        .NextFrame([self] {
                            if (ColoringManager* stillAlive = self.Get()) stillAlive->EndPhase();
                        })
                        .Detach();
            })
            .Detach();
    }
}

void ColoringManager::SetPause(bool isPause) {
    if (IColoringController* controller = m_controller.Get()) controller->IsPause = isPause;
}

void ColoringManager::EndPhase() {
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->FinishColoring();
}

// The controller goes inactive first and stays so through the win delay and the slide. After a
// loss m_needNewPicture is false, which makes ContinueColoring switch the same picture on again.
void ColoringManager::Finish(bool isWin) {
    if (IColoringController* controller = m_controller.Get()) controller->IsActive(false);
    if (!isWin) {
        m_needNewPicture = false;
        EndPhase();
        return;
    }
    StartRoutine(Completion(false));
}

void ColoringManager::UpdateHud(SecondPhaseStateType state, int32_t reward) {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (level == nullptr) return;
    HudPanelData data;
    data.LevelInfo = level;
    data.SecondPhaseState = state;
    data.ColoringReward = reward;
    level->UpdateHud(data);
}

// After a win (false) it pays the reward and waits, going on only if pencils remain. From
// ContinueColoring (true) it skips that block, so a picture already paid for is not paid twice.
// Both ways share the steps that make the next picture and slide it in.
platform::Routine ColoringManager::Completion(bool isContinue) {
    const int32_t itemCount =
        m_coloringConfig != nullptr ? static_cast<int32_t>(m_coloringConfig->Items().size()) : 0;
    if (m_gameDataModel != nullptr) {
        // With 10 pictures in the list, index 9 is stored as 9 but index 10 as -1, so an index
        // past the list's end is not recorded.
        m_gameDataModel->Data().LastUnlockPictureId = m_id < itemCount ? m_id : -1;
        SaveGameData();
    }
    platform::Ref<IColoringController> previous = m_controller;
    // Looked up before m_id grows, because the reward belongs to the finished picture; without an
    // item it is 0.
    const ColoringItem* item =
        m_coloringConfig != nullptr && m_commonConfig != nullptr
            ? m_coloringConfig->GetColoringItemParams(m_commonConfig->GetColoringPictureId(m_id))
            : nullptr;
    const int32_t fullReward = item != nullptr ? item->FullReward : 0;
    if (!isContinue) {
        if (m_winParticleSystem != nullptr) m_winParticleSystem->Play();
        if (m_gameManagerData != nullptr) m_gameManagerData->Result->SoftMoneyProfit += fullReward;
        UpdateHud(SecondPhaseStateType::Completing, fullReward);
        co_await platform::WaitForSeconds(m_delayAfterWin);
        PlayerController* player = Player();
        if (player == nullptr || player->IsEmpty()) {
            if (m_gameDataModel != nullptr) {
                auto& progress = m_gameDataModel->Data().Progress;
                if (!progress) progress = GameData::ColoringProgress{};
                // Only the stored index moves on here. With 3 stored and m_id at 3, 4 is saved:
                // the next Initialize reads that 4, while ContinueColoring in this level gets to 4
                // through the m_id increment below.
                progress->Id += 1;
                progress->Parts.clear();
                SaveGameData();
            }
            m_needNewPicture = true;
            EndPhase();
            co_return;
        }
    }
    m_id += 1;
    IColoringController* next = CreateController(nullptr);
    // m_controller still holds the finished picture at this point; m_isBroken is what stops
    // ContinueColoring from switching it on again.
    if (next == nullptr) {
        EndPhase();
        co_return;
    }
    m_controller = platform::Ref<IColoringController>(next);
    SaveProgress();
    // Both pictures travel m_nextItemOffset along x in the same time: with an offset of 4 and the
    // root at x 0, the old one goes from 0 to 4 and the new one from -4 to 0.
    if (IColoringController* old = previous.Get()) {
        platform::Transform& t = old->GetTransform();
        platform::DoMove(t, t.GetPosition() + platform::Vec3{m_nextItemOffset, 0, 0}, m_moveItemsTime);
    }
    platform::Transform& nextTransform = next->GetTransform();
    nextTransform.SetPosition(m_root->GetPosition() - platform::Vec3{m_nextItemOffset, 0, 0});
    platform::DoLocalMove(nextTransform, platform::Vec3{}, m_moveItemsTime);
    UpdateHud(SecondPhaseStateType::Changing, fullReward);
    co_await platform::WaitForSeconds(m_moveItemsTime);
    if (IColoringController* old = previous.Get()) {
        old->DeInitialize();
        GetWorld().Destroy(old->GetGameObject());
    }
    if (IColoringController* current = m_controller.Get()) current->IsActive(true);
    UpdateHud(SecondPhaseStateType::Active, 0);
}

void ColoringManager::ContinueColoring() {
    if (m_isBroken || m_controller.Get() == nullptr) {
        // Nothing to colour with the extra pencils: the phase ends again (and the level completes).
        EndPhase();
        return;
    }
    if (!m_needNewPicture) {
        if (IColoringController* controller = m_controller.Get()) controller->IsActive(true);
        return;
    }
    // Cleared before the routine starts, so a second call does not create another picture.
    m_needNewPicture = false;
    StartRoutine(Completion(true));
}

void ColoringManager::LevelCompleted() {
    if (m_pencilGunComponents != nullptr && m_mode == Mode::PencilGun)
        platform::DoScale(m_pencilGunComponents->GetTransform(), 0.0f, 0.5f).SetEase(platform::Ease::InBack);
}

// The flag turns a second call into a no-op. With the level reference cleared, a Completion still
// in its win delay finds no player and stores the next index, while its calls to the level do
// nothing.
void ColoringManager::DeInitialize() {
    if (!m_isInited) return;
    if (IColoringController* controller = m_controller.Get()) controller->DeInitialize();
    m_isInited = false;
    m_levelInfo = nullptr;
}

// The stored progress is wiped first; if the new picture cannot be made, SaveProgress returns
// early and the store stays empty. A new picture starts inactive.
void ColoringManager::SetPictureById(int32_t index) {
    if (m_gameDataModel != nullptr) {
        m_gameDataModel->Data().Progress.reset();
        SaveGameData();
    }
    m_progress.reset();
    m_id = index;
    if (IColoringController* controller = m_controller.Get()) {
        controller->DeInitialize();
        GetWorld().Destroy(controller->GetGameObject());
    }
    m_isBroken = false;
    m_controller = platform::Ref<IColoringController>(CreateController(nullptr));
    SaveProgress();
}

}  // namespace skrivo
