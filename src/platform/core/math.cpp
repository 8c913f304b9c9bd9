/*
 * Implements the larger operations on scalars, vectors, rotations, colours, matrices and simple
 * shapes. Degenerate input, such as a zero axis or a singular matrix, mostly takes an early return
 * with a neutral value instead of a division by almost zero. Rotations and matrices compose right
 * to left: in a * b, b acts first. The longer quaternion functions normalise what they need and
 * build on AngleAxis and SlerpUnclamped, while angles become radians only inside the functions.
 */
#include "platform/core/math.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace platform {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9,
    // 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor rounds down for negative t too, so -30 with length 360 gives -30 + 360 = 330, where
    // fmod would keep the sign. The clamp absorbs rounding errors, and the result can equal length
    // itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: with length 3, t = 4 stays 4 within the period of 6, and 3 - |4 - 3| = 2,
    // already on the way back down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round, in the range above -180 up to 180. From 350 to 10 the wrapped
    // difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    // The second test matters when maxDelta is negative: the first then fails even for a zero
    // distance, and the division below would yield NaN.
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    // Dividing by the squared length lets onNormal have another length than 1: (3,4,0) on (2,0,0)
    // gives 6 / 4 = 1.5, hence (3,0,0).
    float sq = onNormal.SqrLength();
    if (sq < kEpsilon) return {};
    return onNormal * (Dot(v, onNormal) / sq);
}

// With a near-zero normal the projection is zero, so v comes back unchanged.
Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }

float Vec3::Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < kEpsilon) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, hence
    // the clamp.
    return std::acos(Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * q^-1 into two cross products, which is valid only for a unit quaternion; another
// length distorts the result.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < kEpsilon) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::Inverse() const {
    // Dividing the conjugate by the squared length, not the length, makes this a true inverse for
    // non-unit quaternions as well.
    float n = x * x + y * y + z * z + w * w;
    if (n < kEpsilon) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about Up gives h = 45 degrees and about (0,
    // 0.707, 0, 0.707).
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near a pitch of 90 degrees up or down (beyond about 89.7) yaw and roll turn about the same
    // axis and can't be told apart. Roll is set to 0 and yaw takes the whole turn; this also keeps
    // asin within its domain.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(kPi / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    // Angles come back as 0 to 360, so a pitch of -30 reads as 330.
    auto wrap = [](float rad) { return Repeat(rad * kRad2Deg, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < kEpsilon) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    // The cross product vanishes when up is zero or parallel to f. Up replaces it unless f is
    // itself nearly vertical, in which case Forward does, so r always has a usable length.
    if (r.SqrLength() < kEpsilon) r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Forward(), f);
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be well away from zero. Here a
    // positive trace means w is above 0.5; the others pick the largest diagonal entry. For the
    // identity the trace is 3, s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return Identity();
    // Opposite vectors have no cross product to serve as axis, so a half turn about a
    // perpendicular axis is used. Right serves as helper first, and Up takes over when a lies
    // along X.
    if (d <= -1.0f + kEpsilon) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < kEpsilon) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle); normalising this pair
    // yields the half-angle sine and cosine without trigonometry. A zero input vector ends here as
    // the identity.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping one makes the blend take the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(theta) approaches zero, so a straight blend is normalised
    // instead. The acos below then sees at most 0.9995. Both inputs should be unit quaternions.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the minimum keeps acos in its domain. The
    // dot product is the cosine of half the angle, hence the doubling below.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < kEpsilon) return to;
    // With 90 degrees to go and maxDegrees at 30, t is 1/3. The cap stops at the target, while a
    // negative maxDegrees extrapolates away from it.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // strtoul would accept blanks and signs and stop quietly at a bad character, so the digits are
    // checked first. On failure out keeps its old value.
    for (size_t i = 0; i < n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto byte = [&](size_t i) {
        char part[3] = {text[i], text[i + 1], 0};
        return static_cast<uint8_t>(std::strtoul(part, nullptr, 16));
    };
    out = FromBytes(byte(0), byte(2), byte(4), n == 8 ? byte(6) : 255);
    return true;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // The columns are the images of the scaled axes, so a point is scaled first, then rotated,
    // then moved by t.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
    out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
    out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
    out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
    return out;
}

Mat4 Mat4::Translate(Vec3 t) { return TRS(t, Quat::Identity(), Vec3::One()); }

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    Mat4 out;
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    out.m[0][0] = f / aspect; out.m[1][1] = f;
    out.m[2][2] = (zFar + zNear) / (zFar - zNear);
    // Copies view-space z into w, which the perspective divide then uses. With near 1 and far 3
    // the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    out.m[2][3] = 1.0f;
    out.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    out.m[3][3] = 0.0f;
    return out;
}

Mat4 Mat4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 out;
    out.m[0][0] = 2.0f / (r - l); out.m[1][1] = 2.0f / (t - b); out.m[2][2] = 2.0f / (f - n);
    // The offsets centre the box on zero: for l = 0 and r = 800, x = 800 gives 800 * 0.0025 - 1 =
    // 1.
    out.m[3][0] = -(r + l) / (r - l); out.m[3][1] = -(t + b) / (t - b); out.m[3][2] = -(f + n) / (f - n);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
            out.m[c][r] = s;
        }
    return out;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p, 1.0f};
    // A point with w near zero has no finite projection; it is returned undivided.
    return std::fabs(r.w) > kEpsilon ? r.Xyz() / r.w : r.Xyz();
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return (*this * Vec4{p, 1.0f}).Xyz(); }
// A w of 0 cancels the translation column, so directions turn and scale but don't shift.
Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4{v, 0.0f}).Xyz(); }

Mat4 Mat4::Transposed() const {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out.m[c][r] = m[r][c];
    return out;
}

Mat4 Mat4::Inverse() const {
    const float* a = Data();
    float inv[16];
    // Cofactors of the transposed matrix, with flat indices of column * 4 + row, so a[12] to a[14]
    // hold the translation.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A singular matrix yields the identity, with no error signal. Very small scales count too: a
    // uniform 0.00005 has a determinant of about 1.25e-13.
    if (std::fabs(det) < 1e-12f) return out;
    float* o = &out.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return out;
}

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vec3 p) {
    // Grows the box, never shrinks it: from -1..1 on x, a point at 5 gives -1..5, so centre 2 and
    // extent 3. A default Bounds is a point at the origin, which therefore stays included.
    Vec3 lo = Vec3::Min(Min(), p), hi = Vec3::Max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = Vec3::Dot(ray.direction, normal);
    if (std::fabs(denom) < kEpsilon) { enter = 0; return false; }
    // From (0,5,0) straight down onto the ground plane, denom is -1 and enter is 5. A plane behind
    // the ray gives a negative enter and false; a start exactly on the plane also gives false.
    enter = -(Vec3::Dot(ray.origin, normal) + distance) / denom;
    return enter > 0;
}

}  // namespace platform
