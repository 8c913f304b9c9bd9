#pragma once
// A named camera position that the rig can show: it stands at its follow target (plus an
// offset) and looks at its look-at target, with its own field of view. Without targets it
// is wherever its object is placed. Its object's Transform always holds its current pose, so
// game code can read it, and turn it when it has no look-at target.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/camera_rig/camera_pose.h"
#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry;
template <typename T>
class FieldList;

class VirtualCamera : public Component {
public:
    enum class OffsetSpace {
        World,   // the offset is added as it is
        Target,  // the offset turns with the follow target (behind it, whatever its heading)
    };

    VirtualCamera() = default;

    // The object's name: the rig finds cameras by it.
    const std::string& GetName() const;

    void SetFollow(Transform* target) { m_follow.Reset(target); }
    Transform* GetFollow() const { return m_follow.Get(); }
    void SetLookAt(Transform* target) { m_lookAt.Reset(target); }
    Transform* GetLookAt() const { return m_lookAt.Get(); }

    Vec3 GetFollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vec3 offset) { m_followOffset = offset; }
    OffsetSpace GetOffsetSpace() const { return m_offsetSpace; }
    void SetOffsetSpace(OffsetSpace space) { m_offsetSpace = space; }
    Vec3 GetLookAtOffset() const { return m_lookAtOffset; }
    void SetLookAtOffset(Vec3 offset) { m_lookAtOffset = offset; }
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    // Seconds for the position to close most of the way to the follow point; 0 follows rigidly.
    float GetPositionDamping() const { return m_positionDamping; }
    void SetPositionDamping(float seconds) { m_positionDamping = seconds > 0 ? seconds : 0.0f; }

    // Recomputes the pose for this frame and writes it to the object's Transform. The brain
    // calls it for the cameras it shows; it runs at most once per frame and step.
    void UpdateCameraState(float deltaTime);
    // The pose of the last update (the object's Transform before the first).
    CameraPose GetPose() const;
    // Forgets the damping history, so the next update lands on the target at once.
    void ResetState() { m_hasState = false; }

    static void Describe(FieldList<VirtualCamera>& fields);

protected:
    virtual CameraPose ComputePose(float deltaTime);
    CameraPose PoseFromTransform() const;

    CameraPose m_state;
    bool m_hasState = false;

private:
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vec3 m_followOffset;
    OffsetSpace m_offsetSpace = OffsetSpace::World;
    Vec3 m_lookAtOffset;
    float m_fieldOfView = 60.0f;
    int m_priority = 10;
    float m_positionDamping = 0;
    int64_t m_updatedFrame = -1;
};

// A camera showing the weighted mix of the virtual cameras on its direct children. Weights
// are set by game code (a camera manager fading between its cameras) and start at 0.
class MixingCamera : public VirtualCamera {
public:
    MixingCamera() = default;

    // Active child cameras in child order.
    std::vector<VirtualCamera*> GetChildCameras() const;
    void SetWeight(VirtualCamera* child, float weight);
    float GetWeight(const VirtualCamera* child) const;
    // By index into GetChildCameras(); out of range does nothing / answers 0.
    void SetWeight(int childIndex, float weight);
    float GetWeight(int childIndex) const;

    static void Describe(FieldList<MixingCamera>& fields);

protected:
    // With no weight above 0 it shows its first child, or stands where its object is.
    CameraPose ComputePose(float deltaTime) override;

private:
    struct Slot {
        Ref<VirtualCamera> camera;
        float weight = 0;
    };
    std::vector<Slot> m_weights;
};

std::span<const std::pair<std::string_view, VirtualCamera::OffsetSpace>> EnumEntries(
    VirtualCamera::OffsetSpace);

// Registers VirtualCamera, MixingCamera and CameraBrain under their class names, for templates.
void RegisterCameraRigComponents(ComponentRegistry& registry);

}  // namespace platform
