/*
 * Switches between the children of a mixing camera by moving their weights with a tween, and
 * widens the default camera's view with a second one. Start gives the first child full weight and
 * connects the real camera through its brain. SetCurrentCamera then finds a camera by name and
 * takes SingleBlend or MultipleBlend, depending on m_blendStarted. ShowDefaultCamera stops a blend
 * and puts the default camera back. During a blend, m_currentVirtualCamera still names the camera
 * last settled on.
 */
#include "runner/camera/camera_manager.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/camera_rig/camera_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace skrivo {

CameraManager* CameraManager::s_instance = nullptr;

void CameraManager::Describe(platform::FieldList<CameraManager>& fields) {
    fields.Add("m_mixingCamera", &CameraManager::m_mixingCamera);
    fields.Add("m_camera", &CameraManager::m_camera);
    fields.Add("m_defaultCamera", &CameraManager::m_defaultCamera);
    fields.Add("m_defaultFov", &CameraManager::m_defaultFov);
    fields.Add("m_fovForEachPencil", &CameraManager::m_fovForEachPencil);
    fields.Add("m_fovBlendTime", &CameraManager::m_fovBlendTime);
}

void CameraManager::Awake() {
    m_blendStarted = false;
    // The manager that woke last is the one Instance() returns.
    s_instance = this;
}

void CameraManager::Start() {
    if (m_mixingCamera == nullptr) {
        platform::Log::Error("CameraManager on '{0}': no mixing camera", GetGameObject()->GetName());
        return;
    }
    std::vector<platform::VirtualCamera*> cameras = m_mixingCamera->GetChildCameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        // Every child's weight is written, so exactly one has weight 1 whatever the rig was saved
        // with.
        m_mixingCamera->SetWeight(cameras[i], i == 0 ? 1.0f : 0.0f);
    }
    if (!cameras.empty()) m_currentVirtualCamera = platform::Ref<platform::VirtualCamera>(cameras.front());
    // The real camera shows the mix: its brain follows the mixing camera and hands the lens on.
    if (m_camera != nullptr) {
        if (auto* brain = m_camera->GetComponent<platform::CameraBrain>()) {
            brain->AddCamera(m_mixingCamera);
            platform::Ref<platform::Camera> camera(m_camera);
            brain->SetOutputSink([camera](const platform::CameraPose& pose) {
                // The sink holds a Ref rather than a bare pointer, because the brain may call it
                // after the camera is gone. Field of view is the one part of the pose it passes
                // on.
                if (camera) camera->SetFieldOfView(pose.fieldOfView);
            });
        }
    }
}

void CameraManager::ShowDefaultCamera() {
    if (m_mixingCamera == nullptr || m_defaultCamera == nullptr) return;
    // The blend has to stop before the weights are set, or its next step would overwrite them.
    m_blend.Kill();
    // Clearing the marker lets the next switch start from a single current camera again, through
    // SingleBlend.
    m_blendStarted = false;
    for (platform::VirtualCamera* camera : m_mixingCamera->GetChildCameras()) {
        m_mixingCamera->SetWeight(camera, camera == m_defaultCamera ? 1.0f : 0.0f);
    }
    // No damped glide from where the last level's finish left the cameras.
    m_defaultCamera->ResetState();
    m_mixingCamera->ResetState();
    m_currentVirtualCamera = platform::Ref<platform::VirtualCamera>(m_defaultCamera);
}

void CameraManager::OnDestroy() {
    m_fovTween.Kill();
    m_blend.Kill();
    // A newer manager may already have taken the slot, and its pointer must survive the end of
    // this one.
    if (s_instance == this) s_instance = nullptr;
}

void CameraManager::SetPencilsCount(int count) {
    if (m_defaultCamera == nullptr) return;
    // Two tweens must not drive the same field of view. The new one reads its start from the
    // camera, so a change halfway through carries on from the view reached so far.
    m_fovTween.Kill();
    platform::Ref<platform::VirtualCamera> camera(m_defaultCamera);
    m_fovTween = platform::TweenSystem::Of(GetWorld())
                     .To([camera] { return camera ? camera->GetFieldOfView() : 0.0f; },
                         [camera](float fov) {
                             // The target grows linearly: with the default 40 and 0.5 for each
                             // pencil, 4 pencils give 42.
                             if (camera) camera->SetFieldOfView(fov);
                         },
                         m_defaultFov + m_fovForEachPencil * static_cast<float>(count), m_fovBlendTime)
                     .SetLink(this);
}

