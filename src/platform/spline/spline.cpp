/*
 * Builds a curve from cubic pieces and answers queries by distance travelled. SetPoints filters
 * the points and calls Build, which computes the segments and then a table of cumulative arc
 * lengths. PositionAtDistance and TangentAtDistance go through Locate, which searches the table
 * and refines the curve parameter, while ClosestDistance works the other way, from a point in
 * space to a distance. Queries only read what Build left, so the points, segments and table must
 * change together.
 */
#include "platform/spline/spline.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Knot spacing of the centripetal form: the square root of the chord length.
float KnotStep(Vec3 a, Vec3 b) {
    // The floor keeps the divisions in Build finite for nearly coincident points.
    return std::max(std::sqrt((b - a).Length()), 1e-4f);
}

// A chord of zero length is treated as the point a, which avoids dividing by zero.
float SqrDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? Clamp01(Vec3::Dot(p - a, ab) / len2) : 0.0f;
    return (a + ab * t - p).SqrLength();
}

}  // namespace

// The sample count is set before SetPoints runs, because Build divides by it; the lower bound of 1
// protects that division.
Spline::Spline(std::vector<Vec3> points, bool closed, int samplesPerSegment)
    : m_samples(std::max(1, samplesPerSegment)) {
    SetPoints(std::move(points), closed);
}

void Spline::SetPoints(std::vector<Vec3> points, bool closed) {
    m_points.clear();
    for (const Vec3& p : points) {
        // Compared with the last point kept, not the last one read, so a run of tiny steps still
        // adds a point once it has moved far enough.
        if (m_points.empty() || (p - m_points.back()).SqrLength() > kEpsilon * kEpsilon)
            m_points.push_back(p);
    }
    // A closed curve gets its return segment from Build, so a repeated first point at the end
    // would only add a segment of no length.
    if (closed && m_points.size() > 2 &&
        (m_points.front() - m_points.back()).SqrLength() <= kEpsilon * kEpsilon) {
        m_points.pop_back();
    }
    m_closed = closed;
    Build();
}

void Spline::Build() {
    m_segments.clear();
    m_cumulative.clear();
    m_length = 0;
    const int n = static_cast<int>(m_points.size());
    if (n < 2) return;

    // Four points give four segments when closed and three when open.
    const int count = m_closed ? n : n - 1;
    auto point = [&](int i) -> Vec3 {
        // The second modulo handles negative indices: with n = 4, i = -1 becomes 3.
        if (m_closed) return m_points[static_cast<size_t>(((i % n) + n) % n)];
        // Open ends continue straight, so the curve leaves its first point towards the second.
        if (i < 0) return m_points[0] * 2.0f - m_points[1];
        if (i >= n) return m_points[static_cast<size_t>(n - 1)] * 2.0f - m_points[static_cast<size_t>(n - 2)];
        return m_points[static_cast<size_t>(i)];
    };

    m_segments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        float t01 = KnotStep(p0, p1), t12 = KnotStep(p1, p2), t23 = KnotStep(p2, p3);
        // Tangents at p1 and p2 for uneven knot spacing, scaled by t12 because u runs over [0, 1].
        // With equal steps m1 reduces to (p2 - p0) / 2.
        Vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
        Vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
        Segment s;
        // Hermite form turned into powers of u: the cubic starts at p1 with slope m1 and ends at
        // p2 with slope m2, so neighbouring segments meet.
        s.a = p1 * 2.0f - p2 * 2.0f + m1 + m2;
        s.b = p1 * -3.0f + p2 * 3.0f - m1 * 2.0f - m2;
        s.c = m1;
        s.d = p1;
        m_segments.push_back(s);
    }

    m_cumulative.reserve(static_cast<size_t>(count * m_samples + 1));
    const float step = 1.0f / static_cast<float>(m_samples);
    for (const Segment& s : m_segments) {
        for (int k = 0; k < m_samples; ++k) {
            // Stored before the interval is added, so entry j is the distance at the start of
            // interval j. Three segments of 16 samples give 49 entries with the closing total.
            m_cumulative.push_back(m_length);
            m_length += ArcLength(s, static_cast<float>(k) * step, static_cast<float>(k + 1) * step);
        }
    }
    m_cumulative.push_back(m_length);
}

float Spline::ArcLength(const Segment& s, float u0, float u1) const {
    // Five-point Gauss-Legendre quadrature of |p'(u)|.
    static constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f, 0.9061798459f};
    static constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f, 0.2369268851f,
                                          0.2369268851f};
    // The nodes lie in [-1, 1]; mid and half map them onto [u0, u1].
    float half = (u1 - u0) * 0.5f, mid = (u0 + u1) * 0.5f, sum = 0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * s.Derivative(mid + half * kNodes[i]).Length();
    return sum * half;
}

float Spline::WrapOrClamp(float distance) const {
    if (!std::isfinite(distance)) distance = 0;
    if (m_closed && m_length > 0) {
        // The remainder keeps the sign of its input: on a closed curve of length 10, 12 becomes 2
        // and -3 becomes 7.
        float d = std::fmod(distance, m_length);
        return d < 0 ? d + m_length : d;
    }
    return Clamp(distance, 0.0f, m_length);
}

