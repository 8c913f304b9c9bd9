/*
 * Closest-point and ray tests on plain vectors, without shared state. Results come back through
 * reference parameters, which count only when a ray test returns true, as some are written before
 * a later check fails. The sphere, capsule and box tests report only an entry from outside, so a
 * start inside gives no hit, whereas RayAabb accepts it with an entry of 0. RayCapsule is put
 * together from ClosestPointsSegments and RaySphere, and like RaySphere it needs a direction of
 * unit length.
 */
#include "platform/physics/geometry.h"

#include <limits>

namespace platform::physics_detail {

// The weights in bary belong to a, b and c in that order and sum to 1; bary may be null.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3* bary) {
    // Voronoi regions of the corners, then the edges, then the face.
    auto out = [bary](Vec3 w, Vec3 q) {
        if (bary) *bary = w;
        return q;
    };
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vec3::Dot(ab, ap), d2 = Vec3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return out({1, 0, 0}, a);
    Vec3 bp = p - b;
    float d3 = Vec3::Dot(ab, bp), d4 = Vec3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return out({0, 1, 0}, b);
    // Zero or less means p lies on the outer side of edge ab. With a (0,0,0), b (1,0,0), c (0,1,0)
    // and p (0.5,-1,0), d1 is 0.5, d3 is -0.5 and vc is -1, so v is 0.5 and the result is
    // (0.5,0,0).
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        float v = d1 / (d1 - d3);
        return out({1 - v, v, 0}, a + ab * v);
    }
    Vec3 cp = p - c;
    float d5 = Vec3::Dot(ab, cp), d6 = Vec3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return out({0, 0, 1}, c);
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        float w = d2 / (d2 - d6);
        return out({1 - w, 0, w}, a + ac * w);
    }
    float va = d3 * d6 - d5 * d4;
    // The differences are the projections of p onto edge bc, measured from b and from c; both must
    // be non-negative for p to lie beside the edge.
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return out({0, 1 - w, w}, b + (c - b) * w);
    }
    float sum = va + vb + vc;
    if (std::fabs(sum) < 1e-30f) return out({1, 0, 0}, a);  // degenerate triangle
    float denom = 1.0f / sum;
    float v = vb * denom, w = vc * denom;
    return out({1 - v - w, v, w}, a + ab * v + ac * w);
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // A segment of almost no length gives a itself with t 0, which avoids dividing by zero.
    float s = len2 > 1e-20f ? Clamp01(Vec3::Dot(p - a, ab) / len2) : 0.0f;
    if (t) *t = s;
    return a + ab * s;
}

// Returns the squared distance, so compare it with a squared radius. Either segment may be a
// single point, which the first branches handle without dividing by its zero length.
float ClosestPointsSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t, Vec3& c1, Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        s = t = 0;
    } else if (a <= eps) {
        s = 0;
        t = Clamp01(f / e);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= eps) {
            t = 0;
            s = Clamp01(-c / a);
        } else {
            float b = Vec3::Dot(d1, d2);
            float denom = a * e - b * b;
            // The limit scales with a * e, so it depends on the angle between the segments and not
            // on their length. For nearly parallel ones s starts at 0 and t follows from it.
            s = denom > eps * a * e ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, the old s no longer fits and is worked out again for that end.
            // For (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), t comes out as -0.5 and becomes 0, s is 0.5
            // and the squared distance 1.
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return (c1 - c2).SqrLength();
}

// Narrows the range 0 to maxT by the box's extent on each axis. invDirection holds 1 / direction
// per component; with a finite maxT, an infinite one rejects an origin outside that axis's extent
// and sets no limit strictly within it.
bool RayAabb(Vec3 origin, Vec3 invDirection, Vec3 min, Vec3 max, float maxT, float& tEnter) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        float ta = (min[i] - origin[i]) * invDirection[i];
        float tb = (max[i] - origin[i]) * invDirection[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

// u and v are the weights of b and c, leaving 1 - u - v for a. The sign of det is not looked at,
// so both sides of the triangle are hit.
bool RayTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxT, float& t, float& u, float& v) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 pv = Vec3::Cross(direction, e2);
    float det = Vec3::Dot(e1, pv);
    if (std::fabs(det) < 1e-20f) return false;
    float inv = 1.0f / det;
    Vec3 tv = origin - a;
    u = Vec3::Dot(tv, pv) * inv;
    if (u < 0 || u > 1) return false;
    Vec3 qv = Vec3::Cross(tv, e1);
    v = Vec3::Dot(direction, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    t = Vec3::Dot(e2, qv) * inv;
    return t >= 0 && t <= maxT;
}

