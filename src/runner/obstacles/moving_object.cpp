/*
 * Starts one endless tween in Awake and leaves the motion to it, with no per-frame code here.
 */
#include "runner/obstacles/moving_object.h"

#include "platform/tween/transform_tweens.h"
#include "runner/obstacles/obstacle_setup.h"

namespace skrivo {

void MovingObject::Describe(platform::FieldList<MovingObject>& fields) {
    fields.Add("movingTransform", &MovingObject::movingTransform);
    fields.Add("cycleDuration", &MovingObject::cycleDuration);
    fields.Add("maxHeight", &MovingObject::maxHeight);
    fields.Add("easeType", &MovingObject::easeType);
}

void MovingObject::Awake() {
    if (movingTransform == nullptr) {
        ReportMissingField(*this, "MovingObject", "movingTransform");
        return;
    }
    // The duration covers the move from the starting local y to maxHeight; the way back is a
    // further loop of the same length.
    platform::DoLocalMoveY(*movingTransform, maxHeight, cycleDuration)
        .SetEase(easeType)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

}  // namespace skrivo
