#pragma once
// An obstacle that bobs up and down on its own for as long as it lives: its moving part rises
// to a height and comes back, over and over.

#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/tween/ease.h"

namespace platform {
class Transform;
}  // namespace platform

namespace skrivo {

class MovingObject : public platform::Component {
public:
    static void Describe(platform::FieldList<MovingObject>& fields);

protected:
    void Awake() override;

private:
    platform::Transform* movingTransform = nullptr;
    float cycleDuration = 1.0f;
    float maxHeight = 1.0f;  // local y at the top
    platform::Ease easeType = platform::Ease::InOutSine;
};

}  // namespace skrivo
