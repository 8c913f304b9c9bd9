#pragma once
// An obstacle that starts turning about its own up axis when the runner's pencils reach it and
// keeps turning.

#include "runner/obstacles/base_object_with_animation.h"

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

class RotatingObject : public BaseObjectWithAnimation {
public:
    static void Describe(platform::FieldList<RotatingObject>& fields);

    void PlayAnim() override;
    bool IsPlaying() const { return isPlaying; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    platform::Transform* movingTransform = nullptr;
    float speed = 90.0f;  // degrees per second
    bool isPlaying = false;
};

}  // namespace skrivo
