/*
 * Creates the tweens that animate a transform's position, rotation and scale. The Do functions
 * pick a tween class and pass the new object to Start, which sets its duration and gives it to the
 * TweenSystem of the transform's world. The classes share one pattern: the constructor keeps the
 * end value, Startup reads the start value from the transform, and Render blends the two and
 * writes the result back. Startup must therefore run before the first Render.
 */
#include "platform/tween/transform_tweens.h"

#include <cmath>
#include <memory>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_base.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

using detail::LerpExact;
using detail::TweenBase;

// Writes through the transform, which must still exist: the link to it is checked before
// every render.
enum class Space3 { World, Local };

class TransformTween : public TweenBase {
public:
    explicit TransformTween(Transform& transform) : m_transform(transform) {
        // The same address that KillTweensOf and IsTweening hand to the engine. The link is set as
        // well because m_transform is a plain reference and does not keep the transform alive.
        m_target = &transform;
        m_linked = true;
        m_link = Ref<SceneObject>(&transform);
    }

protected:
    void WriteRotation(Space3 space, Quat value) {
        if (space == Space3::World) {
            m_transform.SetRotation(value);
        } else {
            m_transform.SetLocalRotation(value);
        }
    }

    Transform& m_transform;
};

class MoveTween final : public TransformTween {
public:
    // axis -1 moves all three coordinates, 0..2 only that one.
    MoveTween(Transform& transform, Space3 space, int axis, Vec3 to)
        : TransformTween(transform), m_space(space), m_axis(axis), m_to(to) {}

protected:
    // The start is read here and not in the constructor, so the move begins from wherever the
    // transform is when the tween starts up.
    void Startup() override { m_from = Read(); }
    void Render(double progress) override {
        const float p = static_cast<float>(progress);
        Vec3 value = LerpExact(m_from, m_to, p);
        // A single-axis move reads the position again on each render and replaces one coordinate.
        // DoMoveX and DoMoveY can thus run together, and other code may change the remaining axes
        // meanwhile. Writing the whole blend would drag those axes towards the filler values from
        // OnAxis.
        if (m_axis >= 0) {
            Vec3 current = Read();
            current[m_axis] = value[m_axis];
            value = current;
        }
        if (m_space == Space3::World) {
            m_transform.SetPosition(value);
        } else {
            m_transform.SetLocalPosition(value);
        }
    }

private:
    Vec3 Read() const {
        return m_space == Space3::World ? m_transform.GetPosition() : m_transform.GetLocalPosition();
    }

    Space3 m_space;
    int m_axis;
    Vec3 m_from;
    Vec3 m_to;
};

// Blends orientations as quaternions, so whole turns in the requested angles are lost;
// EulerRotateTween keeps them.
class RotateTween final : public TransformTween {
public:
    RotateTween(Transform& transform, Space3 space, Quat to)
        : TransformTween(transform), m_space(space), m_to(to) {}

protected:
    void Startup() override {
        m_from = m_space == Space3::World ? m_transform.GetRotation() : m_transform.GetLocalRotation();
    }
    void Render(double progress) override {
        // At exactly 1 the target is written as given, free of rounding from the interpolation.
        // The unclamped form lets progress outside 0..1 carry on past either end.
        const Quat value =
            progress == 1.0 ? m_to : Quat::SlerpUnclamped(m_from, m_to, static_cast<float>(progress));
        WriteRotation(m_space, value);
    }

private:
    Space3 m_space;
    Quat m_from;
    Quat m_to;
};

// Blends the three angles and builds the quaternion afterwards, so turns beyond 360 degrees are
// played out. From 0 to 720 about one axis, the halfway value is 360 and the object turns twice,
// where a quaternion blend would see equal start and end orientations.
class EulerRotateTween final : public TransformTween {
public:
    EulerRotateTween(Transform& transform, Space3 space, Vec3 to)
        : TransformTween(transform), m_space(space), m_to(to) {}

protected:
    void Startup() override {
        m_from = m_space == Space3::World ? m_transform.GetEulerAngles() : m_transform.GetLocalEulerAngles();
    }
    void Render(double progress) override {
        const Quat value = Quat::Euler(LerpExact(m_from, m_to, static_cast<float>(progress)));
        WriteRotation(m_space, value);
    }

private:
    Space3 m_space;
    Vec3 m_from;
    Vec3 m_to;
};

// Works on the local scale, so unlike the other tweens here it takes no Space3.
class ScaleTween final : public TransformTween {
public:
    ScaleTween(Transform& transform, Vec3 to) : TransformTween(transform), m_to(to) {}

protected:
    void Startup() override { m_from = m_transform.GetLocalScale(); }
    void Render(double progress) override {
        m_transform.SetLocalScale(LerpExact(m_from, m_to, static_cast<float>(progress)));
    }

private:
    Vec3 m_from;
    Vec3 m_to;
};

class JumpTween final : public TransformTween {
public:
    // A jump count of zero or less is raised to 1, so there is at least one arc.
    JumpTween(Transform& transform, Space3 space, Vec3 to, float power, int jumps)
        : TransformTween(transform), m_space(space), m_to(to), m_power(power), m_jumps(std::max(1, jumps)) {}

protected:
    void Startup() override {
        m_from = m_space == Space3::World ? m_transform.GetPosition() : m_transform.GetLocalPosition();
    }
    void Render(double progress) override {
        Vec3 value = LerpExact(m_from, m_to, static_cast<float>(progress));
        // Each jump is a parabola 4u(1 - u) over its share of the path: zero at every landing,
        // so the last frame lands exactly on the target.
        const double along = progress * m_jumps;
        // The fraction restarts with each jump. With two jumps, progress 0.25 gives along = 0.5
        // and u = 0.5, the full m_power; progress 0.5 gives along = 1 and u = 0, a landing.
        const double u = along - std::floor(along);
        // The arc is added to the straight path's own y, so m_power is the height above that path
        // and not above the ground. All three coordinates are written, which overrides any other
        // movement of the transform.
        value.y += m_power * static_cast<float>(4.0 * u * (1.0 - u));
        if (m_space == Space3::World) {
            m_transform.SetPosition(value);
        } else {
            m_transform.SetLocalPosition(value);
        }
    }

private:
    Space3 m_space;
    Vec3 m_from;
    Vec3 m_to;
    float m_power;
    int m_jumps;
};

