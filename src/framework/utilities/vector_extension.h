#pragma once
// Points on curves.

#include <algorithm>

#include "platform/core/math.h"

namespace skrivo {

struct VectorExtension {
    // The quadratic curve from p0 to p2 pulled toward p1, at t clamped to [0, 1].
    static platform::Vec3 GetBezierCurvePoint(const platform::Vec3& p0, const platform::Vec3& p1,
                                              const platform::Vec3& p2, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const platform::Vec3 a = p0 + (p1 - p0) * t;
        const platform::Vec3 b = p1 + (p2 - p1) * t;
        return a + (b - a) * t;
    }
};

}  // namespace skrivo
