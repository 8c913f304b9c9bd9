#pragma once
// A smooth curve through control points, measured by distance travelled along it: the track
// the runner follows and any other path an object moves along at a steady speed.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every control point, and
// unlike the uniform form it never forms cusps or loops when the points are unevenly spaced
// (a designer dragging one point close to its neighbour does not make the runner spin).
// Each segment is stored as a cubic polynomial; an arc-length table turns distances into
// curve parameters. An open curve clamps distances to [0, Length()]; a closed one wraps.

#include <vector>

#include "platform/core/math.h"

namespace platform {

class Spline {
public:
    // Sub-intervals per segment of the arc-length table; distances are then exact to well
    // below a millimetre on track-sized curves.
    static constexpr int kDefaultSamplesPerSegment = 16;

    Spline() = default;
    explicit Spline(std::vector<Vec3> points, bool closed = false,
                    int samplesPerSegment = kDefaultSamplesPerSegment);

    // Consecutive duplicate points are dropped (they would give the curve no direction).
    void SetPoints(std::vector<Vec3> points, bool closed = false);
    const std::vector<Vec3>& Points() const { return m_points; }
    bool IsClosed() const { return m_closed; }
    int SegmentCount() const { return static_cast<int>(m_segments.size()); }

    float Length() const { return m_length; }

    // With no point at all these answer the origin and +Z; with a single point, that point.
    Vec3 PositionAtDistance(float distance) const;
    // Unit direction of travel.
    Vec3 TangentAtDistance(float distance) const;

    // Distance along the curve of the curve point nearest to `point`.
    float ClosestDistance(Vec3 point) const;
    Vec3 ClosestPoint(Vec3 point) const { return PositionAtDistance(ClosestDistance(point)); }

private:
    struct Segment {
        Vec3 a, b, c, d;  // p(u) = a u^3 + b u^2 + c u + d, u in [0, 1]
        Vec3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
        Vec3 Derivative(float u) const { return (a * (3.0f * u) + b * 2.0f) * u + c; }
    };
    struct Location {
        int segment = 0;
        float u = 0;
    };

    void Build();
    float WrapOrClamp(float distance) const;
    Location Locate(float distance) const;
    float ArcLength(const Segment& s, float u0, float u1) const;

    std::vector<Vec3> m_points;
    bool m_closed = false;
    int m_samples = kDefaultSamplesPerSegment;
    std::vector<Segment> m_segments;
    // m_cumulative[i * m_samples + k]: distance from the start to sample k of segment i;
    // one more entry at the end holds the total length.
    std::vector<float> m_cumulative;
    float m_length = 0;
};

}  // namespace platform
