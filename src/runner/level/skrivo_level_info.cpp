/*
 * Runs one runner level from set-up to result. Initialize ties the level to the shared result
 * record, creates the runner with its pencils and opens the upgrade panel or the HUD. The run then
 * ends in OnFinished, which leads through colouring to CompleteLevel, or in OnHasNoPencils; a
 * level that cannot be set up ends in FailLevelCleanly. These endings share m_isLevelCompleted,
 * and HUD changes pass through UpdateHud, which holds them back while the upgrade panel is open.
 * Inject has to come before Initialize, and DeInitialize releases what a level took.
 */
#include "runner/level/skrivo_level_info.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "colouring/i_coloring_controller.h"
#include "colouring/i_coloring_manager.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_module.h"
#include "game_flow/state_hub.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "meta_room/upgrades/upgrade_params_config.h"
#include "meta_room/upgrades/upgrade_params_panel_data.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/spline/spline_path.h"
#include "platform/tween/transform_tweens.h"
#include "player_data/user.h"
#include "runner/camera/camera_manager.h"
#include "runner/game_data/common_game_config.h"
#include "runner/game_data/game_data.h"
#include "runner/level/level_glass.h"
#include "runner/level/level_pencil_case.h"
#include "runner/level/prefab.h"
#include "runner/level_items/level_items.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_reward_config.h"
#include "runner/player/player_controller.h"

