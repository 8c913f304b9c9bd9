#pragma once
// Small matrix helpers shared by the render code and its backends.

#include "platform/core/math.h"

namespace platform {

// Determinant of the upper 3x3: negative when the transform mirrors (turns windings round).
inline float LinearDeterminant(const Mat4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
           m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
           m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace platform
