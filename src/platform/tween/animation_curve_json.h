#pragma once
// AnimationCurve in data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}.
// Tangents may be left out (0).

#include <string>

#include "platform/core/json.h"
#include "platform/tween/animation_curve.h"

namespace platform {

// False, with the reason in `error`, when the JSON is not such a curve; `curve` is then untouched.
bool ReadAnimationCurve(const Json& json, AnimationCurve& curve, std::string* error = nullptr);
Json WriteAnimationCurve(const AnimationCurve& curve);

}  // namespace platform