// Needs at least one segment; the callers return early when there is none.
Spline::Location Spline::Locate(float distance) const {
    float d = WrapOrClamp(distance);
    // The entry before the first one greater than d starts the interval holding d. With a table of
    // 0, 2, 4, 6, d = 4 gives j = 2, while d = 6 gives 3, which the clamp brings back to the last
    // interval, 2.
    auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), d);
    int j = static_cast<int>(it - m_cumulative.begin()) - 1;
    j = std::clamp(j, 0, static_cast<int>(m_cumulative.size()) - 2);
    Location loc;
    loc.segment = j / m_samples;
    const int k = j % m_samples;
    const float step = 1.0f / static_cast<float>(m_samples);
    const float u0 = static_cast<float>(k) * step, u1 = u0 + step;
    const float local = d - m_cumulative[static_cast<size_t>(j)];
    const float span = m_cumulative[static_cast<size_t>(j) + 1] - m_cumulative[static_cast<size_t>(j)];
    float u = span > 0 ? u0 + (local / span) * step : u0;
    const Segment& s = m_segments[static_cast<size_t>(loc.segment)];
    // Newton steps on the arc length, whose derivative is the speed. They improve the linear
    // guess, stop where the speed vanishes and stay within the interval.
    for (int iteration = 0; iteration < 3; ++iteration) {
        float speed = s.Derivative(u).Length();
        if (speed <= kEpsilon) break;
        u = Clamp(u - (ArcLength(s, u0, u) - local) / speed, u0, u1);
    }
    loc.u = u;
    return loc;
}

Vec3 Spline::PositionAtDistance(float distance) const {
    if (m_segments.empty()) return m_points.empty() ? Vec3{} : m_points.front();
    Location loc = Locate(distance);
    return m_segments[static_cast<size_t>(loc.segment)].Position(loc.u);
}

Vec3 Spline::TangentAtDistance(float distance) const {
    if (m_segments.empty()) return Vec3::Forward();
    Location loc = Locate(distance);
    const Segment& s = m_segments[static_cast<size_t>(loc.segment)];
    Vec3 t = s.Derivative(loc.u);
    // Where the curve momentarily stands still, the segment's chord supplies the direction.
    if (t.SqrLength() <= kEpsilon * kEpsilon) t = s.Position(1.0f) - s.Position(0.0f);
    Vec3 n = t.Normalized();
    return n.SqrLength() > 0 ? n : Vec3::Forward();
}

// Picks the interval whose chord is nearest, then minimises the true distance on it and its
// neighbours.
float Spline::ClosestDistance(Vec3 point) const {
    if (m_segments.empty()) return 0;
    const int intervals = static_cast<int>(m_cumulative.size()) - 1;
    const float step = 1.0f / static_cast<float>(m_samples);
    auto sample = [&](int j, float fraction) {
        const Segment& s = m_segments[static_cast<size_t>(j / m_samples)];
        return s.Position((static_cast<float>(j % m_samples) + fraction) * step);
    };

    int best = 0;
    float bestSqr = INFINITY;
    for (int j = 0; j < intervals; ++j) {
        float sqr = SqrDistanceToSegment(point, sample(j, 0), sample(j, 1));
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = j;
        }
    }

    // The chord test is only approximate, so the neighbours of the best chord are searched too.
    float bestDistance = 0;
    bestSqr = INFINITY;
    for (int offset = -1; offset <= 1; ++offset) {
        int j = best + offset;
        // On a closed curve the interval before the first is the last one; on an open curve it is
        // skipped.
        if (m_closed) j = (j + intervals) % intervals;
        if (j < 0 || j >= intervals) continue;
        const Segment& s = m_segments[static_cast<size_t>(j / m_samples)];
        const float u0 = static_cast<float>(j % m_samples) * step;
        float lo = u0, hi = u0 + step;
        auto cost = [&](float u) { return (s.Position(u) - point).SqrLength(); };
        constexpr float kGolden = 0.6180339887f;
        // Golden-section search: each step keeps one probe and computes only one new cost. It
        // assumes a single minimum within the interval; with several it may settle on a lesser
        // one.
        float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
        float f1 = cost(x1), f2 = cost(x2);
        for (int iteration = 0; iteration < 40; ++iteration) {
            if (f1 < f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - kGolden * (hi - lo);
                f1 = cost(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + kGolden * (hi - lo);
                f2 = cost(x2);
            }
        }
        float u = (lo + hi) * 0.5f;
        // The interval ends are candidates too: the nearest point may be a corner of the range.
        for (float candidate : {u0, u, u0 + step}) {
            float sqr = cost(candidate);
            if (sqr < bestSqr) {
                bestSqr = sqr;
                bestDistance = m_cumulative[static_cast<size_t>(j)] + ArcLength(s, u0, candidate);
            }
        }
    }
    return bestDistance;
}

}  // namespace platform
