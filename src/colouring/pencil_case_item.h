#pragma once
// The pencil case beside the picture: when colouring runs out of pencils, or the player taps
// it while colouring, the level offers its contents for a rewarded video; opened, it spills a
// fixed number of new pencils of random available colours, handed one after another to the
// runner (tapping mode) or into the pencil gun, and colouring goes on.
//
// Lifecycle: Init with the level (closed); offered (PanelShow, colouring paused); opened once
// (pencils handed over, the case hidden) or declined (PanelHide); DeInitialize with the level.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "runner/level/level_pencil_case.h"
#include "runner/level_items/level_item.h"
#include "ui/ui_panel_data.h"

namespace platform {
class Container;
template <class T>
class FieldList;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace skrivo {

class ColorsConfig;
class CommonGameConfig;
class EpicPencilsConfig;
class IAudioManager;
class IPanelManager;

class PencilCasePanelData : public UIPanelData {
public:
    static constexpr const char* kPanelKey = "bec4de9cb43b140fe970cfd33efe01f9";
    explicit PencilCasePanelData(SkrivoLevelInfo* levelInfo = nullptr) : LevelInfo(levelInfo) {}
    SkrivoLevelInfo* LevelInfo = nullptr;
};

class PencilCaseItem : public LevelItem, public LevelPencilCase {
public:
    enum class PencilsReceiver : int32_t { Player = 0, PencilsGun = 1 };

    static void Describe(platform::FieldList<PencilCaseItem>& fields);
    void Inject(platform::Container& container) override;

    void Init(SkrivoLevelInfo* levelInfo) override;
    void DeInitialize() override;

    void PanelShow() override;
    void PanelHide() override;
    bool IsOpened() const override { return m_isOpened; }
    void IsOpened(bool opened) override { m_isOpened = opened; }
    void Open(bool pencilGunEnabled, std::function<void()> onOpened) override;

protected:
    void Update() override;

private:
    platform::Routine OpenCoroutine(PencilsReceiver receiver, std::function<void()> onOpened);
    void OnClick();

    platform::GameObject* m_fakePencilsRoot = nullptr;
    platform::Transform* m_createdPencilsRoot = nullptr;
    platform::ParticleSystem* m_getPencilsFx = nullptr;
    platform::ParticleSystem* m_idleFx = nullptr;
    float m_timeToAddPencils = 1.0f;
    platform::AssetRef m_pencilPrefab;
    platform::Transform* m_movingRoot = nullptr;
    platform::Transform* m_centerPoint = nullptr;
    float m_timeToMove = 0.5f;

    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    std::shared_ptr<const CommonGameConfig> m_commonGameConfig;
    std::shared_ptr<const EpicPencilsConfig> m_epicPencilsConfig;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<IPanelManager> m_uiManager;
    platform::Container* m_diContainer = nullptr;
    platform::Vec3 m_defaultCasePosition;
    bool m_isOpened = false;
};

}  // namespace skrivo
