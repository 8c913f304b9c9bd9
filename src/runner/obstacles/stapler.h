#pragma once
// A stapler that slides onto the track and snaps shut when the runner's pencils reach it: its
// moving part glides to the target point, then the jaw swings down. Every entry into its
// trigger starts this again.

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "runner/obstacles/base_object_with_animation.h"

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

class Stapler : public BaseObjectWithAnimation {
public:
    static void Describe(platform::FieldList<Stapler>& fields);

    void PlayAnim() override;
    // Remembers the moving part's world position and the jaw's world rotation.
    void SavePos();
    void ResetPos();

protected:
    void OnCreated() override;

private:
    platform::Routine Snap();

    platform::Transform* root = nullptr;
    platform::Transform* targetPoint = nullptr;
    platform::Transform* rotatingObject = nullptr;
    bool enableOnStart = false;
    float moveDuration = 0.3f;
    platform::Ease moveEase = platform::Ease::OutCubic;
    platform::Vec3 targetAngle;
    float moveDelay = 0.2f;
    float animDuration = 0.15f;
    platform::Ease animEase = platform::Ease::InCubic;

    platform::Vec3 m_startPosition;
    platform::Quat m_startRotation;
    platform::RoutineHandle m_snap;
};

}  // namespace skrivo
