#pragma once
// Tweens of a transform's position, rotation and scale, and jumps. Each runs in the tween
// engine of the transform's world, is tagged with the transform (KillTweensOf) and dies with
// it. Values are read when the tween starts (after its delay).
//
//   DoLocalMove(barrel, rest, 0.1f).SetEase(Ease::OutCubic).OnComplete([this] { ... });

#include "platform/core/math.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace platform {

enum class RotateMode {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // the Euler angles as given, so that (0, 720, 0) turns twice
};

TweenHandle DoMove(Transform& transform, Vec3 to, float duration);
TweenHandle DoMoveX(Transform& transform, float to, float duration);
TweenHandle DoMoveY(Transform& transform, float to, float duration);
TweenHandle DoMoveZ(Transform& transform, float to, float duration);
TweenHandle DoLocalMove(Transform& transform, Vec3 to, float duration);
TweenHandle DoLocalMoveX(Transform& transform, float to, float duration);
TweenHandle DoLocalMoveY(Transform& transform, float to, float duration);
TweenHandle DoLocalMoveZ(Transform& transform, float to, float duration);

// Euler angles in degrees.
TweenHandle DoRotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DoLocalRotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DoRotateQuaternion(Transform& transform, Quat to, float duration);
TweenHandle DoLocalRotateQuaternion(Transform& transform, Quat to, float duration);

// Local scale.
TweenHandle DoScale(Transform& transform, Vec3 to, float duration);
TweenHandle DoScale(Transform& transform, float to, float duration);

// Moves to `to` along `numJumps` arcs that rise `jumpPower` above the straight line (on the
// y axis); the easing drives the whole path, arcs included.
TweenHandle DoJump(Transform& transform, Vec3 to, float jumpPower, int numJumps, float duration);
TweenHandle DoLocalJump(Transform& transform, Vec3 to, float jumpPower, int numJumps, float duration);

// Stops every tween of the transform, those inside sequences included; returns how many.
int KillTweensOf(Transform& transform, bool complete = false);
bool IsTweening(const Transform& transform);

}  // namespace platform
