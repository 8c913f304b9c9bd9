#pragma once
// The flight of a pencil thrown at the picture in tapping mode: a short lift, then a curve
// over a raised control point to the target.
namespace platform {
template <class T>
class FieldList;
}  // namespace platform

namespace skrivo {

struct ThrowingSettings {
    float initialHeightDelta = 1.0f;     // world units the pencil is first lifted
    float timeToSetFromPosition = 0.1f;  // seconds of the lift
    float middlePointOffset = 0.5f;      // where between start and target the control point lies
    float middlePointHeight = 2.0f;      // world units the control point is raised
    float flyingTime = 0.2f;             // seconds of the curved flight
    static void Describe(platform::FieldList<ThrowingSettings>& fields);
};

}  // namespace skrivo
