#pragma once
// The tapping-mode colouring controller, on the root of a picture template. Each tap (and,
// while the finger is held, a steady stream of taps) takes a pencil from the runner and
// throws it on a curve to the mask part under the finger, or to the nearest part the
// runner's pencils can still colour; on landing it colours as many mask parts as the
// colouring-chance upgrade draws, pays the picture's part reward and disappears. Once no
// throw is possible (no pencil left, or no mask part left free) it ends at once, without
// waiting for another tap: it waits for the pencils in the air and reports a win (every
// mask part taken) or a loss to the manager. A flight whose routine stopped no longer holds
// that end back.
//
// Lifecycle: created with the picture by the manager (InitializeInternal, then Initialize);
// inactive until the manager sets IsActive; active (taps throw); finishing (inactive,
// waiting for the pencils in the air) -> manager's Finish; DeInitialize before it is
// destroyed. IsPause suspends input without changing IsActive.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "colouring/i_coloring_controller.h"
#include "colouring/throwing_settings.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "runner/game_data/color_type.h"

namespace platform {
class Camera;
template <class T>
class FieldList;
class GameObject;
}  // namespace platform

namespace skrivo {

class ColoringConfig;
class ColorsConfig;
class CommonGameConfig;
class GameCoreDataModel;
class GameDataModel;
class IAudioManager;
class IColoringManager;
class Pencil;
class UpgradeParamsConfig;

class ColoringController : public IColoringController {
public:
    static void Describe(platform::FieldList<ColoringController>& fields);
    void Inject(platform::Container& container) override;

    bool IsActive() const override { return m_isActive; }
    void IsActive(bool value) override;
    void DeInitialize() override;

    void Initialize(IColoringManager* manager, platform::Camera* camera,
                    const GameData::ColoringProgress* progress, const ThrowingSettings& settings);
    // What InitializeInternal left to the manager: the callbacks, the camera and the flight.
    void SetManager(IColoringManager* manager, platform::Camera* camera, const ThrowingSettings& settings);

    // One throw at a screen point, as a tap makes it.
    void ReservePart(platform::Vec2 tapPosition);
    // Uniform in [0, 1]; tests fix it.
    void SetRandom(std::function<float()> random) { m_random = std::move(random); }
    // The number of mask parts one pencil colours for a chance c and a draw r.
    static int32_t ColoringCount(float chance, float r);

    size_t FlyingCount() const { return m_flyingCoroutines.size(); }
    bool IsFinishing() const { return m_isFinishing; }

protected:
    void Update() override;

private:
    void ThrowAtNearest(platform::Vec3 point, int32_t count);
    void ThrowAnyColour(platform::Vec3 point, bool coloring);
    void ReserveAndThrow(ColoringPart& part, int32_t index, int32_t count);
    void StartFlight(Pencil& pencil, ColoringPart& part, std::vector<int32_t> indices, bool coloring);
    platform::Routine Fly(platform::Ref<Pencil> pencil, platform::Ref<ColoringPart> part,
                          std::vector<int32_t> indices, bool coloring);
    platform::Routine PlayFx(platform::GameObject* fx, ColorType color);
    void Finish();
    platform::Routine Finishing();
    bool CarriesColour(ColorType color) const;
    bool AnyFreePart() const;
    // Some pencil is left and some mask part is still free.
    bool CanThrowAnything() const;
    void DropLostFlights();
    int32_t DrawColoringCount();
    int32_t PartReward() const;

    float m_autoColoringDelay = 0.5f;
    int32_t m_autoPenFromSec = 10;
    platform::AssetRef m_fxProto;

    std::shared_ptr<const ColorsConfig> m_colorsConfig;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<GameCoreDataModel> m_gameManagerData;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<const ColoringConfig> m_coloringConfig;
    std::shared_ptr<const CommonGameConfig> m_commonConfig;
    std::shared_ptr<const UpgradeParamsConfig> m_upgradeParamsConfig;
    platform::Container* m_container = nullptr;

    float m_autoTime = 0.0f;
    float m_autoDeltaTime = 0.0f;
    IColoringManager* m_coloringManager = nullptr;
    bool m_isTouchStarted = false;
    bool m_isActive = false;
    bool m_isFinishing = false;
    platform::Vec2 m_tapPosition;
    platform::Camera* m_camera = nullptr;
    ThrowingSettings m_throwingSettings;
    std::map<Pencil*, platform::RoutineHandle> m_flyingCoroutines;
    std::function<float()> m_random;
};

}  // namespace skrivo
