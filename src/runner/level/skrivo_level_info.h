#pragma once
// The game's level controller, on the root of every level template. When the level loader
// shows the level it sets it up (level items, the runner with its start pencils, colouring,
// glasses, the HUD), follows the start-pencil upgrade while the runner waits, and ends the
// level: at the finish it hands the carried pencils to colouring and completes the level when
// colouring is done; when the runner runs out of pencils it fails the level. The outcome goes
// into the game-core record's Result.
//
// Lifecycle: Initialize (shown, runner waiting) -> StartMoving (running) -> OnFinished
// (colouring) -> FinishColoring -> completed; or OnHasNoPencils -> failed. A second
// completion or failure is refused with a logged error. DeInitialize when hidden.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game_flow/level_info.h"
#include "platform/core/events.h"
#include "platform/core/reactive.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "runner/game_data/color_type.h"
#include "runner/level/hud_panel_data.h"

namespace platform {
class ParticleSystem;
class SplinePath;
class Transform;
}  // namespace platform

namespace skrivo {

class ColorsConfig;
class CommonGameConfig;
class GameCoreDataModel;
class GameDataModel;
class IAudioManager;
class IColoringManager;
class ILevelResult;
class IPanelManager;
class LevelGlass;
class LevelItem;
class LevelPencilCase;
class Pencil;
class PlayerController;
class UpgradeParamsConfig;
class UpgradeParamsPanelData;
class User;
struct PencilRewardConfig;
class TemporaryRewardDataModel;
class ResultScreenShowArgs;

class SkrivoLevelInfo : public LevelInfo {
public:
    static constexpr const char* kLevelInfoKey = "level_info";
    static constexpr const char* kUpgradePanelKey = "9f058c8b3e38044d69e2b50115ef1430";
    static constexpr const char* kPencilCasePanelKey = "bec4de9cb43b140fe970cfd33efe01f9";
    static constexpr const char* kLevelAgainError = "Something try to complete level again. ";
    static constexpr const char* kMusic = "music";
    static constexpr float kMusicFadeTime = 0.5f;

    // The level controller the result names under kLevelInfoKey while it is still alive in
    // `world`; null when there is none or it has gone with its level.
    static SkrivoLevelInfo* FromResult(const ResultScreenShowArgs& result, const platform::World& world);

    static void Describe(platform::FieldList<SkrivoLevelInfo>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void StartMoving();
    void SetPause(bool pause);
    void OnFinished();
    void OnHasNoPencils();
    void OnCoinCollected(int moneyCount);
    void OnKeyPartCollected(platform::GameObject* keyItem);
    void OnBonusPencilCollected(const PencilRewardConfig& skin);
    void FinishColoring();
    // The pencil case's panel: the player took the case (after a rewarded video) or declined it.
    void OnPlayerGetAdditionalPencils();
    void OnPlayerDismissAdditionalPencils();
    void DisappearPencils();
    // Re-checks the colour of every track pencil against the colours configuration.
    void RepaintPencils();
    void FindGlasses();
    ColorType GetRandomColor() const;
    // Shows the HUD with this record the first time, updates it afterwards (colouring calls it too).
    void UpdateHud(const HudPanelData& data);

    platform::Container& Container() const { return *m_container; }
    PlayerController* Player() const { return m_player.Get(); }
    IColoringManager* ColoringManager() const { return m_coloringManager; }
    // Set by the level's pencil case itself (and cleared by it when it goes); none when the
    // level has no case.
    LevelPencilCase* PencilCase() const { return m_pencilCase; }
    void SetPencilCase(LevelPencilCase* pencilCase) { m_pencilCase = pencilCase; }
    bool IsColoring() const { return m_isColoring; }
    bool IsLevelCompleted() const { return m_isLevelCompleted; }
    const std::vector<platform::Ref<Pencil>>& ScenePencils() const { return m_scenePencils; }
    const std::vector<platform::Ref<LevelItem>>& LevelItems() const { return m_levelItems; }
    int StartPencilsCount() const { return m_startPecilsCount; }
    // The level colours with the pencil gun rather than by tapping.
    bool IsPencilGunEnabled() const;
    const platform::AssetRef& PencilPrefab() const { return m_pencilPrefab; }
    // The HUD's record as last shown or updated, and each update as it happens.
    const std::optional<HudPanelData>& HudData() const { return m_hudData; }
    platform::Event<const HudPanelData&>& OnHudUpdatedEvent() { return m_onHudUpdatedEvent; }

private:
    bool CheckRequiredFields();
    void CompleteLevel();
    void FailLevelCleanly();
    void StartColoring();
    void OnStartPencilsLevel(int32_t level);
    // The upgrade panel's record: this level, and a close that opens the HUD with an instant start.
    std::shared_ptr<UpgradeParamsPanelData> MakeUpgradePanelData();
    int32_t StartCountAt(int32_t level) const;

    // Set in the template.
    platform::Transform* m_startPlayerPoint = nullptr;
    platform::Transform* m_finishPlayerPoint = nullptr;
    platform::AssetRef m_playerPrefab;
    platform::AssetRef m_pencilPrefab;
    std::vector<ColorType> m_startPencils;
    IColoringManager* m_coloringManager = nullptr;
    platform::ParticleSystem* m_disappearPencilsFx = nullptr;
    std::vector<LevelGlass*> m_glasses;
    platform::SplinePath* m_movingCurve = nullptr;
    float m_changeCameraTime = 1.0f;

    // Injected.
    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    std::shared_ptr<IPanelManager> m_uiManager;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<GameCoreDataModel> m_gameManagerData;
    std::shared_ptr<User> m_user;
    std::shared_ptr<const CommonGameConfig> m_commonConfig;
    platform::Container* m_container = nullptr;
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<const UpgradeParamsConfig> m_upgradeParamsConfig;
    std::shared_ptr<TemporaryRewardDataModel> m_temporaryRewardData;
    std::shared_ptr<IAudioManager> m_audioManager;

    // Run time.
    platform::Ref<PlayerController> m_player;
    bool m_isColoring = false;
    LevelPencilCase* m_pencilCase = nullptr;
    platform::Subscription m_startPencilsSubscription;
    int m_startPecilsCount = 0;
    bool m_isLevelCompleted = false;
    std::vector<platform::Ref<Pencil>> m_scenePencils;
    std::vector<platform::Ref<LevelItem>> m_levelItems;
    std::optional<HudPanelData> m_hudData;
    // While the upgrade panel is open the HUD waits; the last key part caught meanwhile too.
    bool m_isUpgradePanelOpen = false;
    platform::Ref<platform::GameObject> m_keyPartWhileUpgrading;
    platform::Event<const HudPanelData&> m_onHudUpdatedEvent;
};

}  // namespace skrivo