bool RaySphere(Vec3 origin, Vec3 direction, Vec3 center, float radius, float maxT, float& t, Vec3& normal) {
    Vec3 m = origin - center;
    float c = m.SqrLength() - radius * radius;
    if (c <= 0) return false;  // starts inside
    float b = Vec3::Dot(m, direction);
    if (b > 0) return false;
    // With a unit direction the quadratic is t * t + 2 * b * t + c. Aimed at the center from 5
    // away with radius 1, b is -5, c is 24, disc is 1 and t is 4.
    float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t > maxT) return false;
    t = std::max(t, 0.0f);
    normal = (origin + direction * t - center).Normalized();
    return true;
}

bool RayCapsule(Vec3 origin, Vec3 direction, Vec3 p0, Vec3 p1, float radius, float maxT, float& t, Vec3& normal) {
    float s0, s1;
    Vec3 c0, c1;
    // The origin is passed as a segment of no length; a start inside or on the capsule ends here.
    if (ClosestPointsSegments(origin, origin, p0, p1, s0, s1, c0, c1) <= radius * radius) return false;
    // Infinite cylinder around the axis, then the two end caps; keep the nearest.
    float best = std::numeric_limits<float>::infinity();
    Vec3 bestNormal;
    Vec3 axis = p1 - p0;
    float len2 = axis.SqrLength();
    if (len2 > 1e-12f) {
        Vec3 ua = axis / std::sqrt(len2);
        Vec3 m = origin - p0;
        // Without the parts along the axis, the cylinder becomes a circle test.
        Vec3 dPerp = direction - ua * Vec3::Dot(direction, ua);
        Vec3 mPerp = m - ua * Vec3::Dot(m, ua);
        float a = dPerp.SqrLength();
        float b = Vec3::Dot(mPerp, dPerp);
        float c = mPerp.SqrLength() - radius * radius;
        float disc = b * b - a * c;
        // A ray along the axis has almost no a and can only enter through a cap.
        if (a > 1e-12f && disc >= 0) {
            float tc = (-b - std::sqrt(disc)) / a;
            if (tc >= 0) {
                Vec3 hit = origin + direction * tc;
                float along = Vec3::Dot(hit - p0, ua);
                // Hits beyond the ends of the axis are left to the cap spheres. The sign is
                // checked first because squaring would lose it.
                if (along >= 0 && along * along <= len2) {
                    best = tc;
                    bestNormal = (hit - (p0 + ua * along)).Normalized();
                }
            }
        }
    }
    for (Vec3 cap : {p0, p1}) {
        float tc;
        Vec3 n;
        if (RaySphere(origin, direction, cap, radius, maxT, tc, n) && tc < best) {
            best = tc;
            bestNormal = n;
        }
    }
    // The cylinder hit has not been compared with maxT until here.
    if (best > maxT) return false;
    t = best;
    normal = bestNormal;
    return true;
}

bool RayBox(Vec3 origin, Vec3 direction, Vec3 center, const Quat& rotation, Vec3 half, float maxT, float& t,
            Vec3& normal) {
    Quat inv = rotation.Inverse();
    Vec3 o = inv * (origin - center);
    Vec3 d = inv * direction;
    if (std::fabs(o.x) < half.x && std::fabs(o.y) < half.y && std::fabs(o.z) < half.z) return false;
    float t0 = 0, t1 = maxT;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-20f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float inv_d = 1.0f / d[i];
        float ta = (-half[i] - o[i]) * inv_d, tb = (half[i] - o[i]) * inv_d;
        // Moving up the axis enters through the low face, whose normal is negative. From x = -3
        // with half 1 and direction 1, ta is 2, tb is 4 and sign stays -1; a negative direction
        // swaps them and turns the sign.
        float s = -1;
        if (ta > tb) {
            std::swap(ta, tb);
            s = 1;
        }
        if (ta > t0) {
            t0 = ta;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // No face was entered ahead of the origin, as when the ray starts on a face and goes inwards.
    if (axis < 0) return false;
    Vec3 n;
    n[axis] = sign;
    t = t0;
    normal = rotation * n;
    return true;
}

// Expects a unit n. Below the limit for x, the squares of y and z sum to more than 0.66, so
// neither branch normalizes a vector near zero.
void TangentBasis(Vec3 n, Vec3& t1, Vec3& t2) {
    if (std::fabs(n.x) >= 0.57735f) {
        t1 = Vec3(n.y, -n.x, 0).Normalized();
    } else {
        t1 = Vec3(0, n.z, -n.y).Normalized();
    }
    t2 = Vec3::Cross(n, t1);
}

}  // namespace platform::physics_detail
