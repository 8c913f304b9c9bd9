#pragma once
// The colouring phase of a runner level: keeps the picture in play (made from its template,
// restored from the saved progress), switches its controller on and off, saves the progress
// after every coloured mask part, pays a completed picture's reward into the level result,
// slides the next picture in while pencils remain, and calls the level back when colouring is
// over. A picture whose data is broken is reported once and the phase ends at once.
//
// Lifecycle: Initialize (level start: picture in place, controller inactive) -> Activate
// (at the finish: controller accepts input) -> Finish from the controller (lost: phase over;
// won: win delay, then the next picture or the end of the phase) -> ContinueColoring after
// extra pencils -> DeInitialize when the level is hidden.
#include <memory>
#include <optional>
#include <string>

#include "colouring/i_coloring_manager.h"
#include "colouring/throwing_settings.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "runner/game_data/game_data.h"
#include "runner/level/hud_panel_data.h"

namespace platform {
class Camera;
class Container;
template <class T>
class FieldList;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace skrivo {

class ColoringConfig;
class CommonGameConfig;
class GameCoreDataModel;
class GameDataModel;
class PencilGunComponentsStorage;

class ColoringManager : public IColoringManager {
public:
    using ThrowingSettings = skrivo::ThrowingSettings;

    static void Describe(platform::FieldList<ColoringManager>& fields);
    void Inject(platform::Container& container) override;

    PlayerController* Player() const override;
    void Finish(bool isWin) override;
    void SaveProgress() override;
    void RemovePencil(Pencil* pencil) override;

    void Initialize(SkrivoLevelInfo& levelInfo, Mode mode) override;
    platform::Task<void> Activate(const ColoringPencils& pencils) override;
    void SetPause(bool isPause) override;
    void ContinueColoring() override;
    void LevelCompleted() override;
    void DeInitialize() override;
    IColoringController* ColoringController() const override { return m_controller.Get(); }

    PencilGunComponentsStorage* PencilGunComponents() const { return m_pencilGunComponents; }

    // Debug: restarts colouring with a fresh picture at this picture index.
    void SetPictureById(int32_t index);

    int32_t PictureIndex() const { return m_id; }
    bool NeedsNewPicture() const { return m_needNewPicture; }

private:
    void CheckProgress();
    IColoringController* CreateController(const GameData::ColoringProgress* progress);
    void DestroyController(IColoringController* controller);
    platform::Routine Completion(bool isContinue);
    void UpdateHud(SecondPhaseStateType state, int32_t reward);
    void EndPhase();
    void SaveGameData();

    // Injected.
    std::shared_ptr<GameDataModel> m_gameDataModel;
    std::shared_ptr<const ColoringConfig> m_coloringConfig;
    std::shared_ptr<const CommonGameConfig> m_commonConfig;
    std::shared_ptr<GameCoreDataModel> m_gameManagerData;
    platform::Container* m_container = nullptr;

    // Set in the level template.
    platform::Camera* m_camera = nullptr;
    platform::Transform* m_root = nullptr;
    float m_delayAfterWin = 4.0f;
    platform::ParticleSystem* m_winParticleSystem = nullptr;
    float m_nextItemOffset = 4.0f;
    float m_moveItemsTime = 1.0f;
    ThrowingSettings m_throwingSettings;
    PencilGunComponentsStorage* m_pencilGunComponents = nullptr;

    // Run time.
    int32_t m_id = 0;
    bool m_isInited = false;
    platform::Ref<IColoringController> m_controller;
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    std::optional<GameData::ColoringProgress> m_progress;
    Mode m_mode = Mode::Default;
    bool m_needNewPicture = false;
    // The picture in play could not be made or is broken: colouring ends as soon as it starts.
    bool m_isBroken = false;
};

}  // namespace skrivo