// The transform's object must belong to a world, since the system is looked up through it. The
// duration is set first because Add takes over ownership of the tween.
TweenHandle Start(Transform& transform, std::unique_ptr<TweenBase> tween, float duration) {
    tween->m_duration = duration;
    return TweenSystem::Of(transform.GetGameObject()->GetWorld()).Add(std::move(tween));
}

TweenHandle Move(Transform& transform, Space3 space, int axis, Vec3 to, float duration) {
    return Start(transform, std::make_unique<MoveTween>(transform, space, axis, to), duration);
}

// Modes other than FastBeyond360 turn the angles into a quaternion up front: a target of 450
// degrees about one axis ends, like 90, without the extra turn.
TweenHandle Rotate(Transform& transform, Space3 space, Vec3 to, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) {
        return Start(transform, std::make_unique<EulerRotateTween>(transform, space, to), duration);
    }
    return Start(transform, std::make_unique<RotateTween>(transform, space, Quat::Euler(to)), duration);
}

// The other coordinates are filler: MoveTween copies just the chosen axis to the transform.
Vec3 OnAxis(int axis, float value) {
    Vec3 v;
    v[axis] = value;
    return v;
}

}  // namespace

// Axis -1 selects all three coordinates; the single-axis variants below pass 0, 1 or 2 for x, y or
// z.
TweenHandle DoMove(Transform& transform, Vec3 to, float duration) {
    return Move(transform, Space3::World, -1, to, duration);
}
TweenHandle DoMoveX(Transform& transform, float to, float duration) {
    return Move(transform, Space3::World, 0, OnAxis(0, to), duration);
}
TweenHandle DoMoveY(Transform& transform, float to, float duration) {
    return Move(transform, Space3::World, 1, OnAxis(1, to), duration);
}
TweenHandle DoMoveZ(Transform& transform, float to, float duration) {
    return Move(transform, Space3::World, 2, OnAxis(2, to), duration);
}
TweenHandle DoLocalMove(Transform& transform, Vec3 to, float duration) {
    return Move(transform, Space3::Local, -1, to, duration);
}
TweenHandle DoLocalMoveX(Transform& transform, float to, float duration) {
    return Move(transform, Space3::Local, 0, OnAxis(0, to), duration);
}
TweenHandle DoLocalMoveY(Transform& transform, float to, float duration) {
    return Move(transform, Space3::Local, 1, OnAxis(1, to), duration);
}
TweenHandle DoLocalMoveZ(Transform& transform, float to, float duration) {
    return Move(transform, Space3::Local, 2, OnAxis(2, to), duration);
}

TweenHandle DoRotate(Transform& transform, Vec3 to, float duration, RotateMode mode) {
    return Rotate(transform, Space3::World, to, duration, mode);
}
TweenHandle DoLocalRotate(Transform& transform, Vec3 to, float duration, RotateMode mode) {
    return Rotate(transform, Space3::Local, to, duration, mode);
}
// The target is normalised here because RotateTween writes it unchanged at the end, and a
// quaternion of another length would reach the transform.
TweenHandle DoRotateQuaternion(Transform& transform, Quat to, float duration) {
    return Start(transform, std::make_unique<RotateTween>(transform, Space3::World, to.Normalized()),
                 duration);
}
TweenHandle DoLocalRotateQuaternion(Transform& transform, Quat to, float duration) {
    return Start(transform, std::make_unique<RotateTween>(transform, Space3::Local, to.Normalized()),
                 duration);
}

TweenHandle DoScale(Transform& transform, Vec3 to, float duration) {
    return Start(transform, std::make_unique<ScaleTween>(transform, to), duration);
}
// Uniform scale: the one factor goes to all three axes.
TweenHandle DoScale(Transform& transform, float to, float duration) {
    return DoScale(transform, Vec3(to, to, to), duration);
}

TweenHandle DoJump(Transform& transform, Vec3 to, float jumpPower, int numJumps, float duration) {
    return Start(transform, std::make_unique<JumpTween>(transform, Space3::World, to, jumpPower, numJumps),
                 duration);
}
TweenHandle DoLocalJump(Transform& transform, Vec3 to, float jumpPower, int numJumps, float duration) {
    return Start(transform, std::make_unique<JumpTween>(transform, Space3::Local, to, jumpPower, numJumps),
                 duration);
}

// Uses GetSystem and allows for null: in a world without a TweenSystem there is nothing to stop,
// and the answer is 0. Tweens are matched by the transform's address, so those of its children or
// of other objects are not meant by this call.
int KillTweensOf(Transform& transform, bool complete) {
    TweenSystem* system = transform.GetGameObject()->GetWorld().GetSystem<TweenSystem>();
    return system ? system->Engine().KillTweensOf(&transform, complete) : 0;
}

// Without a TweenSystem in the world no tween can be running, so the answer is false.
bool IsTweening(const Transform& transform) {
    const TweenSystem* system = transform.GetGameObject()->GetWorld().GetSystem<TweenSystem>();
    return system && system->Engine().IsTweening(&transform);
}

}  // namespace platform
