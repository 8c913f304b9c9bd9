#pragma once
// A cup full of pencils that tips over when the runner's pencils reach it: the cup is pushed
// above its middle so that it falls on its side, then its pencils jump out of it and fall
// freely across the track. The cup and the spilled pencils break the pencils they touch.

#include <vector>

#include "runner/obstacles/falling_object.h"

namespace skrivo {

class CupWithPencils : public FallingObject {
public:
    static void Describe(platform::FieldList<CupWithPencils>& fields);

    void PlayAnim() override;
    // The cup back in place and every pencil back in it, kinematic and not colliding.
    void Reset();

    const std::vector<platform::Rigidbody*>& Pencils() const { return pencils; }

protected:
    void OnCreated() override;

private:
    struct Pose {
        platform::Vec3 position;
        platform::Quat rotation;
    };

    platform::Routine Spill();

    float forceVerticalOffset = 1.0f;
    std::vector<platform::Rigidbody*> pencils;
    float pencilsMoveOffset = 0.5f;
    float pencilsPunchDelay = 1.0f;
    float pencilsMoveDuration = 0.5f;
    float pencilsMoveDelay = 0.3f;

    std::vector<Pose> m_pencilPoses;
    platform::RoutineHandle m_spill;
};

}  // namespace skrivo
