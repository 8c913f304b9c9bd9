#pragma once
// What a camera shows, as data: where it stands, where it looks and its field of view; and
// the blending of such poses, which is all a camera rig does in the end.

#include <span>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

namespace platform {

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;  // vertical, degrees
};

// Straight from a to b: position and field of view linearly, rotation along the shortest arc.
CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float t);

struct WeightedPose {
    CameraPose pose;
    float weight = 0;
};

// The weighted mean of the poses (negative weights count as 0). False, with `out` untouched,
// when no weight is above 0.
bool MixPoses(std::span<const WeightedPose> poses, CameraPose& out);

enum class CameraBlendStyle {
    Cut,  // at once
    Linear,
    EaseInOut,  // slow start and end (smoothstep)
    EaseIn,
    EaseOut,
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float duration = 2.0f;  // seconds; 0 or less is a cut

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(duration > 0); }
};

// Name table of the styles, for data ("EaseInOut").
std::span<const std::pair<std::string_view, CameraBlendStyle>> EnumEntries(CameraBlendStyle);

// Blend weight of the incoming camera at normalised blend time t in [0, 1].
float EvaluateCameraBlend(CameraBlendStyle style, float t);

}  // namespace platform
