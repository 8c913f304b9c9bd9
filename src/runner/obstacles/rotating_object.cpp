/*
 * Turns one transform at a steady rate once PlayAnim has set a flag that Update checks; calling
 * PlayAnim again while it turns changes nothing.
 */
#include "runner/obstacles/rotating_object.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void RotatingObject::Describe(platform::FieldList<RotatingObject>& fields) {
    fields.Inherit<BaseObjectWithAnimation>();
    fields.Add("movingTransform", &RotatingObject::movingTransform);
    fields.Add("speed", &RotatingObject::speed);
    fields.Add("isPlaying", &RotatingObject::isPlaying);
}

void RotatingObject::OnCreated() {
    BaseObjectWithAnimation::OnCreated();
    if (movingTransform == nullptr) ReportMissingField(*this, "RotatingObject", "movingTransform");
}

void RotatingObject::PlayAnim() {
    isPlaying = true;
}

void RotatingObject::Update() {
    if (!isPlaying || movingTransform == nullptr) return;
    // Scaling by the frame time keeps the rate independent of frame rate: at speed 90, a 0.02 s
    // frame adds 1.8 degrees.
    movingTransform->Rotate({0, speed * GetWorld().GetTime().DeltaTime(), 0}, platform::Space::Self);
}

}  // namespace skrivo
