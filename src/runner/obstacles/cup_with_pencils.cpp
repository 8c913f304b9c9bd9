/*
 * Plays a timed spill: the cup is pushed, the pencils are lifted by tweens after a wait, and after
 * another they are handed to physics. PlayAnim restarts the sequence held in m_spill, and each run
 * first calls Reset, which needs the poses recorded by OnCreated. Those poses are matched to
 * pencils by index.
 */
#include "runner/obstacles/cup_with_pencils.h"

#include "platform/physics/rigidbody.h"
#include "platform/tween/transform_tweens.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void CupWithPencils::Describe(platform::FieldList<CupWithPencils>& fields) {
    fields.Inherit<FallingObject>();
    fields.Add("forceVerticalOffset", &CupWithPencils::forceVerticalOffset);
    fields.Add("pencils", &CupWithPencils::pencils);
    fields.Add("pencilsMoveOffset", &CupWithPencils::pencilsMoveOffset);
    fields.Add("pencilsPunchDelay", &CupWithPencils::pencilsPunchDelay);
    fields.Add("pencilsMoveDuration", &CupWithPencils::pencilsMoveDuration);
    fields.Add("pencilsMoveDelay", &CupWithPencils::pencilsMoveDelay);
}

void CupWithPencils::OnCreated() {
    FallingObject::OnCreated();
    m_pencilPoses.clear();
    for (platform::Rigidbody* pencil : pencils) {
        if (pencil == nullptr) {
            ReportMissingField(*this, "CupWithPencils", "pencils");
            // The placeholder keeps the indices in step: if pencils[1] is null, pencils[2] still
            // finds its pose at 2.
            m_pencilPoses.push_back({});
            continue;
        }
        m_pencilPoses.push_back({pencil->GetTransform().GetPosition(), pencil->GetTransform().GetRotation()});
    }
}

void CupWithPencils::Reset() {
    ResetPos();
    for (size_t i = 0; i < pencils.size(); ++i) {
        platform::Rigidbody* pencil = pencils[i];
        if (pencil == nullptr) continue;
        // A lift still running would otherwise pull the pencil away from the pose restored below.
        platform::KillTweensOf(pencil->GetTransform());
        pencil->SetKinematic(true);
        pencil->SetDetectCollisions(false);
        pencil->GetTransform().SetPositionAndRotation(m_pencilPoses[i].position, m_pencilPoses[i].rotation);
    }
}

void CupWithPencils::PlayAnim() {
    // Stops the old run so that its remaining steps cannot release pencils the new one has just
    // put back.
    StopRoutine(m_spill);
    m_spill = StartRoutine(Spill());
}

platform::Routine CupWithPencils::Spill() {
    Reset();
    PlaySound();
    // Only the cup's push depends on this; the pencils jump out either way.
    if (isNeedFalling && itemRigidbody != nullptr) {
        ShowTrigger(false);
        itemRigidbody->SetKinematic(false);
        const platform::Vec3 top = itemRigidbody->GetPosition() + platform::Vec3::Up() * forceVerticalOffset;
        itemRigidbody->AddForceAtPosition(forceVector, top, forceMode);
        // Not awaited, so the waits below count from the push.
        StartRoutine(MakeKinematicLater(makeKinematicDelay));
    }
    co_await platform::WaitForSeconds(pencilsPunchDelay);
    for (platform::Rigidbody* pencil : pencils)
        if (pencil != nullptr)
            platform::DoLocalMoveY(pencil->GetTransform(), pencilsMoveOffset, pencilsMoveDuration);
    // Counted from the start of the lift, not its end. With the default timings the pencils are
    // released 1.3 seconds after the push.
    co_await platform::WaitForSeconds(pencilsMoveDelay);
    for (platform::Rigidbody* pencil : pencils) {
        if (pencil == nullptr) continue;
        pencil->SetKinematic(false);
        pencil->SetDetectCollisions(true);
    }
}

}  // namespace skrivo
