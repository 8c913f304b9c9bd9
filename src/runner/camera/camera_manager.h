#pragma once
// Owns the level's camera rig: a mixing camera whose child cameras are blended by weights. The
// first child (the runner camera) is current at start; its field of view widens with the
// pencils of the front row; a switch to another named camera (the colouring camera at the
// finish) blends over a given time. Each level start goes back to the runner camera.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/templates/fields.h"
#include "platform/tween/tween.h"

namespace platform {
class Camera;
class MixingCamera;
class Transform;
class VirtualCamera;
}  // namespace platform

namespace skrivo {

class CameraManager : public platform::Component {
public:
    static CameraManager* Instance() { return s_instance; }
    static void Describe(platform::FieldList<CameraManager>& fields);

    void SetPencilsCount(int count);
    platform::VirtualCamera* GetCamera(std::string_view name) const;
    void SetCameraFollow(std::string_view name, platform::Transform* followTarget);
    void SetCurrentCamera(std::string_view name, float blendTime,
                          platform::Transform* followTarget = nullptr);
    // The rig outlives the levels: a new level starts on the runner camera at once, as a fresh
    // rig would (a running blend stops, the runner camera gets weight 1, every other 0).
    void ShowDefaultCamera();

    platform::Camera* GetRealCamera() const { return m_camera; }
    platform::VirtualCamera* CurrentVirtualCamera() const { return m_currentVirtualCamera.Get(); }
    platform::VirtualCamera* DefaultCamera() const { return m_defaultCamera; }
    platform::MixingCamera* Mixing() const { return m_mixingCamera; }

protected:
    void Awake() override;
    // The rig's child cameras exist only once the whole rig has been created.
    void Start() override;
    void OnDestroy() override;

private:
    void SingleBlend(platform::VirtualCamera* next, float blendTime);
    void MultipleBlend(platform::VirtualCamera* next, float blendTime);

    static CameraManager* s_instance;

    platform::MixingCamera* m_mixingCamera = nullptr;
    platform::Camera* m_camera = nullptr;
    platform::VirtualCamera* m_defaultCamera = nullptr;
    float m_defaultFov = 40.0f;
    float m_fovForEachPencil = 0.5f;
    float m_fovBlendTime = 0.2f;

    platform::Ref<platform::VirtualCamera> m_currentVirtualCamera;
    platform::TweenHandle m_fovTween;
    platform::TweenHandle m_blend;
    bool m_blendStarted = false;  // the blend marker: set by the first blended switch
};

}  // namespace skrivo
