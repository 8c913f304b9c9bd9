#pragma once
// An obstacle that falls over when the runner's pencils reach it: its body, kinematic while it
// waits, is let go with a push and a twist, and frozen where it lies a little later. It falls
// once: the trigger in front of it is hidden when it goes.

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"
#include "runner/obstacles/base_object_with_animation.h"

namespace platform {
class Rigidbody;
}  // namespace platform

namespace skrivo {

class FallingObject : public BaseObjectWithAnimation {
public:
    static void Describe(platform::FieldList<FallingObject>& fields);

    void PlayAnim() override;
    // Remembers the body's world pose as the one to come back to.
    void SavePos();
    // Shows the trigger again and puts the body back, still and kinematic.
    void ResetPos();

    platform::Rigidbody* ItemRigidbody() const { return itemRigidbody; }

protected:
    void OnCreated() override;
    void ShowTrigger(bool visible);
    platform::Routine MakeKinematicLater(float seconds);

    platform::Rigidbody* itemRigidbody = nullptr;
    bool isNeedFalling = true;
    platform::Vec3 forceVector;
    platform::Vec3 torqueVector;
    platform::ForceMode forceMode = platform::ForceMode::Force;
    float makeKinematicDelay = 2.0f;

    platform::Vec3 m_startPosition;
    platform::Quat m_startRotation;
};

}  // namespace skrivo