// Returns the first child whose name matches, or null if none does or there is no mixing camera.
// SetCurrentCamera stops on that null, so the blend methods can use m_mixingCamera unchecked.
platform::VirtualCamera* CameraManager::GetCamera(std::string_view name) const {
    if (m_mixingCamera == nullptr) return nullptr;
    for (platform::VirtualCamera* camera : m_mixingCamera->GetChildCameras()) {
        if (camera->GetName() == name) return camera;
    }
    return nullptr;
}

void CameraManager::SetCameraFollow(std::string_view name, platform::Transform* followTarget) {
    if (platform::VirtualCamera* camera = GetCamera(name)) camera->SetFollow(followTarget);
}

void CameraManager::SetCurrentCamera(std::string_view name, float blendTime,
                                     platform::Transform* followTarget) {
    platform::VirtualCamera* next = GetCamera(name);
    if (next == nullptr) {
        platform::Log::Error("There are no camera with name '{0}'!", name);
        return;
    }
    // A null target leaves the camera following whatever it followed before.
    if (followTarget != nullptr) next->SetFollow(followTarget);
    if (!m_blendStarted) {
        SingleBlend(next, blendTime);
    } else {
        MultipleBlend(next, blendTime);
    }
}

void CameraManager::SingleBlend(platform::VirtualCamera* next, float blendTime) {
    platform::VirtualCamera* current = m_currentVirtualCamera.Get();
    if (next == current) return;
    // An immediate cut leaves m_blendStarted false, since the weights are again a plain 1 and 0
    // and the next switch can use this method too.
    if (blendTime <= 0.0f) {
        if (current != nullptr) m_mixingCamera->SetWeight(current, 0.0f);
        m_mixingCamera->SetWeight(next, 1.0f);
        m_currentVirtualCamera = platform::Ref<platform::VirtualCamera>(next);
        return;
    }
    // The tween outlives this call, so it holds Refs and tests them at each step; either camera
    // may be destroyed meanwhile.
    platform::Ref<platform::VirtualCamera> from(current), to(next);
    platform::MixingCamera* mixing = m_mixingCamera;
    // Stays set after the blend completes. Later switches go through MultipleBlend, which works
    // from any mix of weights, until ShowDefaultCamera clears it.
    m_blendStarted = true;
    m_blend = platform::TweenSystem::Of(GetWorld())
                  .Value(0.0f, 1.0f, blendTime,
                         [mixing, from, to](float f) {
                             if (from) mixing->SetWeight(from.Get(), 1.0f - f);
                             if (to) mixing->SetWeight(to.Get(), f);
                         })
                  .SetLink(this)
                  .OnComplete([this, mixing, from, to] {
                      if (from) mixing->SetWeight(from.Get(), 0.0f);
                      if (to) mixing->SetWeight(to.Get(), 1.0f);
                      // Changed on completion, not at the start, so CurrentVirtualCamera() names
                      // the old camera while the blend runs.
                      m_currentVirtualCamera = to;
                  });
}

// Starts from the weights as they stand, so a switch can interrupt a running blend. Each camera in
// the snapshot fades from its own weight to 0 while the target rises to 1. From 0.7 and 0.3,
// halfway gives 0.35 and 0.15 with the target at 0.5, so the sum stays 1.
void CameraManager::MultipleBlend(platform::VirtualCamera* next, float blendTime) {
    // Killed before the weights are read, so the old tween cannot write over the new one's steps.
    m_blend.Kill();
    std::vector<std::pair<platform::Ref<platform::VirtualCamera>, float>> snapshot;
    for (platform::VirtualCamera* camera : m_mixingCamera->GetChildCameras()) {
        const float weight = m_mixingCamera->GetWeight(camera);
        if (weight > 0.0f) snapshot.emplace_back(platform::Ref<platform::VirtualCamera>(camera), weight);
    }
    platform::MixingCamera* mixing = m_mixingCamera;
    platform::Ref<platform::VirtualCamera> to(next);
    auto finish = [this, mixing, snapshot, to] {
        for (const auto& [camera, weight] : snapshot) {
            if (camera) mixing->SetWeight(camera.Get(), 0.0f);
        }
        // Written after the loop on purpose: the target may be in the snapshot too, and would
        // otherwise end at 0.
        if (to) mixing->SetWeight(to.Get(), 1.0f);
        m_currentVirtualCamera = to;
    };
    if (blendTime <= 0.0f) {
        finish();
        return;
    }
    m_blend = platform::TweenSystem::Of(GetWorld())
                  .Value(0.0f, 1.0f, blendTime,
                         [mixing, snapshot, to](float f) {
                             for (const auto& [camera, weight] : snapshot) {
                                 if (camera) mixing->SetWeight(camera.Get(), weight - f * weight);
                             }
                             if (to) mixing->SetWeight(to.Get(), f);
                         })
                  .SetLink(this)
                  .OnComplete(finish);
}

}  // namespace skrivo