namespace skrivo {

// Binds the field names of the level data to the members. CheckRequiredFields spells some of these
// names again in its errors, so keep the two in step.
void SkrivoLevelInfo::Describe(platform::FieldList<SkrivoLevelInfo>& fields) {
    fields.Add("m_startPlayerPoint", &SkrivoLevelInfo::m_startPlayerPoint);
    fields.Add("m_finishPlayerPoint", &SkrivoLevelInfo::m_finishPlayerPoint);
    fields.Add("m_playerPrefab", &SkrivoLevelInfo::m_playerPrefab);
    fields.Add("m_pencilPrefab", &SkrivoLevelInfo::m_pencilPrefab);
    fields.Add("m_startPencils", &SkrivoLevelInfo::m_startPencils);
    fields.Add("m_coloringManager", &SkrivoLevelInfo::m_coloringManager);
    fields.Add("m_disappearPencilsFx", &SkrivoLevelInfo::m_disappearPencilsFx);
    fields.Add("m_glasses", &SkrivoLevelInfo::m_glasses);
    fields.Add("m_movingCurve", &SkrivoLevelInfo::m_movingCurve);
    fields.Add("m_changeCameraTime", &SkrivoLevelInfo::m_changeCameraTime);
}

void SkrivoLevelInfo::Inject(platform::Container& container) {
    m_container = &container;
    m_colorsConfig = container.Resolve<ColorsConfig>();
    m_uiManager = container.Resolve<IPanelManager>();
    m_levelResult = container.Resolve<ILevelResult>();
    m_gameManagerData = container.Resolve<GameCoreDataModel>();
    m_user = container.Resolve<User>();
    m_commonConfig = container.Resolve<CommonGameConfig>();
    m_gameDataModel = container.Resolve<GameDataModel>();
    m_upgradeParamsConfig = container.Resolve<UpgradeParamsConfig>();
    m_temporaryRewardData = container.Resolve<TemporaryRewardDataModel>();
    // Audio may be absent, so the music calls check this pointer first.
    m_audioManager = container.TryResolve<IAudioManager>();
}

// Reports every missing field instead of stopping at the first, so one attempt shows all the gaps.
// Unusable start pencils are logged and dropped but do not fail the level.
bool SkrivoLevelInfo::CheckRequiredFields() {
    const std::string& level = GetGameObject()->GetName();
    auto missing = [&level](const char* field) {
        platform::Log::Error(
            "Level '{0}': object '{0}': the field '{1}' is not set; the level cannot be played", level,
            field);
    };
    bool ok = true;
    if (m_startPlayerPoint == nullptr) missing("m_startPlayerPoint"), ok = false;
    if (!m_playerPrefab.IsSet()) missing("m_playerPrefab"), ok = false;
    if (!m_pencilPrefab.IsSet()) missing("m_pencilPrefab"), ok = false;
    for (size_t i = 0; i < m_startPencils.size(); ++i) {
        if (m_startPencils[i] == ColorType::None || m_startPencils[i] == ColorType::Count) {
            platform::Log::Error(
                "Level '{0}': object '{0}': the field 'm_startPencils' entry {1} is not a pencil "
                "colour ({2}); it is left out",
                level, i, ToString(m_startPencils[i]));
        }
    }
    // Erasing after the loop keeps the logged index equal to the position in the level data: a
    // None at index 1 of three entries is reported as 1.
    std::erase_if(m_startPencils, [](ColorType c) { return c == ColorType::None || c == ColorType::Count; });
    return ok;
}

void SkrivoLevelInfo::Initialize(std::shared_ptr<LevelConfig> config) {
    LevelInfo::Initialize(std::move(config));
    if (m_audioManager) m_audioManager->PlayMusic(kMusic, kMusicFadeTime);
    ResultScreenShowArgs& result = *m_gameManagerData->Result;
    result.OtherArgs[kLevelInfoKey] = this;

    // Gathered before the runner is created under this same object, so the pencils made for the
    // runner are not in this list.
    m_scenePencils.clear();
    for (Pencil* pencil : GetGameObject()->GetComponentsInChildren<Pencil>(true)) {
        m_scenePencils.emplace_back(pencil);
    }
    m_temporaryRewardData->Data().TemporaryItems.clear();
    m_temporaryRewardData->Save();
    // The level's coins count from its first sub-level: what the earlier sub-levels earned is
    // paid with the last one's (a failed sub-level has already taken them back).
    if (m_user->Data().CurrentSubLevel.Value() == 0) result.SoftMoneyProfit = 0;
    m_isColoring = false;
    m_isLevelCompleted = false;

    m_levelItems.clear();
    for (LevelItem* item : GetGameObject()->GetComponentsInChildren<LevelItem>(false)) {
        m_levelItems.emplace_back(item);
    }
    for (auto& item : m_levelItems) {
        if (LevelItem* alive = item.Get()) alive->Init(this);
    }

    // Without its start point or templates the level ends at once as lost, and nothing below is
    // set up, neither runner nor HUD.
    if (!CheckRequiredFields()) {
        FailLevelCleanly();
        return;
    }
    platform::InstantiateOptions options;
    options.parent = &GetTransform();
    options.position = m_startPlayerPoint->GetPosition();
    options.rotation = m_startPlayerPoint->GetRotation();
    PlayerController* player = InstantiatePrefabAs<PlayerController>(*m_container, GetWorld(), m_playerPrefab,
                                                                     options, GetGameObject()->GetName());
    if (player == nullptr) {
        platform::Log::Error("Level '{0}': object '{0}': the field 'm_playerPrefab' does not make a runner",
                             GetGameObject()->GetName());
        FailLevelCleanly();
        return;
    }
    m_player = platform::Ref<PlayerController>(player);

    // The runner starts with the pencils listed in the level plus random ones from the upgrade:
    // two listed and a start count of 3 make five.
    std::vector<ColorType> colors = m_startPencils;
    const int32_t extra = StartCountAt(m_gameDataModel->Data().StartPencilsLevel.Value());
    for (int32_t i = 0; i < extra; ++i) colors.push_back(m_colorsConfig->GetRandomAvailableColor());
    m_startPecilsCount = extra;
    player->Init(this, colors, m_pencilPrefab);
    if (m_movingCurve != nullptr) player->SetMovingCurve(m_movingCurve);

    // Subscribed after m_startPecilsCount is set, so a call with an unchanged level finds nothing
    // to add.
    m_startPencilsSubscription = m_gameDataModel->Data().StartPencilsLevel.Subscribe(
        [this](const int32_t& level) { OnStartPencilsLevel(level); });

    // The colouring manager is optional: without one, OnFinished completes the level directly.
    if (m_coloringManager != nullptr) {
        m_coloringManager->Initialize(*this, m_commonConfig->pencilGunEnabled
                                                 ? IColoringManager::Mode::PencilGun
                                                 : IColoringManager::Mode::Default);
    }
    for (LevelGlass* glass : m_glasses) {
        if (glass != nullptr) glass->Initialize(*this);
    }

    // From the configured level on the upgrade panel comes first; closing it opens the HUD,
    // which starts the run at once.
    m_isUpgradePanelOpen = m_user->Data().CurrentLevelNumber >= m_upgradeParamsConfig->AvalilableAtLevel() &&
                           m_uiManager->ShowPanel(kUpgradePanelKey, MakeUpgradePanelData());
    // Covers a level below the configured one and also a panel that could not be shown: a false
    // from ShowPanel leaves the flag down, so the HUD still opens.
    if (!m_isUpgradePanelOpen) {
        HudPanelData hud;
        hud.LevelInfo = this;
        UpdateHud(hud);
    }
}

std::shared_ptr<UpgradeParamsPanelData> SkrivoLevelInfo::MakeUpgradePanelData() {
    auto data = std::make_shared<UpgradeParamsPanelData>();
    data->LevelInfo = this;
    // The level may be gone by the time the panel closes, so the callbacks hold a Ref they can
    // test, and their own copy of the panel manager.
    const platform::Ref<SkrivoLevelInfo> self(this);
    // The run starts once the panel has left with its own animation: the first frame of the
    // run shows the road, not the panel sliding out over it.
    data->OnCloseCallback = [self, panels = m_uiManager] {
        panels->HidePanel(kUpgradePanelKey, [self] {
            SkrivoLevelInfo* level = self.Get();
            // A level that went meanwhile has no HUD to open.
            if (level == nullptr || !level->m_isUpgradePanelOpen) return;
            // Has to be cleared before UpdateHud, which would otherwise hold this update back too
            // and open no HUD.
            level->m_isUpgradePanelOpen = false;
            HudPanelData hud;
            hud.LevelInfo = level;
            hud.IsInstantStart = true;
            // The exchange empties the member as it hands the key part over, so the same part is
            // not sent again.
            hud.CollectedKeyPart = std::exchange(level->m_keyPartWhileUpgrading, {});
            level->UpdateHud(hud);
        });
    };
    return data;
}

int32_t SkrivoLevelInfo::StartCountAt(int32_t level) const {
    const float value = m_upgradeParamsConfig->Get(UpgradeParamType::StartCount, level).value;
    return std::max(0, static_cast<int32_t>(std::trunc(value)));
}

// Tops up the pencils when the upgrade level changes. From a count of 2 to a count of 4 the loop
// runs for i = 2 and 3 and adds two. A lower count removes none, and the new count is recorded
// even when there is no runner.
void SkrivoLevelInfo::OnStartPencilsLevel(int32_t level) {
    PlayerController* player = m_player.Get();
    const int32_t m = StartCountAt(level);
    if (player != nullptr) {
        for (int32_t i = m_startPecilsCount; i < m; ++i) {
            player->AddStartPen(m_colorsConfig->GetRandomAvailableColor(), m_pencilPrefab, false);
        }
    }
    m_startPecilsCount = m;
}

void SkrivoLevelInfo::UpdateHud(const HudPanelData& data) {
    // The HUD comes when the upgrade panel closes; a key part caught meanwhile flies then.
    if (m_isUpgradePanelOpen) {
        // Of an update that is held back only the key part is kept, and the latest one stands; the
        // other fields are dropped.
        if (data.CollectedKeyPart) m_keyPartWhileUpgrading = data.CollectedKeyPart;
        return;
    }
    // An empty m_hudData means the HUD has not been shown for this level yet. Later updates
    // replace the whole record and fire the event, so a caller fills in each field it wants to
    // keep.
    if (!m_hudData) m_uiManager->ShowPanel(HudPanelData::kPanelKey);
    m_hudData = data;
    m_onHudUpdatedEvent.Invoke(*m_hudData);
}

void SkrivoLevelInfo::FailLevelCleanly() {
    // Set at once, although the flow is told a frame later, so that OnHasNoPencils cannot report a
    // second result in between.
    m_isLevelCompleted = true;
    ResultScreenShowArgs& result = *m_gameManagerData->Result;
    result.IsWin = false;
    result.CompletedLevelIndex = m_user->Data().CurrentLevelIndex.Value();
    result.SoftMoneyProfit = 0;
    // The flow is still entering the level on this frame: it hears the failure on the next.
    std::shared_ptr<ILevelResult> hub = m_levelResult;
    // The lambda holds the hub and not the level, so it can still run if the level is destroyed
    // first. Detach lets it run without a handle being kept.
    GetWorld().GetScheduler().NextFrame([hub] { hub->OnLevelFail(); }).Detach();
}

void SkrivoLevelInfo::StartMoving() {
    if (PlayerController* player = m_player.Get()) player->StartMoving();
}

// Passes the pause to the runner and the colouring manager alike, whichever phase the level is in.
void SkrivoLevelInfo::SetPause(bool pause) {
    if (PlayerController* player = m_player.Get()) player->SetPause(pause);
    if (m_coloringManager != nullptr) m_coloringManager->SetPause(pause);
}

void SkrivoLevelInfo::OnFinished() {
    PlayerController* player = m_player.Get();
    // A run that has already ended, for example in OnHasNoPencils, must not go on to colouring.
    if (player == nullptr || m_isLevelCompleted) return;
    player->Finished(true);
    if (m_coloringManager == nullptr) {
        CompleteLevel();
        return;
    }
    if (m_finishPlayerPoint == nullptr) {
        platform::Log::Error(
            "Level '{0}': object '{0}': the field 'm_finishPlayerPoint' is not set; colouring "
            "cannot start",
            GetGameObject()->GetName());
        return;
    }
    // Colouring waits for the 0.2-second move to complete, so the runner stands at the finish
    // point before its pencils are handed over.
    platform::DoMove(player->GetTransform(), m_finishPlayerPoint->GetPosition(), 0.2f).OnComplete([this] {
        StartColoring();
    });
}

void SkrivoLevelInfo::StartColoring() {
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->SetCurrentCamera("coloring", m_changeCameraTime);
    PlayerController* player = m_player.Get();
    if (player == nullptr || m_coloringManager == nullptr) return;
    platform::Task<void> activation = m_coloringManager->Activate(player->Pencils());
    // Runs when the activation has finished; until then m_isColoring stays false and the HUD keeps
    // its earlier state.
    activation.Then([this] {
        HudPanelData hud;
        hud.LevelInfo = this;
        hud.SecondPhaseState = SecondPhaseStateType::Active;
        UpdateHud(hud);
        m_isColoring = true;
    });
}

// Can be asked before Inject as well: without a config the answer is false.
bool SkrivoLevelInfo::IsPencilGunEnabled() const {
    return m_commonConfig != nullptr && m_commonConfig->pencilGunEnabled;
}

// Offers the pencil case before the level is completed. A case that is absent or already opened
// leads straight to CompleteLevel; otherwise the level stays open until the player takes or
// dismisses the offer.
void SkrivoLevelInfo::FinishColoring() {
    m_isColoring = false;
    if (m_pencilCase == nullptr || m_pencilCase->IsOpened()) {
        CompleteLevel();
        return;
    }
    m_uiManager->ShowPanel(kPencilCasePanelKey);
    m_pencilCase->PanelShow();
}

void SkrivoLevelInfo::OnPlayerGetAdditionalPencils() {
    if (m_pencilCase == nullptr) return;
    m_pencilCase->PanelHide();
    // Marked as opened before colouring resumes, so the next FinishColoring completes the level
    // instead of making the offer again.
    m_pencilCase->IsOpened(true);
    m_pencilCase->Open(m_commonConfig->pencilGunEnabled, [this] {
        m_isColoring = true;
        if (m_coloringManager != nullptr) m_coloringManager->ContinueColoring();
    });
}

// Uses m_isColoring to tell two cases apart. While colouring is under way, the controller is made
// active again and the level goes on. After FinishColoring, which clears the flag, dismissing the
// offer completes the level.
void SkrivoLevelInfo::OnPlayerDismissAdditionalPencils() {
    if (m_pencilCase != nullptr) m_pencilCase->PanelHide();
    if (m_isColoring) {
        if (m_coloringManager != nullptr) {
            if (IColoringController* controller = m_coloringManager->ColoringController())
                controller->IsActive(true);
        }
        return;
    }
    CompleteLevel();
}

void SkrivoLevelInfo::CompleteLevel() {
    // A second completion would report the level to the flow twice, so it is logged and ignored.
    if (m_isLevelCompleted) {
        platform::Log::Error("{0}", kLevelAgainError);
        return;
    }
    // The items are looked up afresh and m_levelItems stays filled, so an item that is still alive
    // gets DeInitialize again when the level is hidden; that method has to bear a repeated call.
    for (LevelItem* item : GetGameObject()->GetComponentsInChildren<LevelItem>(false)) item->DeInitialize();
    if (m_coloringManager != nullptr) m_coloringManager->LevelCompleted();
    m_isLevelCompleted = true;
    ResultScreenShowArgs& result = *m_gameManagerData->Result;
    // SoftMoneyProfit is left alone here, so a win keeps the collected coins, while both failure
    // paths set it to 0.
    result.IsWin = true;
    result.CompletedLevelIndex = m_user->Data().CurrentLevelIndex.Value();
    m_uiManager->HidePanel(HudPanelData::kPanelKey);
    // The flow is told last, when the flag, the result record and the HUD are already in their
    // final state.
    m_levelResult->OnLevelComplete();
}

void SkrivoLevelInfo::OnHasNoPencils() {
    if (m_isLevelCompleted) {
        platform::Log::Error("{0}", kLevelAgainError);
        return;
    }
    // Set before the runner is stopped, so a call to OnFinished or CompleteLevel from within the
    // steps below ends at its own check.
    m_isLevelCompleted = true;
    if (PlayerController* player = m_player.Get()) player->Finished(false);
    m_uiManager->HidePanel(HudPanelData::kPanelKey);
    ResultScreenShowArgs& result = *m_gameManagerData->Result;
    result.IsWin = false;
    result.CompletedLevelIndex = m_user->Data().CurrentLevelIndex.Value();
    result.SoftMoneyProfit = 0;
    m_levelResult->OnLevelFail();
}

// Coins gather in the result record and not in the player's data, which lets a failure take them
// back by zeroing one field.
void SkrivoLevelInfo::OnCoinCollected(int moneyCount) {
    m_gameManagerData->Result->SoftMoneyProfit += moneyCount;
}

void SkrivoLevelInfo::OnKeyPartCollected(platform::GameObject* keyItem) {
    HudPanelData hud;
    hud.LevelInfo = this;
    hud.CollectedKeyPart = platform::Ref<platform::GameObject>(keyItem);
    hud.SecondPhaseState = SecondPhaseStateType::None;
    UpdateHud(hud);
}

// Gives the skin to the pencils of its colour in two places: those of the scene list and those the
// runner carries.
void SkrivoLevelInfo::OnBonusPencilCollected(const PencilRewardConfig& skin) {
    for (auto& ref : m_scenePencils) {
        Pencil* pencil = ref.Get();
        // A scene pencil that has left the LevelItem state is passed over here; if the runner
        // carries it, the lookup below reaches it.
        if (pencil != nullptr && pencil->Color() == skin.ColorType &&
            pencil->CurrentState() == Pencil::State::LevelItem) {
            pencil->SetTemporaryColor(skin, true);
        }
    }
    if (PlayerController* player = m_player.Get()) {
        auto carried = player->Pencils().find(skin.ColorType);
        if (carried != player->Pencils().end()) {
            for (Pencil* pencil : carried->second) pencil->SetTemporaryColor(skin, true);
        }
    }
}

void SkrivoLevelInfo::DisappearPencils() {
    if (m_disappearPencilsFx != nullptr) m_disappearPencilsFx->Play();
    if (PlayerController* player = m_player.Get()) player->Clear();
}

void SkrivoLevelInfo::RepaintPencils() {
    for (ApplyColorLevelItem* item : GetGameObject()->GetComponentsInChildren<ApplyColorLevelItem>(true)) {
        item->CheckColorIsAvailable();
    }
}

// Replaces the list that came with the level data. Initialize sets up the glasses listed at that
// moment, so a new search has to come before it.
void SkrivoLevelInfo::FindGlasses() {
    m_glasses = GetGameObject()->GetComponentsInChildren<LevelGlass>(false);
}

ColorType SkrivoLevelInfo::GetRandomColor() const {
    return m_colorsConfig->GetRandomAvailableColor();
}

void SkrivoLevelInfo::DeInitialize() {
    for (auto& item : m_levelItems) {
        // An item destroyed during the run gives null from its Ref and is skipped.
        if (LevelItem* alive = item.Get()) alive->DeInitialize();
    }
    m_levelItems.clear();
    if (m_audioManager) m_audioManager->PlayMusic("", kMusicFadeTime);
    m_scenePencils.clear();
    for (LevelGlass* glass : m_glasses) {
        if (glass != nullptr) glass->DeInitialize();
    }
    if (m_coloringManager != nullptr) m_coloringManager->DeInitialize();
    // Destroys the runner's whole object; emptying m_player afterwards lets the null checks in the
    // other methods see that there is no runner.
    if (PlayerController* player = m_player.Get()) GetWorld().Destroy(player->GetGameObject());
    m_player = nullptr;
    // The handler captures this level, so the subscription must not outlive the level's use.
    m_startPencilsSubscription = platform::Subscription();
    // Emptied so that the first UpdateHud after another Initialize shows the panel again.
    m_hudData.reset();
    // Also makes a close callback of the upgrade panel that is still pending return without
    // opening a HUD.
    m_isUpgradePanelOpen = false;
    m_keyPartWhileUpgrading = {};
    LevelInfo::DeInitialize();
}

// Gives back the level that Initialize stored, or nullptr. The record holds a bare pointer that
// DeInitialize does not remove, so the address is only compared with the levels found in the world
// and never followed here; a destroyed level is not among them.
SkrivoLevelInfo* SkrivoLevelInfo::FromResult(const ResultScreenShowArgs& result, const platform::World& world) {
    auto entry = result.OtherArgs.find(kLevelInfoKey);
    if (entry == result.OtherArgs.end()) return nullptr;
    // This form of any_cast gives nullptr for an entry of another type instead of throwing.
    auto* const* stored = std::any_cast<SkrivoLevelInfo*>(&entry->second);
    if (stored == nullptr || *stored == nullptr) return nullptr;
    const std::vector<SkrivoLevelInfo*> live = world.FindObjectsOfType<SkrivoLevelInfo>(true);
    return std::find(live.begin(), live.end(), *stored) != live.end() ? *stored : nullptr;
}

}  // namespace skrivo
