/*
 * Lets a waiting body go with one push and one twist, then makes it kinematic again after
 * makeKinematicDelay. OnCreated records the pose through SavePos, which must have run before
 * ResetPos can restore it. The trigger is hidden when the fall starts and shown again by ResetPos.
 */
#include "runner/obstacles/falling_object.h"

#include "platform/physics/rigidbody.h"
#include "runner/obstacles/animation_trigger.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void FallingObject::Describe(platform::FieldList<FallingObject>& fields) {
    fields.Inherit<BaseObjectWithAnimation>();
    fields.Add("itemRigidbody", &FallingObject::itemRigidbody);
    fields.Add("isNeedFalling", &FallingObject::isNeedFalling);
    fields.Add("forceVector", &FallingObject::forceVector);
    fields.Add("torqueVector", &FallingObject::torqueVector);
    fields.Add("forceMode", &FallingObject::forceMode);
    fields.Add("makeKinematicDelay", &FallingObject::makeKinematicDelay);
}

void FallingObject::OnCreated() {
    BaseObjectWithAnimation::OnCreated();
    if (itemRigidbody == nullptr) {
        ReportMissingField(*this, "FallingObject", "itemRigidbody");
        return;
    }
    SavePos();
}

void FallingObject::SavePos() {
    if (itemRigidbody == nullptr) return;
    m_startPosition = itemRigidbody->GetTransform().GetPosition();
    m_startRotation = itemRigidbody->GetTransform().GetRotation();
}

void FallingObject::ShowTrigger(bool visible) {
    if (AnimationTrigger* volume = trigger.Get()) volume->GetGameObject()->SetActive(visible);
}

void FallingObject::ResetPos() {
    // Comes before the body check, so the trigger returns even for an object without a body.
    ShowTrigger(true);
    if (itemRigidbody == nullptr) return;
    itemRigidbody->GetTransform().SetPositionAndRotation(m_startPosition, m_startRotation);
    // Clears motion left over from a fall that was interrupted, so the next one starts from rest.
    itemRigidbody->SetVelocity(platform::Vec3::Zero());
    itemRigidbody->SetAngularVelocity(platform::Vec3::Zero());
    itemRigidbody->SetKinematic(true);
}

void FallingObject::PlayAnim() {
    // Returning here leaves the trigger visible and plays no sound.
    if (!isNeedFalling || itemRigidbody == nullptr) return;
    ShowTrigger(false);
    // Must precede the push and twist, because forces do not move a kinematic body.
    itemRigidbody->SetKinematic(false);
    itemRigidbody->AddForce(forceVector, forceMode);
    itemRigidbody->AddTorque(torqueVector, forceMode);
    PlaySound();
    // PlayAnim returns at once; the freeze follows on its own, 2 seconds later by default.
    StartRoutine(MakeKinematicLater(makeKinematicDelay));
}

platform::Routine FallingObject::MakeKinematicLater(float seconds) {
    co_await platform::WaitForSecondsRealtime(seconds);
    if (itemRigidbody != nullptr) itemRigidbody->SetKinematic(true);
}

}  // namespace skrivo
