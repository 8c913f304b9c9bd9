#pragma once
// 3x3 matrices for inertia tensors and rotations inside the physics library.

#include "platform/core/math.h"

namespace platform::physics_detail {

struct Mat3 {
    Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1};  // columns

    static Mat3 Zero() { return {Vec3(), Vec3(), Vec3()}; }
    static Mat3 Diagonal(Vec3 d) { return {{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}}; }
    static Mat3 FromQuat(const Quat& q) {
        return {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
    }
    Vec3 operator*(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Mat3 operator*(const Mat3& o) const { return {*this * o.c0, *this * o.c1, *this * o.c2}; }
    Mat3 operator+(const Mat3& o) const { return {c0 + o.c0, c1 + o.c1, c2 + o.c2}; }
    Mat3 operator*(float s) const { return {c0 * s, c1 * s, c2 * s}; }
    Vec3 Row(int i) const { return {c0[i], c1[i], c2[i]}; }
    Mat3 Transposed() const { return {Row(0), Row(1), Row(2)}; }
    float Determinant() const { return Vec3::Dot(c0, Vec3::Cross(c1, c2)); }
    // A singular matrix inverts to zero, which makes the body immovable along that direction.
    Mat3 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return Zero();
        Vec3 r0 = Vec3::Cross(c1, c2), r1 = Vec3::Cross(c2, c0), r2 = Vec3::Cross(c0, c1);
        Mat3 rows{r0 / det, r1 / det, r2 / det};
        return rows.Transposed();
    }
};

// Inertia of a point mass at offset r about the origin (parallel-axis term).
inline Mat3 PointInertia(float mass, Vec3 r) {
    float rr = r.SqrLength();
    return Mat3{{rr - r.x * r.x, -r.y * r.x, -r.z * r.x},
                {-r.x * r.y, rr - r.y * r.y, -r.z * r.y},
                {-r.x * r.z, -r.y * r.z, rr - r.z * r.z}} *
           mass;
}

}  // namespace platform::physics_detail
