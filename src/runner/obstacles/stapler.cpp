/*
 * Runs a two-step snap as a routine: one part slides to a target point and, after a delay, another
 * swings to a set angle. OnCreated stores the rest pose before anything moves, and ResetPos puts
 * it back. PlayAnim does not call ResetPos, so a repeat starts from the pose the parts have at
 * that moment.
 */
#include "runner/obstacles/stapler.h"

#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void Stapler::Describe(platform::FieldList<Stapler>& fields) {
    fields.Inherit<BaseObjectWithAnimation>();
    fields.Add("root", &Stapler::root);
    fields.Add("targetPoint", &Stapler::targetPoint);
    fields.Add("rotatingObject", &Stapler::rotatingObject);
    fields.Add("enableOnStart", &Stapler::enableOnStart);
    fields.Add("moveDuration", &Stapler::moveDuration);
    fields.Add("moveEase", &Stapler::moveEase);
    fields.Add("targetAngle", &Stapler::targetAngle);
    fields.Add("moveDelay", &Stapler::moveDelay);
    fields.Add("animDuration", &Stapler::animDuration);
    fields.Add("animEase", &Stapler::animEase);
}

void Stapler::OnCreated() {
    BaseObjectWithAnimation::OnCreated();
    if (root == nullptr) ReportMissingField(*this, "Stapler", "root");
    if (targetPoint == nullptr) ReportMissingField(*this, "Stapler", "targetPoint");
    if (rotatingObject == nullptr) ReportMissingField(*this, "Stapler", "rotatingObject");
    SavePos();
    if (root != nullptr) root->GetGameObject()->SetActive(enableOnStart);
}

void Stapler::SavePos() {
    if (root != nullptr) m_startPosition = root->GetPosition();
    if (rotatingObject != nullptr) m_startRotation = rotatingObject->GetRotation();
}

void Stapler::ResetPos() {
    if (root != nullptr) root->SetPosition(m_startPosition);
    if (rotatingObject != nullptr) rotatingObject->SetRotation(m_startRotation);
}

void Stapler::PlayAnim() {
    if (root == nullptr || targetPoint == nullptr || rotatingObject == nullptr) return;
    // Ends a snap that may still be waiting for its delay, so two quick triggers do not each start
    // a swing.
    StopRoutine(m_snap);
    m_snap = StartRoutine(Snap());
}

platform::Routine Stapler::Snap() {
    PlaySound();
    root->GetGameObject()->SetActive(true);
    platform::DoMove(*root, targetPoint->GetPosition(), moveDuration).SetEase(moveEase);
    // The delay counts from the start of the slide, not its end. With the defaults the slide takes
    // 0.3 s and the swing begins at 0.2 s, so they overlap by 0.1 s.
    co_await platform::WaitForSecondsRealtime(moveDelay);
    platform::DoLocalRotate(*rotatingObject, targetAngle, animDuration).SetEase(animEase);
}

}  // namespace skrivo
