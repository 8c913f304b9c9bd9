/*
 * Blends camera poses, either two along a timed transition or several by weight. For a transition,
 * EvaluateCameraBlend shapes the elapsed fraction into a weight, which BlendPoses then applies.
 * MixPoses works on its own and normalises the weights it is given.
 */
#include "platform/camera_rig/camera_pose.h"

namespace platform {

CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float t) {
    t = Clamp01(t);
    CameraPose out;
    out.position = Vec3::Lerp(a.position, b.position, t);
    out.rotation = Quat::Slerp(a.rotation, b.rotation, t);
    out.fieldOfView = Lerp(a.fieldOfView, b.fieldOfView, t);
    return out;
}

bool MixPoses(std::span<const WeightedPose> poses, CameraPose& out) {
    float total = 0;
    // Weights need not add up to 1: weights 1 and 3 become shares 0.25 and 0.75, so fields of view
    // 60 and 40 mix to 45.
    for (const WeightedPose& p : poses) total += std::max(0.0f, p.weight);
    if (!(total > 0)) return false;

    // Rotations are averaged as quaternions on one hemisphere (flipping those that point the
    // other way) and normalised: exact for two cameras, close enough for a handful.
    Vec3 position;
    float fov = 0;
    Quat reference;
    bool haveReference = false;
    float qx = 0, qy = 0, qz = 0, qw = 0;
    for (const WeightedPose& p : poses) {
        float w = std::max(0.0f, p.weight) / total;
        if (w <= 0) continue;
        position += p.pose.position * w;
        fov += p.pose.fieldOfView * w;
        Quat q = p.pose.rotation.Normalized();
        if (!haveReference) {
            reference = q;
            haveReference = true;
        }
        // A quaternion and its negative are the same rotation, so without the sign two equal
        // rotations could cancel out in the sum.
        float sign = Quat::Dot(reference, q) < 0 ? -1.0f : 1.0f;
        qx += q.x * w * sign;
        qy += q.y * w * sign;
        qz += q.z * w * sign;
        qw += q.w * w * sign;
    }
    out.position = position;
    out.fieldOfView = fov;
    Quat mean(qx, qy, qz, qw);
    // Rotations that nearly cancel leave no usable mean to normalise; the first pose with a
    // positive weight then decides.
    out.rotation = Quat::Dot(mean, mean) > kEpsilon ? mean.Normalized() : reference;
    return true;
}

std::span<const std::pair<std::string_view, CameraBlendStyle>> EnumEntries(CameraBlendStyle) {
    static constexpr std::pair<std::string_view, CameraBlendStyle> kNames[] = {
        {"Cut", CameraBlendStyle::Cut},
        {"Linear", CameraBlendStyle::Linear},
        {"EaseInOut", CameraBlendStyle::EaseInOut},
        {"EaseIn", CameraBlendStyle::EaseIn},
        {"EaseOut", CameraBlendStyle::EaseOut},
    };
    // The table is static, so the returned span stays valid after the call.
    return kNames;
}

// At t = 0.5 Linear and EaseInOut give 0.5, EaseIn 0.25 and EaseOut 0.75. Cut gives 1 even at t =
// 0.
float EvaluateCameraBlend(CameraBlendStyle style, float t) {
    t = Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
    }
    // Reached only by a value that is none of the enumerators; it blends linearly.
    return t;
}

}  // namespace platform
