#pragma once
// The pencil-gun colouring controller, on the root of a picture template. While active it
// keeps the gun turned to the aim marker; on every trigger event it asks its brush for the
// mask part under the marker and, when there is one, shoots the gun's first pencil at it
// (taking it from the runner too), colours it on landing, shows a hit effect, pays the part
// reward and saves. Any pencil colours any mask part, one each. The shot that takes the last
// free mask part wins the picture; the one that empties the magazine otherwise loses it.
// Whatever empties the magazine (or takes the last free part) without such a shot, the
// colouring still ends once nothing is in the air, so the gun never waits for nothing.
//
// Lifecycle: Initialize by the manager with the gun components; IsActive true after the gun
// is loaded; shots; IsActive false on Finish; DeInitialize before it is destroyed.
#include <memory>

#include "colouring/i_coloring_controller.h"
#include "colouring/pencil_gun_picture_brush.h"
#include "platform/scene/routine.h"
#include "platform/scene/task.h"
#include "platform/templates/asset_ref.h"

namespace platform {
template <class T>
class FieldList;
class MeshRenderer;
}  // namespace platform

namespace skrivo {

class ColoringConfig;
class ColorsConfig;
class IAudioManager;
class CommonGameConfig;
class GameCoreDataModel;
class GameDataModel;
class IColoringManager;
class PencilGunComponentsStorage;

class PencilGunColoringController : public IColoringController {
public:
    static void Describe(platform::FieldList<PencilGunColoringController>& fields);
    void Inject(platform::Container& container) override;

    void Initialize(PencilGunComponentsStorage* components, const GameData::ColoringProgress* progress,
                    IColoringManager* manager);
    bool IsActive() const override { return m_isActive; }
    void IsActive(bool value) override;
    void DeInitialize() override;

    PencilGunPictureBrush* PictureBrush() const { return m_pictureBrush.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnTimeToShoot();
    platform::Task<void> Shot();
    platform::Routine ShowFx(PencilGunShootInfo target, ColorType color);
    int32_t PartReward() const;
    // The end when no shot can follow: the magazine is empty (and nothing is loading) or no
    // mask part is free, with nothing in the air.
    void FinishWhenNothingToShoot();

    platform::AssetRef m_fxProto;
    platform::MeshRenderer* m_paintBack = nullptr;
    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    std::shared_ptr<const ColoringConfig> m_coloringConfig;
    std::shared_ptr<const CommonGameConfig> m_commonConfig;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<GameCoreDataModel> m_gameManagerData;
    std::shared_ptr<IAudioManager> m_audioManager;
    platform::Container* m_container = nullptr;
    PencilGunComponentsStorage* m_components = nullptr;
    IColoringManager* m_coloringManager = nullptr;
    std::unique_ptr<PencilGunPictureBrush> m_pictureBrush;
    bool m_isActive = false;
    bool m_subscribed = false;
    // Shots taken from the magazine that have not landed yet.
    int m_shotsInFlight = 0;
};

}  // namespace skrivo
