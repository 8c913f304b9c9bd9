#pragma once
// The runner: moves down the track on its own once started (straight ahead or along the
// level's spline), follows one finger (or the mouse) sideways, carries the rows of pencils,
// takes in caught pencils, breaks those that hit obstacles or wear out, refills the front row
// from the rows behind after a short delay, and tells the level when no pencil is left.
//
// Lifecycle: created with the level and Init-ed at once (start pencils grow in); idle until
// StartMoving; moving (may be paused); Finished at the finish line or on failure; destroyed
// with the level.

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "platform/tween/animation_curve.h"
#include "runner/game_data/color_type.h"

namespace platform {
class SplinePath;
}  // namespace platform

namespace skrivo {

class CommonGameConfig;
class Pencil;
class PencilsLayout;
class SkrivoLevelInfo;

enum class MovementType : int32_t { Linear = 0, ControlByCurve = 1 };
std::span<const std::pair<std::string_view, MovementType>> EnumEntries(MovementType);

class PlayerController : public platform::Component {
public:
    using PencilsMap = std::map<ColorType, std::vector<Pencil*>>;

    static constexpr float kBrokenPencilLifetime = 5.0f;

    static void Describe(platform::FieldList<PlayerController>& fields);
    void Inject(platform::Container& container) override;

    void Init(SkrivoLevelInfo* levelInfo, const std::vector<ColorType>& startColors,
              const platform::AssetRef& pencilPrefab);
    void SetMovingCurve(platform::SplinePath* curve);
    void StartMoving();
    void SetPause(bool pause);
    // Creates a pencil of that colour from the template and puts it into the stack at once,
    // growing in (after 0.5 s when withDelay).
    Pencil* AddStartPen(ColorType color, const platform::AssetRef& pencilPrefab, bool withDelay);
    void Add(Pencil& pencil, bool immediate);
    // Takes a pencil out without breaking it (glasses, the pencil gun).
    void Remove(Pencil& pencil);
    // Both break the pencil, but only while moving and not paused.
    void OnCollisionWithObstacle(Pencil& pencil);
    void OnPencilDrawingCompleted(Pencil& pencil);
    bool IsEmpty() const;
    // Whether one of the rows holds the pencil (a pencil thrown into a glass no longer is).
    bool Holds(const Pencil& pencil) const;
    void Finished(bool success);
    // Destroys every row with its pencils.
    void Clear();

    // The same steering from the mouse: the primary button starts following, its release
    // stops, the horizontal pointer movement in pixels is the step. The frame update reads
    // touches first and the mouse when no touch is down.
    void ReadMouseInput();

    bool IsMoving() const { return m_isMoving; }
    bool IsPaused() const { return m_isPause; }
    bool IsFinished() const { return m_isFinished; }
    const PencilsMap& Pencils() const { return m_pencils; }
    int PencilCount() const;
    const std::vector<PencilsLayout*>& Layouts() const { return m_layouts; }
    float TargetX() const { return m_targetX; }
    float PassedDistance() const { return m_passedDistance; }
    platform::Transform* CameraPoint() const { return m_cameraPoint; }
    platform::Transform* MovingRoot() const { return m_movingRoot; }
    SkrivoLevelInfo* LevelInfo() const { return m_levelInfo.Get(); }
    bool IsRefillPending() const { return static_cast<bool>(m_refillRoutine); }
    // The forward speed now (the start ramp included).
    float CurrentSpeed() const;

protected:
    void Update() override;

private:
    PencilsLayout* CreateLayout();
    void RemovePencil(Pencil& pencil, bool broke);
    void RequestRefill();
    platform::Routine Refill();
    platform::Routine RemoveBrokenLater(platform::Ref<Pencil> pencil);
    void ReadTouchInput();
    void ApplyStep(float dx);
    void Lean(float lateral);
    void UpdateCameraPencils();

    // Set in the template.
    platform::Transform* m_cameraPoint = nullptr;
    platform::Transform* m_movingRoot = nullptr;
    PencilsLayout* m_layoutPrototype = nullptr;
    float m_layoutOffset = 0.2f;
    float m_inactiveLayoutsHeightOffset = 0.3f;
    float m_delayForLayoutRecalculation = 1.0f;
    float m_maxAngle = 20.0f;
    float m_unitToAngle = 5.0f;
    float m_pushPencilForce = 3.0f;
    float m_sensitivityCoefficient = 1.0f;
    float _sharpness = 0.05f;
    float m_timeToIncreaseSpeed = 1.0f;
    platform::AnimationCurve m_increaseSpeedCurve;
    MovementType m_movementType = MovementType::Linear;
    float m_maxTouchShift = 0.1f;
    platform::AnimationCurve m_shiftCurve;

    // Injected.
    std::shared_ptr<const CommonGameConfig> m_commonConfig;
    platform::Container* m_container = nullptr;

    // Run time.
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    bool m_isMoving = false;
    bool m_isPause = false;
    bool m_isFinished = false;
    bool m_touchStarted = false;
    int m_currentFingerId = -1;
    bool m_mouseFollowing = false;
    float m_lastMousePositionX = 0.0f;
    float m_targetX = 0.0f;
    float m_timeSinceMovingStarted = 0.0f;
    std::vector<PencilsLayout*> m_layouts;
    PencilsMap m_pencils;
    platform::RoutineHandle m_refillRoutine;
    platform::Ref<platform::SplinePath> m_movingCurve;
    float m_passedDistance = 0.0f;
    platform::Quat m_cameraInitialRotation = platform::Quat::Identity();
};

}  // namespace skrivo
