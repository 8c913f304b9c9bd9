/*
 * Computes where a virtual camera stands and looks, and mixes child cameras by weight.
 * UpdateCameraState is the entry point: it calls the virtual ComputePose, stores the result as the
 * camera's state and writes it to the Transform. That state is what GetPose returns and what
 * damping starts from in the next update. A MixingCamera replaces ComputePose, updating its
 * children first and then combining their poses.
 */
#include "platform/camera_rig/virtual_camera.h"

#include <cmath>

#include "platform/scene/world.h"

namespace platform {

const std::string& VirtualCamera::GetName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return GetGameObject() != nullptr ? GetGameObject()->GetName() : none;
}

CameraPose VirtualCamera::PoseFromTransform() const {
    const Transform& t = GetTransform();
    return {t.GetPosition(), t.GetRotation(), m_fieldOfView};
}

CameraPose VirtualCamera::GetPose() const {
    return m_hasState ? m_state : PoseFromTransform();
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    // Within a frame a camera shown twice (by the brain and by a mixing parent) moves once;
    // outside frames (tools, tests driving the rig by hand) every call is a step.
    const World& world = GetWorld();
    const int64_t frame = world.GetTime().FrameCount();
    if (world.CurrentPhase() != FramePhase::Idle) {
        // After ResetState there is no state, so a second update in the same frame is let through.
        if (frame == m_updatedFrame && m_hasState) return;
        m_updatedFrame = frame;
    }
    m_state = ComputePose(deltaTime);
    m_hasState = true;
    // Writing the pose back means a camera without targets starts its next update from here,
    // including any turn game code has made since.
    GetTransform().SetPositionAndRotation(m_state.position, m_state.rotation);
}

CameraPose VirtualCamera::ComputePose(float deltaTime) {
    CameraPose pose = PoseFromTransform();
    if (const Transform* follow = m_follow.Get()) {
        Vec3 offset =
            m_offsetSpace == OffsetSpace::Target ? follow->GetRotation() * m_followOffset : m_followOffset;
        Vec3 wanted = follow->GetPosition() + offset;
        // The first update after creation or ResetState has no earlier position to ease from, so
        // it goes straight to the wanted point.
        if (m_positionDamping > 0 && m_hasState && deltaTime > 0) {
            // Frame-rate independent: the same share of the gap closes per second.
            float keep = std::exp(-deltaTime / m_positionDamping * 3.0f);
            // With a damping of 1 s, a step of 1 s keeps exp(-3), about 5% of the gap. Two steps
            // of 0.5 s keep the same share for a target standing still.
            wanted = m_state.position + (wanted - m_state.position) * (1.0f - keep);
        }
        pose.position = wanted;
    }
    if (const Transform* lookAt = m_lookAt.Get()) {
        // Aims from the damped position, so the camera faces its target even while lagging behind.
        // If the two points coincide there is no direction, and the Transform's rotation stays.
        Vec3 direction = lookAt->GetPosition() + m_lookAtOffset - pose.position;
        if (direction.SqrLength() > kEpsilon) pose.rotation = Quat::LookRotation(direction.Normalized());
    }
    pose.fieldOfView = m_fieldOfView;
    return pose;
}

std::vector<VirtualCamera*> MixingCamera::GetChildCameras() const {
    std::vector<VirtualCamera*> cameras;
    const Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        GameObject* child = t.GetChild(i)->GetGameObject();
        if (!child->IsActiveInHierarchy()) continue;
        if (auto* camera = child->GetComponent<VirtualCamera>(); camera != nullptr && camera->IsEnabled()) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

void MixingCamera::SetWeight(VirtualCamera* child, float weight) {
    if (child == nullptr) return;
    // One NaN or infinite weight would spoil the total that every share is divided by.
    if (!std::isfinite(weight)) weight = 0;
    for (Slot& slot : m_weights) {
        if (slot.camera.Get() == child) {
            slot.weight = weight;
            return;
        }
    }
    m_weights.push_back({Ref<VirtualCamera>(child), weight});
}

float MixingCamera::GetWeight(const VirtualCamera* child) const {
    for (const Slot& slot : m_weights) {
        // Without the null check, a null child would match a slot whose camera is gone.
        if (child != nullptr && slot.camera.Get() == child) return slot.weight;
    }
    return 0;
}

void MixingCamera::SetWeight(int childIndex, float weight) {
    // Indices count only the active cameras: when the first child is switched off, index 0 means
    // the next one. The weight itself is stored by camera, so it does not shift.
    auto cameras = GetChildCameras();
    if (childIndex >= 0 && childIndex < static_cast<int>(cameras.size()))
        SetWeight(cameras[static_cast<size_t>(childIndex)], weight);
}

float MixingCamera::GetWeight(int childIndex) const {
    auto cameras = GetChildCameras();
    return childIndex >= 0 && childIndex < static_cast<int>(cameras.size())
               ? GetWeight(cameras[static_cast<size_t>(childIndex)])
               : 0.0f;
}

// The follow and look-at settings of the mixing camera itself play no part here, and its own field
// of view matters only when it has no active child.
CameraPose MixingCamera::ComputePose(float deltaTime) {
    std::vector<WeightedPose> poses;
    auto cameras = GetChildCameras();
    for (VirtualCamera* camera : cameras) {
        // Every child is kept up to date, so one fading in starts from where it should be.
        camera->UpdateCameraState(deltaTime);
        poses.push_back({camera->GetPose(), GetWeight(camera)});
    }
    CameraPose mixed;
    if (MixPoses(poses, mixed)) return mixed;
    return cameras.empty() ? PoseFromTransform() : cameras.front()->GetPose();
}

}  // namespace platform
